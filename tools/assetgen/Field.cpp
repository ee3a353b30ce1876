// The play field: woven nest background, walls, floor, the dead line and the
// front rim of the nest.
#include <cmath>

#include "ArtKit.h"
#include "Rng.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

// Straw weave: two diagonal sets of strands passing over and under each other.
// Returns the straw colour and how lit the strand is at `p`.
Color Weave(Vec2 p, float cell, float contrast) {
    // Maps the pixel onto a skewed grid, where u and v count cells along the two strand
    // directions. The whole parts name the cell and the fractions give the place inside it, from 0
    // to 1. Floor rather than truncation keeps this true for negative v.
    const float u = (p.X + p.Y * 0.5f) / cell;
    const float v = (p.X - p.Y * 1.5f) / cell;
    const float fu = u - std::floor(u);
    const float fv = v - std::floor(v);
    const int iu = static_cast<int>(std::floor(u));
    const int iv = static_cast<int>(std::floor(v));
    // In each cell one strand is on top; the parity alternates like a basket.
    const bool alongU = ((iu + iv) & 1) == 0;
    // The top strand runs along one grid axis, so the other axis measures its width. The strand's
    // own number is therefore taken from the axis that crosses it.
    const float across = alongU ? fv : fu;
    const float along = alongU ? fu : fv;
    const int strand = alongU ? iv : iu;
    // The max guards the root: when the fraction rounds up to 1, the sine of a float pi can fall
    // just below zero and would give NaN.
    const float round = std::sqrt(std::max(0.0f, std::sin(across * kPi)));  // strand cross-section
    const float dip = 0.3f + 0.7f * std::sqrt(std::sin(along * kPi));       // dives under its neighbours
    const float gap = SmoothStep(0.0f, 0.1f, across) * SmoothStep(0.0f, 0.1f, 1.0f - across);
    // The last argument changes with the cell, so the tone varies along a strand as well as from
    // one strand to the next.
    const float tone = HashUnit(strand, alongU ? 1 : 2, iu * 7 + iv);
    const Color straw = Mix(Hex(0xDDA862), Hex(0xF4D390), tone * 0.7f + 0.15f);
    const float fibre = 0.5f + 0.5f * std::sin(across * 5.0f * kPi + tone * 3.0f);
    float light = round * dip * (0.88f + 0.12f * fibre) * Lerp(0.35f, 1.0f, gap);
    // Low contrast pulls the light towards 0.72. At contrast 0 the straw would be darkened by (1 -
    // 0.72) * 0.75 = 0.21 and not lightened; a fully lit strand at contrast 1 is not darkened and
    // is lightened by about 0.22.
    light = Lerp(0.72f, light, contrast);
    Color c = Darker(straw, Clamp01((1.0f - light) * 0.75f));
    c = Lighter(c, Clamp01((light - 0.82f) * 1.2f));
    return c;
}

Picture Background() {
    constexpr int kW = 1920, kH = 1080;
    Canvas c(kW, kH);
    c.Shade([](Vec2 p, Color) {
        const Vec2 centre{kW * 0.5f, kH * 0.46f};
        // Distance in an ellipse wider than the picture, with 1 on its edge. The left edge level
        // with the centre gives about 0.81 and a bottom corner about 1.08, so contrast reaches its
        // full 0.8 near the corners, while the darkening below stops short of its 0.5 limit.
        const float d = Length(Vec2{(p.X - centre.X) / (kW * 0.62f), (p.Y - centre.Y) / (kH * 0.75f)});
        // Calm in the middle where the eggs are, more texture at the edges.
        const float contrast = Lerp(0.4f, 0.8f, SmoothStep(0.2f, 0.85f, d));
        Color w = Weave(p, 58.0f, contrast);
        const Color warm = Hex(0xFFE3B0);
        w = Mix(w, warm, 0.5f * (1.0f - SmoothStep(0.0f, 0.8f, d)));
        w = Darker(w, 0.5f * SmoothStep(0.55f, 1.25f, d));
        return w;
    });
    const Pen pen{c};
    // Sunlight through the nest: a few soft bokeh spots.
    Rng rng(1920);
    for (int i = 0; i < 26; ++i) {
        // Braces evaluate their items left to right, so x is drawn from the generator before y. An
        // added, removed or reordered draw shifts every later spot and leaf, because both loops
        // share this generator.
        const Vec2 at{rng.Range(0, kW), rng.Range(0, kH * 0.8f)};
        const float r = rng.Range(20, 70);
        pen.Soft(Circle(at, r), Hex(0xFFF3D0).WithAlpha(rng.Range(0.06f, 0.16f)), r * 0.6f, Blend::Add);
    }
    // Leaves and feathers tucked into the weave at the edges.
    for (int i = 0; i < 14; ++i) {
        // Even items go left and odd ones right. The leaf colour below depends on the same parity,
        // so all leaves on one side share one green.
        const bool left = i % 2 == 0;
        const Vec2 at{left ? rng.Range(10, 300) : rng.Range(kW - 300, kW - 10), rng.Range(40, kH - 40)};
        const float turn = rng.Range(0, 360);
        const float size = rng.Range(60, 110);
        // Feathers and leaves are drawn in a design space about 140 units tall, then scaled by 0.6
        // to 1.1, turned and moved into place.
        const Pen leaf = pen.Then(Affine::Place(at, size / 100.0f, turn));
        if (i % 3 == 0) {
            const Shape f = Union({Ellipse({0, 0}, 22, 70), Ellipse({0, 10}, 26, 52)});
            leaf.FillOutlined(f, Linear({0, -70}, {0, 70}, Hex(0xFFFFFF), Hex(0xF3E2CC)),
                              Palette::OutlineSoft, 4);
            leaf.Fill(Capsule({0, -60}, {0, 90}, 2.5f), Hex(0xC9A27A));
        } else {
            const Color g = i % 2 ? Hex(0x8DC77B) : Hex(0x6FB06A);
            // Two overlapping circles leave a lens 60 wide and about 115 tall with pointed ends,
            // which the scale below narrows to 33.
            const Shape l = Intersect(Circle({-40, 0}, 70), Circle({40, 0}, 70));
            leaf.FillOutlined(Transformed(l, Affine::Scale(0.55f, 1.0f)),
                              Linear({-30, -60}, {30, 60}, Lighter(g, 0.3f), g),
                              Palette::Outline.WithAlpha(0.8f), 4);
            leaf.Fill(Capsule({0, -50}, {0, 56}, 2.2f), Darker(g, 0.3f));
        }
    }
    return ToPicture(c);
}

