/*
 * Draws every egg kind from code and adds a happy, a sad and a small icon picture of each to the
 * catalogue. DrawEgg moves the caller's pen into egg units and paints in layers: outline, shell,
 * pattern, shading and highlights, the crown for kind 10, then the face. The order matters, as
 * each layer covers part of those before it. Shapes made here pair a distance function, negative
 * inside, with a box that bounds it. The kind number ties it all together, choosing the colours,
 * the pattern and the style of the happy face.
 */
#include "Eggs.h"

#include <array>
#include <cmath>
#include <string>

#include "ArtKit.h"
#include "Rng.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr int kEggSize = 256;
// Icons are drawn afresh at this size and not shrunk from the large picture; egg units make the
// same drawing code serve both.
constexpr int kIconSize = 96;

// The row number is the egg kind. The cases in DrawPattern and the tests for kinds 9 and 10 in
// DrawEgg use the same numbers, so rows can't be reordered on their own.
const std::array<EggLook, kEggKinds> kLooks = {{
    // Each pattern is a good deal darker than its egg, so it stays plain to see in
    // grey and to eyes that mix up reds, greens or blues.
    {Hex(0xFFB3C9), Hex(0xFFE6EE), Hex(0xE0708F), Hex(0xB23A62), Hex(0xFFFFFF)},
    {Hex(0x8FD3F7), Hex(0xDDF4FF), Hex(0x4A98C9), Hex(0x2A64A0), Hex(0xFFFFFF)},
    {Hex(0x9BE3B0), Hex(0xE0F9E7), Hex(0x4FAE73), Hex(0x1F6A44), Hex(0xFFFFFF)},
    {Hex(0xFFE173), Hex(0xFFF7CC), Hex(0xE3A93A), Hex(0xB8461A), Hex(0xFFFFFF)},
    {Hex(0xFF8D7A), Hex(0xFFD3C8), Hex(0xD9534A), Hex(0x9E2236), Hex(0xFFD0D8)},
    {Hex(0xC9A8F0), Hex(0xF0E6FF), Hex(0x8A64C8), Hex(0x4A2595), Hex(0xFFFFFF)},
    {Hex(0xFFAE5C), Hex(0xFFE2BF), Hex(0xD9742A), Hex(0x86380E), Hex(0xFFF3E0)},
    {Hex(0x6FD3C7), Hex(0xD2F7F1), Hex(0x2F9C94), Hex(0x17605C), Hex(0xFFFFFF)},
    {Hex(0xEDD0A6), Hex(0xFFF3DE), Hex(0xBB8B5C), Hex(0x7A4A2C), Hex(0xA86B42)},
    {Hex(0x7A7FE6), Hex(0xC2C5FA), Hex(0x3E3E9E), Hex(0xFFE38A), Hex(0xFFFFFF)},
    {Hex(0xFFD34D), Hex(0xFFF6C4), Hex(0xCC8410), Hex(0xE8403C), Hex(0x3F8BE8)},
}};

// Everything below is in egg units: the egg's circle has radius 1 around (0, 0).
constexpr float kHalfW = 0.9f;
constexpr float kHalfH = 0.955f;
constexpr float kTaper = 0.2f;
// Half of this width lies outside the body. With the offset of 0.01 in Body and kHalfH that makes
// 0.01 + 0.955 + 0.0275 = 0.9925, which just fits the unit circle; raising any of them can push
// the outline past it.
constexpr float kOutline = 0.055f;
const Vec2 kFace{0.0f, 0.14f};
constexpr float kFaceClear = 0.5f;  // keep patterns off the face

Shape Body() { return EggShape({0, 0.01f}, kHalfW, kHalfH, kTaper); }

// Tells whether a mark of radius `r` centred on `p` would touch the clear circle around the face.
// A dot with r = 0.1 is refused when its centre is less than 0.6 from kFace. Only the polka dots
// and speckles ask; the other patterns have fixed positions.
bool OnFace(Vec2 p, float r) { return Length(p - kFace) < kFaceClear + r; }

