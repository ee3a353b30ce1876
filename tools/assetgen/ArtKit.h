#pragma once
// Small drawing pieces shared by the picture families.
#include <optional>

#include <string_view>
#include "Asset.h"

#include "Canvas.h"
#include "Font.h"

namespace Tovarin::Nestfall::AssetGen {

inline Picture ToPicture(const Canvas& c, std::optional<NineSlice> slice = std::nullopt) {
    return {c.ToImage(), slice};
}

/// Four-pointed twinkle with curved sides.
Shape Twinkle(Vec2 centre, float radius, float thinness = 0.22f, float turnDegrees = 0.0f);

/// A glossy highlight streak: the white shine of a round, lit object.
void Shine(const Pen& pen, Vec2 centre, float rx, float ry, float turnDegrees, float alpha = 0.85f);

/// Soft round shadow on the ground under a figure.
void GroundShadow(const Pen& pen, Vec2 centre, float rx, float ry, float alpha = 0.28f);

/// A stretched radial burst of alternating rays (comic background).
void Burst(const Pen& pen, Vec2 centre, float radius, int rays, float turnDegrees, Color a, Color b);

/// Confetti pieces scattered by `seed` over `area`, moved along by `phase` (0..1
/// loops), so successive frames show them falling and turning.
void Confetti(const Pen& pen, const Box& area, int count, unsigned seed, float phase, float pieceSize);

/// Lettering with an outline and a soft drop shadow: the look of every baked-in
/// word (logo, banners, stamps, captions).
struct LabelStyle {
    TextStyle Text;
    Paint Fill = Solid(Palette::White);
    Color Edge = Palette::Outline;
    float EdgeWidth = 6.0f;   // pen units, drawn outside the letters
    float ShadowDrop = 5.0f;  // 0 for none
};
void Label(const Pen& pen, std::string_view text, Vec2 centre, const LabelStyle& style);

}  // namespace Tovarin::Nestfall::AssetGen