// A vertical branch wrapped with straw bands; repeats every 256 pixels.
Picture Wall() {
    constexpr int kW = 96, kH = 1024;
    Canvas c(kW, kH);
    const Pen pen{c};
    // The post runs 20 pixels past both ends, so nearly all of its corner rounding falls outside
    // and the sides meet when tiled.
    const Shape post = RoundRect({kW * 0.5f, kH * 0.5f}, 40, kH * 0.5f + 20, 24);
    pen.Fill(post, Palette::Outline);
    c.Shade([](Vec2 p, Color under) {
        // Empty pixels and the 4 pixel border outside the wood keep their colour. The wood below
        // also keeps the old alpha.
        if (under.A <= 0.0f) return under;
        const float x = (p.X - kW * 0.5f) / 36.0f;
        if (std::abs(x) > 1.0f) return under;
        const float round = std::sqrt(std::max(0.0f, 1.0f - x * x));
        // Bark grain: wavy lines along the length, tiling every 256 rows.
        const float grain = std::sin((p.X * 0.5f + 6.0f * std::sin(p.Y * 2.0f * kPi / 256.0f)) * 1.1f);
        Color wood = Mix(Palette::WoodDeep, Palette::Wood, 0.4f + 0.6f * round);
        // The x term lights the post from the left: at x = -0.5 the amount is about 0.18, at x =
        // 0.5 about 0.03.
        wood = Lighter(wood, Clamp01((round - 0.75f) * 0.9f - x * 0.15f));
        wood = Darker(wood, 0.12f * (grain * 0.5f + 0.5f));
        return Color{wood.R, wood.G, wood.B, under.A};
    });
    for (int band = 0; band < 4; ++band) {
        // Centres at 128, 384, 640 and 896 keep each band clear of the ends and leave 256 between
        // bands across a seam too.
        const float y = 128.0f + band * 256.0f;
        for (int k = -2; k <= 2; ++k) {
            const Shape s =
                Transformed(RoundRect({0, 0}, 44, 6, 6), Affine::Place({kW * 0.5f, y + k * 11.0f}, 1.0f, -8));
            pen.FillOutlined(s, Linear({0, y - 30}, {0, y + 30}, Hex(0xF6D58E), Palette::StrawDeep),
                             Palette::Outline, 3);
        }
    }
    return ToPicture(c);
}

// A braided straw rope, repeating every 128 pixels along its length.
Picture Floor() {
    constexpr int kW = 1024, kH = 96;
    Canvas c(kW, kH);
    const Pen pen{c};
    // The overrun of 40 exceeds the corner radius of 30, so the rope is straight right up to both
    // edges.
    pen.Fill(RoundRect({kW * 0.5f, kH * 0.5f + 4}, kW * 0.5f + 40, 40, 30), Palette::Outline);
    pen.Fill(RoundRect({kW * 0.5f, kH * 0.5f + 4}, kW * 0.5f + 40, 36, 28),
             Linear({0, 10}, {0, 90}, Palette::StrawDeep, Hex(0x8A5A2A)));
    for (int row = 0; row < 2; ++row) {
        // Twists at x = 0 and x = 1024 are the same strand cut by the seam. The extra ones at both
        // ends fill in the pieces that reach over the edges.
        for (int i = -1; i <= kW / 32; ++i) {
            const float x = i * 32.0f + row * 16.0f;
            const float y = 30.0f + row * 28.0f;
            const Shape twist =
                Transformed(Ellipse({0, 0}, 24, 12), Affine::Place({x, y}, 1.0f, row ? -28 : 28));
            pen.FillOutlined(twist, Linear({x - 10, y - 12}, {x + 10, y + 12}, Hex(0xFBE1A4), Palette::Straw),
                             Palette::Outline, 3);
            pen.Soft(
                Transformed(Ellipse({0, 0}, 12, 3.5f), Affine::Place({x - 4, y - 4}, 1.0f, row ? -28 : 28)),
                Palette::White.WithAlpha(0.45f), 3);
        }
    }
    return ToPicture(c);
}

