#pragma once
// A sprite (or a plain colour when it has none) stretched over its rectangle,
// optionally filled only in part: horizontally, vertically or around its centre.
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

struct Sprite;

enum class ImageFill { None, Horizontal, Vertical, Radial360 };

/// Where a fill starts: Left or Right for horizontal fills, Bottom or Top for
/// vertical ones; any of the four for radial fills (the ray from the centre
/// towards that side, sweeping clockwise unless FillClockwise is false).
enum class ImageFillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    const Sprite* GetSprite() const { return sprite_; }
    /// nullptr draws a solid rectangle of the colour.
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    /// Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
    void SetNativeSize();

    ImageFill Fill = ImageFill::None;
    ImageFillOrigin FillOrigin = ImageFillOrigin::Left;
    bool FillClockwise = true;
    /// Part shown, 0..1; values outside are clamped. Ignored without a fill.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

    void Emit(const UiDrawArgs& args, std::vector<DrawCommand>& out) const override;

    /// Strips per partly filled quarter of a radial fill: the back end draws
    /// rectangles, so the slanted edge is a staircase this fine.
    static constexpr int kRadialStrips = 12;

private:
    // Fractions of the rectangle (u right, v up) that the fill shows, as pieces.
    template <typename F>
    void ForEachFilledPiece(F&& piece) const;

    const Sprite* sprite_ = nullptr;
    float fillAmount_ = 1.0f;
};

}  // namespace Engine