// Horizontal band whose middle follows a gentle curve round the egg.
Shape Band(float y, float halfHeight, float bend, float waveAmp = 0.0f, float wavePeriod = 1.0f,
           bool zigzag = false) {
    // The period is a divisor even for a band without a wave, so it must never be 0.
    const float k = 2.0f * kPi / wavePeriod;
    const float slope = waveAmp * k;
    // Height above a sloping line overstates the distance to it, so the result is divided by a
    // factor taken from the wave's steepest slope. For amplitude 0.07 and period 0.44 the slope is
    // about 1 and the factor about 1.41. A zigzag is less steep than a sine of the same size (4
    // against 2 pi times amplitude over period), so the factor covers it too.
    const float lipschitz = std::sqrt(1.0f + slope * slope);
    return {[=](Vec2 p) {
                float offset = 0.0f;
                if (zigzag) {
                    // Using floor keeps `u` within 0 to 1 for negative x as well, so the zigzag
                    // doesn't break at the middle of the egg. The offset is +waveAmp at u = 0, 0
                    // at 0.25 and -waveAmp at 0.5.
                    const float u = p.X / wavePeriod - std::floor(p.X / wavePeriod);
                    offset = waveAmp * (std::abs(u - 0.5f) * 4.0f - 1.0f);
                } else if (waveAmp > 0.0f) {
                    offset = waveAmp * std::sin(p.X * k);
                }
                // The band's middle lies at y + bend * x * x, so a positive bend lowers the ends:
                // for y = -0.66 and bend 0.12 it is at -0.63 where x is 0.5.
                return (std::abs(p.Y - y - bend * p.X * p.X - offset) - halfHeight) / lipschitz;
            },
            Box{-1.2f, y - halfHeight - waveAmp - bend * 1.5f, 1.2f, y + halfHeight + waveAmp + bend * 1.5f}};
}

// Cells whose column and row add up to an odd number are inside. The size of the result is the
// distance to the nearest cell line: with a cell of 0.2, the point (0.3, 0.1) is in the middle of
// column 1, row 0, and gives -0.1. The bitwise test also works for the negative cells left of and
// above the centre.
Shape Checker(float cell) {
    return {[=](Vec2 p) {
                const float fx = p.X / cell - std::floor(p.X / cell);
                const float fy = p.Y / cell - std::floor(p.Y / cell);
                const int parity = static_cast<int>(std::floor(p.X / cell) + std::floor(p.Y / cell)) & 1;
                const float edge = std::min({fx, 1.0f - fx, fy, 1.0f - fy}) * cell;
                return parity ? -edge : edge;
            },
            Box{-1.2f, -1.2f, 1.2f, 1.2f}};
}

// Positions and sizes are in egg units and Turn is in degrees. A Size of 0 marks an entry to skip,
// as the last one in kScatter is, so any new loop over the scatter needs the same test as the
// stars, hearts and rings.
struct Spot {
    Vec2 At;
    float Size;
    float Turn;
};

// Hand-placed scatter for the symbol patterns, kept clear of the face.
const std::array<Spot, 8> kScatter = {{{{-0.5f, -0.5f}, 0.17f, -12.0f},
                                       {{0.4f, -0.58f}, 0.14f, 15.0f},
                                       {{-0.04f, -0.8f}, 0.11f, 5.0f},
                                       {{0.7f, 0.05f}, 0.12f, 20.0f},
                                       {{-0.72f, 0.12f}, 0.12f, -20.0f},
                                       {{-0.38f, 0.74f}, 0.14f, -8.0f},
                                       {{0.36f, 0.76f}, 0.13f, 10.0f},
                                       {{0.0f, 0.86f}, 0.0f, 0.0f}}};

