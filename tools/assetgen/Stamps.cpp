// The two completion stamps: a gold "CLEAR" seal and a silver "CHEAT" seal, in the
// look of a round rubber stamp with a ribbon across it.
#include <cmath>

#include "ArtKit.h"
#include "Rng.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

// `AddStamps` fills these by position, so reordering them would swap colours without an error. The
// first three run from highlight to shade on the metal; the last two colour the ribbon's band and
// its tails.
struct SealLook {
    Color Light, Mid, Deep, Ribbon, RibbonDeep;
};

// The radius swings between `radius - depth` and `radius + depth`, here 143 to 157. `bumps` is
// whole so that the wave meets itself after a full turn, and 360 steps give each of the 28 bumps
// about 13 points.
Shape Scalloped(Vec2 centre, float radius, int bumps, float depth) {
    std::vector<Vec2> pts;
    constexpr int kSteps = 360;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2.0f * kPi * i / kSteps;
        const float r = radius + depth * std::cos(t * bumps);
        pts.push_back(centre + Vec2{std::cos(t), std::sin(t)} * r);
    }
    return Polygon(std::move(pts));
}

// Painted back to front, so the order of the calls decides what covers what: shadow, scalloped
// edge, rings, face, lettering, ribbon, star and shine, then the wear on top.
Picture Seal(std::string_view word, const SealLook& look, unsigned seed) {
    constexpr int kSize = 360;
    Canvas c(kSize, kSize);
    const Pen pen{c};
    const Vec2 m{180, 180};
    const Shape edge = Scalloped(m, 150, 28, 7);
    pen.Soft(Transformed(edge, Affine::Translate({0, 8})), Palette::Outline.WithAlpha(0.35f), 14);
    pen.FillOutlined(edge,
                     Radial(m + Vec2{-50, -60}, 240, {{0, look.Light}, {0.5f, look.Mid}, {1, look.Deep}}),
                     Palette::Outline, 6);
    pen.Fill(Outline(Circle(m, 123), 4), look.Deep);
    pen.Fill(Outline(Circle(m, 113), 1.8f), look.Deep.WithAlpha(0.8f));
    pen.Fill(Circle(m, 109),
             Radial(m + Vec2{-30, -40}, 170, {{0, Lighter(look.Light, 0.3f)}, {1, look.Mid}}));
    const TextStyle ring{.CapHeight = 19, .Weight = 0.16f, .Tracking = 0.3f};
    pen.Fill(TextOnArc("NESTFALL", m, 137, -90, ring), Darker(look.Deep, 0.25f));
    pen.Fill(TextOnArc("* * *", m, 137, 90, ring, true), Darker(look.Deep, 0.25f));
    // Ribbon across the middle, tilted like a stamp pressed in a hurry.
    const Pen tilt = pen.Then(Affine::Translate(m) * Affine::Rotate(-10) * Affine::Translate(-m));
    // `s` mirrors one tail into the other. On the right it runs from x 300 to 352 with its notch
    // at 334; on the left from 60 to 8 with the notch at 26. Mirroring reverses the winding, which
    // `Polygon` accepts. The band is drawn afterwards and hides the inner ends.
    for (const float s : {-1.0f, 1.0f}) {
        const float x0 = m.X + s * 120, x1 = m.X + s * 172;
        tilt.FillOutlined(
            Polygon(
                {{x0, m.Y - 20}, {x1, m.Y - 20}, {x1 - s * 18, m.Y + 12}, {x1, m.Y + 44}, {x0, m.Y + 44}}),
            look.RibbonDeep, Palette::Outline, 5);
    }
    const Shape band = RoundRect(m, 140, 40, 8);
    tilt.FillOutlined(band,
                      Linear(m + Vec2{0, -40}, m + Vec2{0, 40}, Lighter(look.Ribbon, 0.25f), look.Ribbon),
                      Palette::Outline, 5);
    Label(tilt, word, m + Vec2{0, 1},
          {{.CapHeight = 50, .Weight = 0.15f, .Tracking = 0.1f},
           Solid(Palette::White),
           Palette::Outline,
           6,
           0});
    // The darker star is larger and sits 2 units lower, so it shows as an edge under the light
    // one.
    pen.Fill(Star(m + Vec2{0, -78}, 20, 9, 5), look.Deep);
    pen.Fill(Star(m + Vec2{0, -80}, 17, 7.5f, 5), look.Light);
    Shine(pen, m + Vec2{-70, -78}, 14, 34, 40, 0.6f);
    // Worn rubber: a scatter of tiny pale specks.
    Rng rng(seed);
    for (int i = 0; i < 90; ++i) {
        // The square root spreads the specks evenly over the disc; a plain random radius would
        // crowd them at the centre. A draw of 0.25 gives radius 70, which encloses a quarter of
        // the area.
        const Vec2 p = m + Polar(rng.Range(0, 360), std::sqrt(rng.Unit()) * 140);
        // `Atop` colours only what is already painted, so a speck cannot mark the transparent
        // background.
        pen.Fill(Circle(p, rng.Range(0.8f, 2.6f)), Palette::White.WithAlpha(rng.Range(0.2f, 0.55f)),
                 {Blend::Atop});
    }
    return ToPicture(c);
}

}  // namespace

// Both entries share `Seal` and differ in word, colours and speck seed. Drawing waits until an
// entry's function is called.
void AddStamps(Catalogue& out) {
    out.push_back(
        {"sprites/ui/StampClear.png", [] {
             return Seal("CLEAR",
                         {Hex(0xFFF3B0), Palette::Gold, Palette::GoldDeep, Hex(0xFF6F61), Hex(0xC9453E)}, 11);
         }});
    out.push_back(
        {"sprites/ui/StampCheat.png", [] {
             return Seal("CHEAT",
                         {Hex(0xFFFFFF), Palette::Silver, Palette::SilverDeep, Hex(0x9B7FD6), Hex(0x6E55A8)},
                         12);
         }});
}

}  // namespace Tovarin::Nestfall::AssetGen
