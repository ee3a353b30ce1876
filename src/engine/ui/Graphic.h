#pragma once
// Base of the UI's visible pieces (Image, Text): a colour, an alpha tweens can
// fade, whether the pointer can hit it, and how it turns into draw commands.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

class Canvas;
class RectTransform;
struct DrawCommand;

/// What a graphic inherits from the tree above it while its canvas draws.
struct UiDrawArgs {
    const Engine::Canvas* Canvas = nullptr;
    /// Where the canvas lands on screen: pixels (top-left corner, size) and pixels
    /// per canvas unit.
    Rect PixelRect{};
    float Scale = 1.0f;
    Vector2 ReferenceSize{1920.0f, 1080.0f};
    float Alpha = 1.0f;  // product of the canvas groups above
    bool Clipped = false;
    Rect Clip{};  // canvas units, lower-left corner and size, when clipped

    /// Canvas units (y up, origin at the centre) to screen pixels (y down).
    Vector2 ToScreen(Vector2 canvasPoint) const {
        return {PixelRect.x + (canvasPoint.x + ReferenceSize.x * 0.5f) * Scale,
                PixelRect.y + (ReferenceSize.y * 0.5f - canvasPoint.y) * Scale};
    }
};

/// Where a rectangle sits on screen: centre and size in pixels, rotation in
/// degrees clockwise on screen; for cutting pieces out of it (fills, clipping).
struct UiQuad {
    Vector2 CanvasCenter{};  // canvas units
    Vector2 CanvasSize{};
    float CanvasRotation = 0.0f;  // degrees counter-clockwise, canvas units
};

class Graphic : public Component, public AlphaTarget {
public:
    Graphic() { SetKindTag(UiKind::kGraphic); }

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override { color_.a = alpha; }

    /// The pointer can hit this graphic (and so the controls on it and above it).
    bool RaycastTarget = true;

    /// Colour from a control's transition (normal, highlighted, ...), multiplied
    /// into the colour when drawn; the colour itself stays the game's.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    /// The colour drawn under `inheritedAlpha`: colour x tint, alpha x groups.
    Color DrawColor(float inheritedAlpha) const;

    /// The rectangle it fills; the graphic adds one to its object when woken.
    RectTransform& GetRectTransform() const;
    void Awake() override;

    /// True when the point (canvas units of `canvas`) falls on this graphic.
    virtual bool Raycast(const Canvas& canvas, Vector2 canvasPoint) const;
    /// Appends this graphic's commands, in screen pixels.
    virtual void Emit(const UiDrawArgs& args, std::vector<DrawCommand>& out) const = 0;

protected:
    /// The rectangle's placement relative to the canvas.
    UiQuad CanvasQuad(const Canvas& canvas) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

namespace UiGeometry {

/// Cuts the part [u0, u1] x [v0, v1] (fractions of the quad, v up) out of `quad`
/// and clips it to `args.clip` (unrotated quads only; a rotated quad is kept whole
/// or dropped when it lies outside). Fills `out` with centre, size and rotation in
/// screen pixels and, when `source` is given, the matching part of the texture
/// rectangle (top-left origin). False when nothing is left to draw.
bool Piece(const UiDrawArgs& args, const UiQuad& quad, float u0, float v0, float u1, float v1,
           const Rect* source, DrawCommand& out);

}  // namespace UiGeometry

}  // namespace Engine