// `body` is the shell inside the outline, and every fill goes through `clipped`, so marks may run
// over the edge without painting on the outline. A kind with no case gets no pattern.
void DrawPattern(const Pen& pen, int kind, const EggLook& look, const Shape& body) {
    const auto clipped = [&](const Shape& s, Color c) { pen.Fill(Intersect(s, body), c); };
    switch (kind) {
        case 0: {  // polka dots
            std::vector<Shape> white, pink;
            for (int row = -4; row <= 4; ++row) {
                for (int col = -4; col <= 4; ++col) {
                    // Odd rows shift by 0.18, half the column spacing, so the dots are staggered;
                    // `row & 1` is also right for negative rows.
                    const Vec2 p{col * 0.36f + (row & 1) * 0.18f, row * 0.31f};
                    // The margin of 0.1 is slightly more than the dot radius of 0.095. Row 0,
                    // column 0 lies at (0, 0), only 0.14 from the middle of the face, so it is
                    // dropped. Dots with an even sum of row and column take the pattern colour,
                    // the odd ones the accent.
                    if (OnFace(p, 0.1f) || Length(p) > 1.1f) continue;
                    ((row + col) & 1 ? pink : white).push_back(Circle(p, 0.095f));
                }
            }
            clipped(Union(white), look.Pattern.WithAlpha(0.95f));
            clipped(Union(pink), look.Accent);
            break;
        }
        case 1:  // stripes
            clipped(Union({Band(-0.66f, 0.075f, 0.12f), Band(0.6f, 0.075f, 0.12f)}), look.Pattern);
            clipped(Union({Band(-0.4f, 0.05f, 0.12f), Band(0.84f, 0.05f, 0.12f)}), look.Accent);
            break;
        case 2:  // zigzags
            clipped(Band(0.62f, 0.07f, 0.1f, 0.09f, 0.32f, true), look.Pattern);
            clipped(Band(-0.56f, 0.07f, 0.1f, 0.09f, 0.32f, true), look.Pattern);
            clipped(Band(0.83f, 0.035f, 0.1f), look.Accent);
            clipped(Band(-0.77f, 0.035f, 0.1f), look.Accent);
            break;
        case 3: {  // stars
            std::vector<Shape> stars;
            for (const Spot& s : kScatter)
                if (s.Size > 0) stars.push_back(Grown(Star(s.At, s.Size, s.Size * 0.45f, 5, s.Turn), 0.02f));
            clipped(Union(stars), look.Pattern);
            break;
        }
        case 4: {  // hearts
            // Each heart is built around (0, 0) so that its turn happens about its own middle
            // before it is moved to its spot.
            std::vector<Shape> hearts;
            for (const Spot& s : kScatter)
                if (s.Size > 0)
                    hearts.push_back(Transformed(Heart({0, 0}, s.Size), Affine::Place(s.At, 1.0f, s.Turn)));
            clipped(Union(hearts), look.Pattern);
            break;
        }
        case 5: {  // rings with a dot
            std::vector<Shape> rings, dots;
            for (const Spot& s : kScatter) {
                if (s.Size <= 0) continue;
                rings.push_back(Outline(Circle(s.At, s.Size * 0.95f), 0.035f));
                dots.push_back(Circle(s.At, s.Size * 0.38f));
            }
            clipped(Union(rings), look.Pattern);
            clipped(Union(dots), look.Accent);
            break;
        }
        case 6: {  // checker caps
            // These two shapes keep what lies above and below a curved line. At x = 0 the lines
            // are at -0.46 and 0.52; at x = 0.5 they are at -0.485 and 0.545, so the checks draw
            // back from the face towards the sides.
            const Shape top{[](Vec2 p) { return p.Y + 0.46f + 0.1f * p.X * p.X; }, Box{-1, -1, 1, -0.3f}};
            const Shape bottom{[](Vec2 p) { return 0.52f - p.Y + 0.1f * p.X * p.X; }, Box{-1, 0.4f, 1, 1}};
            clipped(Intersect(Checker(0.2f), top), look.Pattern);
            clipped(Intersect(Checker(0.2f), bottom), look.Pattern);
            clipped(Band(-0.46f, 0.03f, -0.1f), look.Accent);
            clipped(Band(0.52f, 0.03f, -0.1f), look.Accent);
            break;
        }
        case 7:  // waves
            clipped(Band(-0.6f, 0.055f, 0.1f, 0.07f, 0.44f), look.Pattern);
            clipped(Band(0.55f, 0.055f, 0.1f, 0.07f, 0.44f), look.Pattern);
            clipped(Band(0.8f, 0.045f, 0.1f, 0.06f, 0.44f), look.Accent);
            clipped(Band(-0.82f, 0.04f, 0.1f, 0.05f, 0.44f), look.Accent);
            break;
        case 8: {  // speckles
            // The fixed seed matters because the happy, sad and icon pictures each run this code,
            // and all need the same speckles.
            Rng rng(808);
            std::vector<Shape> dark, mid;
            for (int i = 0; i < 70; ++i) {
                const Vec2 p{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
                const float r = rng.Range(0.025f, 0.085f);
                const float stretch = rng.Range(0.6f, 1.0f);
                const float turn = rng.Range(0.0f, 180.0f);
                // The skip comes after all the random draws for this speckle, so changing the test
                // adds or removes speckles without moving the others. The colour depends on `i`,
                // which counts skipped ones too, so it stays put as well.
                if (Length(p) > 1.0f || OnFace(p, r)) continue;
                const Shape s = Transformed(Ellipse({0, 0}, r, r * stretch), Affine::Place(p, 1.0f, turn));
                (i % 3 == 0 ? dark : mid).push_back(s);
            }
            clipped(Union(mid), look.Accent.WithAlpha(0.8f));
            clipped(Union(dark), look.Pattern);
            break;
        }
        case 9: {  // night sky: moon and twinkles
            // The cutting circle sits up and to the right of the moon, leaving a crescent about
            // 0.18 thick at its lower left.
            const Shape moon = Subtract(Circle({0.36f, -0.52f}, 0.23f), Circle({0.47f, -0.6f}, 0.19f));
            clipped(moon, look.Pattern);
            std::vector<Shape> twinkles, dots;
            const Vec2 spots[] = {{-0.45f, -0.55f}, {-0.1f, -0.82f}, {0.72f, 0.12f},
                                  {-0.7f, 0.2f},    {-0.35f, 0.75f}, {0.38f, 0.74f}};
            // The limit of 6 must match the length of `spots`. Even entries get the larger
            // twinkle.
            for (int i = 0; i < 6; ++i)
                twinkles.push_back(Twinkle(spots[i], i % 2 ? 0.09f : 0.13f, 0.22f));
            const Vec2 specks[] = {{-0.2f, -0.45f}, {0.1f, -0.66f}, {0.6f, -0.2f}, {-0.62f, -0.2f},
                                   {0.0f, 0.84f},   {0.68f, 0.45f}, {-0.66f, 0.5f}};
            for (const Vec2& s : specks)
                dots.push_back(Circle(s, 0.03f));
            clipped(Union(twinkles), look.Accent);
            clipped(Union(dots), look.Pattern);
            break;
        }
        case 10: {  // jewelled band; the crown goes on after the shading
            clipped(Band(0.6f, 0.1f, 0.08f), look.Deep);
            // The lighter band is 0.035 narrower on each side than the one beneath, which remains
            // as an edging.
            clipped(Band(0.6f, 0.065f, 0.08f), Lighter(look.Base, 0.2f));
            const Color gems[] = {look.Pattern, look.Accent, Hex(0x3FC47A), look.Accent, look.Pattern};
            for (int i = 0; i < 5; ++i) {
                const float x = -0.56f + i * 0.28f;
                // Repeats the curve of the band above, so its 0.6 and 0.08 must change together
                // with the band's. The outer gems at x = -0.56 and 0.56 sit at about y = 0.625.
                const Vec2 c{x, 0.6f + 0.08f * x * x};
                clipped(Circle(c, 0.085f), Darker(gems[i], 0.35f));
                clipped(Circle(c, 0.065f), gems[i]);
                clipped(Circle(c + Vec2{-0.022f, -0.025f}, 0.022f), Palette::White.WithAlpha(0.9f));
            }
            break;
        }
        default: break;
    }
}

void DrawCrown(const Pen& pen, const EggLook& look) {
    std::vector<Vec2> pts = {{-0.46f, -0.5f}, {-0.52f, -0.86f}, {-0.27f, -0.7f}, {0.0f, -0.98f},
                             {0.27f, -0.7f},  {0.52f, -0.86f},  {0.46f, -0.5f}};
    // The crown's bottom edge bows with the egg.
    for (int i = 1; i <= 10; ++i) {
        // The points run from right to left because the list above ends at the lower right corner.
        // The bow is deepest at x = 0, where y is -0.4, and returns to -0.5 at the left corner.
        const float x = 0.46f - 0.92f * i / 10.0f;
        pts.push_back({x, -0.5f + 0.1f * (1.0f - (x / 0.46f) * (x / 0.46f))});
    }
    const Shape crown = Grown(Polygon(pts), 0.025f);
    pen.FillOutlined(
        crown, Linear({0, -0.95f}, {0, -0.42f}, {{0, Hex(0xFFF2A8)}, {0.55f, look.Base}, {1, look.Deep}}),
        Palette::Outline, kOutline * 0.9f);
    // These are the three peaks from `pts`, written out again; move them together or the balls
    // leave the points.
    for (const Vec2 tip : {Vec2{-0.52f, -0.86f}, Vec2{0.0f, -0.98f}, Vec2{0.52f, -0.86f}}) {
        pen.FillOutlined(Circle(tip, 0.065f), look.Light, Palette::Outline, kOutline * 0.7f);
    }
    pen.FillOutlined(Ellipse({0, -0.6f}, 0.085f, 0.075f), look.Pattern, Palette::Outline, kOutline * 0.6f);
    pen.Fill(Circle({-0.025f, -0.625f}, 0.022f), Palette::White.WithAlpha(0.9f));
    Shine(pen, {-0.28f, -0.62f}, 0.035f, 0.09f, 20.0f, 0.7f);
}

void DrawFace(const Pen& pen, int kind, EggMood mood) {
    const Color ink = Palette::Outline;
    const Vec2 le = kFace + Vec2{-0.25f, -0.06f};
    const Vec2 re = kFace + Vec2{0.25f, -0.06f};
    // Blush first so the eyes sit on top.
    for (const Vec2 cheek : {kFace + Vec2{-0.45f, 0.1f}, kFace + Vec2{0.45f, 0.1f}})
        pen.Soft(Ellipse(cheek, 0.12f, 0.07f), Palette::Blush.WithAlpha(0.6f), 0.05f);

    // Happy eggs cycle through three eye styles by kind, so kind 10 gets style 1. Other moods are
    // shifted by 3 to stay clear of those, which makes case 4 depend on the numeric value of the
    // mood: reordering EggMood would swap faces.
    const int style = mood == EggMood::Happy ? kind % 3 : 3 + static_cast<int>(mood);
    switch (style) {
        case 0:  // shiny round eyes
            for (const Vec2 e : {le, re}) {
                pen.Fill(Ellipse(e, 0.075f, 0.1f), ink);
                pen.Fill(Circle(e + Vec2{-0.022f, -0.035f}, 0.03f), Palette::White);
                pen.Fill(Circle(e + Vec2{0.025f, 0.04f}, 0.013f), Palette::White.WithAlpha(0.8f));
            }
            break;
        case 1:  // happy closed eyes
            for (const Vec2 e : {le, re})
                pen.Fill(Arc(e + Vec2{0, 0.04f}, 0.075f, 200, 340, 0.024f), ink);
            break;
        case 2:  // dot eyes with a wink of light
            for (const Vec2 e : {le, re}) {
                pen.Fill(Circle(e, 0.062f), ink);
                pen.Fill(Circle(e + Vec2{-0.018f, -0.022f}, 0.02f), Palette::White);
            }
            break;
        case 4:  // surprised
            for (const Vec2 e : {le, re}) {
                pen.Fill(Circle(e, 0.08f), ink);
                pen.Fill(Circle(e + Vec2{-0.02f, -0.03f}, 0.03f), Palette::White);
            }
            break;
        default:  // sad: teary eyes under worried brows
            for (const float side : {-1.0f, 1.0f}) {
                const Vec2 e = side < 0 ? le : re;
                pen.Fill(Ellipse(e, 0.07f, 0.085f), ink);
                pen.Fill(Circle(e + Vec2{-0.02f, -0.03f}, 0.028f), Palette::White);
                pen.Fill(Circle(e + Vec2{0.02f, 0.03f}, 0.016f), Palette::White.WithAlpha(0.85f));
                // Multiplying by `side` mirrors the brows. The end nearer the nose is at -0.18 and
                // the outer end at -0.13, so they rise towards the middle.
                pen.Fill(Capsule(e + Vec2{-0.06f * side, -0.18f}, e + Vec2{0.07f * side, -0.13f}, 0.018f),
                         ink);
            }
            // A circle joined to a triangle that points up makes one teardrop, beside the right
            // eye only. The union comes first so that no outline runs between the two parts.
            pen.FillOutlined(
                Union({Circle(re + Vec2{0.06f, 0.13f}, 0.035f),
                       Polygon({re + Vec2{0.06f, 0.05f}, re + Vec2{0.03f, 0.12f}, re + Vec2{0.09f, 0.12f}})}),
                Hex(0x9FDCFF), Hex(0x4F8FC0), 0.015f);
            break;
    }
    const Vec2 m = kFace + Vec2{0, 0.07f};
    if (mood == EggMood::Surprised) {
        pen.FillOutlined(Ellipse(m + Vec2{0, 0.02f}, 0.05f, 0.06f), Hex(0xC0394F), ink, 0.02f);
    } else if (mood == EggMood::Sad) {
        pen.Fill(Arc(m + Vec2{0, 0.1f}, 0.075f, 230, 310, 0.02f), ink);
    } else if (kind % 4 == 1) {  // open smile
        // Kinds 1, 5 and 9 come here when happy. The rectangle cuts the circle to a flat upper
        // lip.
        const Shape mouth =
            Intersect(Circle(m + Vec2{0, -0.01f}, 0.085f), RoundRect(m + Vec2{0, 0.05f}, 0.1f, 0.06f, 0.0f));
        pen.FillOutlined(mouth, Hex(0xD9475F), ink, 0.022f);
        // The tongue is clipped to the mouth shrunk by 0.011, half the outline width, so that it
        // doesn't paint over the lip line.
        pen.Fill(Intersect(Circle(m + Vec2{0, 0.08f}, 0.04f), Grown(mouth, -0.011f)), Hex(0xFF8FA0));
    } else {
        pen.Fill(Arc(m, 0.07f, 25, 155, 0.02f), ink);
    }
}

Picture EggPicture(int kind, int size, EggMood mood) {
    Canvas c(size, size);
    // One pixel stays free between the unit circle and the picture's edge: the radius is 127 for a
    // large egg and 47 for an icon.
    const float radius = size * 0.5f - 1.0f;
    DrawEgg(Pen{c}, kind, {size * 0.5f, size * 0.5f}, radius, mood);
    return ToPicture(c);
}

}  // namespace