// Glowing dashes; 16 dashes on 1024 pixels so it tiles.
Picture DeadLine() {
    constexpr int kW = 1024, kH = 40;
    Canvas c(kW, kH);
    const Pen pen{c};
    pen.Soft(RoundRect({kW * 0.5f, kH * 0.5f}, kW * 0.5f + 20, 6, 6), Palette::Danger.WithAlpha(0.35f), 22);
    for (int i = 0; i < 16; ++i) {
        // The outer dashes are centred 32 from the edges, half the step of 64, so the gap across a
        // seam equals the inner gaps.
        const Vec2 at{32.0f + i * 64.0f, kH * 0.5f};
        const Shape dash = RoundRect(at, 20, 5, 5);
        pen.Fill(Grown(dash, 2.5f), Hex(0xB8203C));
        pen.Fill(dash, Linear(at + Vec2{0, -5}, at + Vec2{0, 5}, Hex(0xFFC0CB), Palette::Danger));
    }
    return ToPicture(c);
}

// The nest's front lip: a thick braided arc that sits over the bottom of the field.
Picture NestRim() {
    constexpr int kW = 1400, kH = 220;
    Canvas c(kW, kH);
    const Pen pen{c};
    const float radius = 3000.0f;
    const Vec2 centre{kW * 0.5f, 165.0f - radius};
    // Half the angle the rim covers, in degrees, leaving 60 pixels free at each side: asin(640 /
    // 3000) is about 12.3. The arc is lowest in the middle at y = 165 and rises to about y = 96 at
    // its ends.
    const float reach = std::asin((kW * 0.5f - 60.0f) / radius) * 180.0f / kPi;
    // The second shape is a signed distance, negative inside, that cuts the full ring down to the
    // strip between the two margins.
    const Shape rim = Intersect(
        Outline(Circle(centre, radius), 40),
        Shape{[](Vec2 p) { return std::abs(p.X - kW * 0.5f) - (kW * 0.5f - 60); }, Box{0, 0, kW, kH}});
    pen.Soft(Transformed(rim, Affine::Translate({0, 16})), Palette::Outline.WithAlpha(0.35f), 18);
    pen.FillOutlined(rim, Linear({0, 100}, {0, 210}, Palette::Straw, Palette::StrawDeep), Palette::Outline,
                     5);
    for (int i = 0; i < 60; ++i) {
        // Dividing by 59 puts the first and last of the 60 twists exactly on the ends. Angles grow
        // from right to left here, because 90 points down.
        const float a = 90.0f - reach + 2.0f * reach * i / 59.0f;
        for (int row = 0; row < 2; ++row) {
            const Vec2 at = centre + Polar(a, radius - 17 + row * 34);
            const Shape t =
                Transformed(Ellipse({0, 0}, 26, 12), Affine::Place(at, 1.0f, a - 90 + (row ? -30 : 30)));
            pen.FillOutlined(Intersect(t, Grown(rim, -2)),
                             Linear(at + Vec2{0, -12}, at + Vec2{0, 12}, Hex(0xFBE1A4), Palette::Straw),
                             Palette::OutlineSoft, 2.5f);
        }
    }
    // Round off both ends with a bound knot.
    for (const float s : {-1.0f, 1.0f}) {
        // Minus s puts the first knot on the left. Its radius of 40 and outline fit within the 60
        // pixel margin.
        const Vec2 end = centre + Polar(90.0f - s * reach, radius);
        pen.FillOutlined(Circle(end, 40),
                         Radial(end + Vec2{-10, -10}, 50, {{0, Hex(0xFBE1A4)}, {1, Palette::StrawDeep}}),
                         Palette::Outline, 5);
    }
    return ToPicture(c);
}

}  // namespace

// Stores the drawing functions without calling them, so registering is cheap and each picture is
// painted when its entry is run.
void AddField(Catalogue& out) {
    out.push_back({"sprites/field/Background.png", Background, 20});
    out.push_back({"sprites/field/Wall.png", Wall});
    out.push_back({"sprites/field/Floor.png", Floor});
    out.push_back({"sprites/field/DeadLine.png", DeadLine});
    out.push_back({"sprites/field/NestRim.png", NestRim});
}

}  // namespace Tovarin::Nestfall::AssetGen