// A number out of range takes the colours of the nearest end of the table, so the lookup never
// reads outside it. The reference points into a constant table and stays valid while the program
// runs.
const EggLook& LookOf(int kind) {
    return kLooks[static_cast<std::size_t>(std::clamp(kind, 0, kEggKinds - 1))];
}

void DrawEgg(const Pen& outer, int kind, Vec2 centre, float radius, EggMood mood) {
    // From here on the unit circle maps to `radius` around `centre`, and line widths scale along
    // with it.
    const Pen pen = outer.Then(Affine::Place(centre, radius));
    const EggLook& look = LookOf(kind);
    const Shape body = Body();
    const Shape inner = Grown(body, -kOutline * 0.5f);
    // The outline is a larger egg that the shell then covers, not a stroke. What remains visible
    // runs from 0.0275 outside the body's edge to 0.0275 inside, about 7 pixels at radius 127.
    pen.Fill(Grown(body, kOutline * 0.5f), Mix(Palette::Outline, look.Deep, 0.25f));
    pen.Fill(inner,
             Radial({-0.3f, -0.42f}, 1.45f, {{0.0f, look.Light}, {0.42f, look.Base}, {1.0f, look.Deep}}));
    if (kind == 9)  // the night egg darkens towards the bottom like an evening sky
        pen.Fill(inner, Linear({0, -0.2f}, {0, 1.0f}, look.Deep.WithAlpha(0.0f), look.Deep.WithAlpha(0.6f)));
    DrawPattern(pen, kind, look, inner);
    // Form shadow over the pattern, then bounce light along the lower right.
    pen.Fill(inner, Radial({-0.28f, -0.38f}, 1.5f,
                           {{0.0f, look.Deep.WithAlpha(0.0f)},
                            {0.55f, look.Deep.WithAlpha(0.0f)},
                            {1.0f, Darker(look.Deep, 0.3f).WithAlpha(0.55f)}}));
    // Taking away a copy of the body moved up and to the left leaves a thin crescent along the
    // lower right.
    const Shape rim = Subtract(inner, Transformed(body, Affine::Translate({-0.07f, -0.09f})));
    pen.Soft(Intersect(rim, inner), Lighter(look.Base, 0.55f).WithAlpha(0.45f), 0.06f);
    Shine(pen, {-0.42f, -0.46f}, 0.13f, 0.25f, 30.0f, 0.8f);
    pen.Soft(Circle({-0.2f, -0.72f}, 0.05f), Palette::White.WithAlpha(0.75f), 0.03f);
    // The transform shrinks the crown about (0, -0.45), near its lower edge, so it stays seated on
    // the egg. The centre of the top ball moves from y = -0.98 to -0.874.
    if (kind == 10) {
        // Sized so the crown stays inside the physics circle with its outline.
        DrawCrown(
            pen.Then(Affine::Translate({0, -0.45f}) * Affine::Scale(0.8f) * Affine::Translate({0, 0.45f})),
            look);
        pen.Fill(Twinkle({0.6f, -0.35f}, 0.14f), Palette::White.WithAlpha(0.95f));
        pen.Fill(Twinkle({-0.66f, 0.36f}, 0.09f), Palette::White.WithAlpha(0.9f));
    }
    DrawFace(pen, kind, mood);
}

// Each function captures `k` by value because it runs after the loop has moved on. The surprised
// face gets no picture here; it appears only when DrawEgg is called with that mood.
void AddEggs(Catalogue& out) {
    for (int k = 0; k < kEggKinds; ++k) {
        const std::string n = std::to_string(k);
        out.push_back(
            {"sprites/eggs/Egg_" + n + ".png", [k] { return EggPicture(k, kEggSize, EggMood::Happy); }});
        out.push_back(
            {"sprites/eggs/EggSad_" + n + ".png", [k] { return EggPicture(k, kEggSize, EggMood::Sad); }});
        out.push_back(
            {"sprites/eggs/EggIcon_" + n + ".png", [k] { return EggPicture(k, kIconSize, EggMood::Happy); }});
    }
}

}  // namespace Tovarin::Nestfall::AssetGen
