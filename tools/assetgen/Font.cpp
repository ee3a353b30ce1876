/*
 * Turns text into shapes, either on a straight line or around a circle, from a built-in table of
 * stroke paths. Both layouts look up each character, measure its advance on the 10 unit grid,
 * place its outline with a transform and join the results into one shape. TextWidth supplies the
 * starting point for both, so it must skip the same characters and add the same spacing as they
 * do, or text drifts off centre. Stroke thickness is added when a glyph is shaped, so one table
 * serves every weight.
 */
#include "Font.h"

#include <map>
#include <vector>

namespace Tovarin::Nestfall::AssetGen {
namespace {

// Glyphs live on a grid with the cap line at y = 0 and the baseline at y = 10.
constexpr float kCap = 10.0f;

// Width spans the centre lines of the strokes, without their thickness, which is why an upright
// bar such as 'I' has width 0. Solid symbols have no strokes and are recognised by Filled being
// non-zero.
struct Glyph {
    float Width = 0.0f;
    std::vector<std::vector<Vec2>> Strokes;
    char Filled = 0;  // '*' or '@' for the solid symbols
};

// Uses about one step per 10 degrees and at least 6. Angles start at the right and grow clockwise
// because y points down; from may exceed to, which walks the arc backwards.
std::vector<Vec2> ArcPath(float cx, float cy, float rx, float ry, float from, float to) {
    const int steps = std::max(6, static_cast<int>(std::abs(to - from) / 10.0f));
    return ArcPoints({cx, cy}, rx, ry, from, to, steps);
}

// Takes the first path by value so it can be extended and returned. A point shared by both paths
// stays in twice.
std::vector<Vec2> Join(std::vector<Vec2> a, const std::vector<Vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built on the first call and constant afterwards, so pointers into it stay valid until the
// program ends.
const std::map<char, Glyph>& Glyphs() {
    static const std::map<char, Glyph> glyphs = [] {
        std::map<char, Glyph> g;
        using P = std::vector<Vec2>;
        // The crossbar ends meet the legs: at y = 6.4 the left leg is at x = 4 - 2.56 = 1.44.
        g['A'] = {8, {P{{0, 10}, {4, 0}, {8, 10}}, P{{1.5f, 6.4f}, {6.5f, 6.4f}}}};
        g['B'] = {6.8f,
                  {P{{0, 10}, {0, 0}},
                   Join(P{{0, 0}, {3.8f, 0}}, Join(ArcPath(3.8f, 2.5f, 2.5f, 2.5f, -90, 90), P{{0, 5}})),
                   Join(P{{0, 5}, {4.3f, 5}}, Join(ArcPath(4.3f, 7.5f, 2.5f, 2.5f, -90, 90), P{{0, 10}}))}};
        // Running down from 320 to 40 passes the top, left and bottom, leaving the 80 degrees on
        // the right open.
        g['C'] = {8.4f, {ArcPath(4.8f, 5, 4.8f, 5, 320, 40)}};
        g['D'] = {7.6f,
                  {P{{0, 10}, {0, 0}},
                   Join(P{{0, 0}, {2.6f, 0}}, Join(ArcPath(2.6f, 5, 5, 5, -90, 90), P{{0, 10}}))}};
        g['E'] = {6, {P{{6, 0}, {0, 0}, {0, 10}, {6, 10}}, P{{0, 5}, {5, 5}}}};
        g['F'] = {6, {P{{6, 0}, {0, 0}, {0, 10}}, P{{0, 5}, {5, 5}}}};
        g['G'] = {9, {Join(ArcPath(4.8f, 5, 4.8f, 5, 315, 0), P{{9.6f, 5}}), P{{5.6f, 5.2f}, {9.6f, 5.2f}}}};
        g['H'] = {7, {P{{0, 0}, {0, 10}}, P{{7, 0}, {7, 10}}, P{{0, 5}, {7, 5}}}};
        g['I'] = {0, {P{{0, 0}, {0, 10}}}};
        g['J'] = {5.2f, {Join(P{{5.2f, 0}}, ArcPath(2.6f, 7.4f, 2.6f, 2.6f, 0, 180))}};
        g['K'] = {6.8f, {P{{0, 0}, {0, 10}}, P{{6.5f, 0}, {0, 6.4f}}, P{{2.3f, 4.1f}, {6.8f, 10}}}};
        g['L'] = {5.8f, {P{{0, 0}, {0, 10}, {5.8f, 10}}}};
        g['M'] = {9, {P{{0, 10}, {0, 0}, {4.5f, 7}, {9, 0}, {9, 10}}}};
        g['N'] = {7.4f, {P{{0, 10}, {0, 0}, {7.4f, 10}, {7.4f, 0}}}};
        g['O'] = {10, {ArcPath(5, 5, 5, 5, 0, 360)}};
        g['P'] = {6.6f,
                  {P{{0, 10}, {0, 0}},
                   Join(P{{0, 0}, {3.8f, 0}}, Join(ArcPath(3.8f, 2.8f, 2.8f, 2.8f, -90, 90), P{{0, 5.6f}}))}};
        g['Q'] = {10, {ArcPath(5, 5, 5, 5, 0, 360), P{{6.2f, 6.8f}, {9.8f, 10.4f}}}};
        g['R'] = {6.9f,
                  {P{{0, 10}, {0, 0}},
                   Join(P{{0, 0}, {3.8f, 0}}, Join(ArcPath(3.8f, 2.8f, 2.8f, 2.8f, -90, 90), P{{0, 5.6f}})),
                   P{{3.4f, 5.6f}, {6.9f, 10}}}};
        // Both bowls meet at (3.5, 5): the upper one ends at its bottom and the lower one starts
        // at its top.
        g['S'] = {
            7, {Join(ArcPath(3.5f, 2.5f, 3.3f, 2.5f, 330, 90), ArcPath(3.5f, 7.5f, 3.5f, 2.5f, -90, 150))}};
        g['T'] = {7, {P{{0, 0}, {7, 0}}, P{{3.5f, 0}, {3.5f, 10}}}};
        g['U'] = {7.4f, {Join(Join(P{{0, 0}}, ArcPath(3.7f, 6.3f, 3.7f, 3.7f, 180, 0)), P{{7.4f, 0}})}};
        g['V'] = {8, {P{{0, 0}, {4, 10}, {8, 0}}}};
        g['W'] = {11, {P{{0, 0}, {2.7f, 10}, {5.5f, 2}, {8.3f, 10}, {11, 0}}}};
        g['X'] = {7, {P{{0, 0}, {7, 10}}, P{{7, 0}, {0, 10}}}};
        g['Y'] = {7.4f, {P{{0, 0}, {3.7f, 5}, {7.4f, 0}}, P{{3.7f, 5}, {3.7f, 10}}}};
        g['Z'] = {7, {P{{0, 0}, {7, 0}, {0, 10}, {7, 10}}}};
        g['0'] = {7.4f, {ArcPath(3.7f, 5, 3.7f, 5, 0, 360)}};
        g['1'] = {3.4f, {P{{0, 2.2f}, {2.8f, 0}, {2.8f, 10}}}};
        // Ending at 380 rather than 20 keeps the angle rising, so the arc goes over the top.
        g['2'] = {7, {Join(ArcPath(3.5f, 3.3f, 3.4f, 3.3f, 190, 380), P{{0, 10}, {7, 10}})}};
        g['3'] = {
            7, {Join(ArcPath(3.4f, 2.5f, 3.2f, 2.5f, 200, 450), ArcPath(3.4f, 7.5f, 3.6f, 2.5f, 270, 520))}};
        g['4'] = {7.4f, {P{{5, 10}, {5, 0}, {0, 7}, {7.4f, 7}}}};
        g['5'] = {7, {Join(P{{6.5f, 0}, {1, 0}, {0.6f, 4.6f}}, ArcPath(3.5f, 6.6f, 3.5f, 3.4f, 215, 520))}};
        // The long arc ends at (0, 6.5), the leftmost point of the ring, so the stem flows into
        // it. The '9' is the same figure turned by half.
        g['6'] = {7, {ArcPath(3.5f, 6.5f, 3.5f, 3.5f, 0, 360), ArcPath(6.2f, 6.5f, 6.2f, 6.5f, 250, 180)}};
        g['7'] = {7, {P{{0, 0}, {7, 0}, {2.5f, 10}}}};
        g['8'] = {7, {ArcPath(3.5f, 2.5f, 3, 2.5f, 0, 360), ArcPath(3.5f, 7.5f, 3.5f, 2.5f, 0, 360)}};
        g['9'] = {7, {ArcPath(3.5f, 3.5f, 3.5f, 3.5f, 0, 360), ArcPath(0.8f, 3.5f, 6.2f, 6.5f, 70, 0)}};
        // A stroke with a single point stands for a dot.
        g['!'] = {0, {P{{0, 0}, {0, 6.4f}}, P{{0, 9.7f}}}};
        g['?'] = {6, {Join(ArcPath(3, 3, 3, 3, 180, 400), P{{3, 6.4f}}), P{{3, 9.7f}}}};
        g['.'] = {0, {P{{0, 9.7f}}}};
        g[','] = {0.8f, {P{{0.8f, 9.4f}, {0, 11.2f}}}};
        g['-'] = {4, {P{{0, 5.6f}, {4, 5.6f}}}};
        g[':'] = {0, {P{{0, 3.6f}}, P{{0, 9.7f}}}};
        g['\''] = {0, {P{{0, 0}, {0, 2.6f}}}};
        g['+'] = {6, {P{{0, 5}, {6, 5}}, P{{3, 2}, {3, 8}}}};
        g['/'] = {5, {P{{0, 10}, {5, 0}}}};
        // Has a width but no strokes, so it moves the text on without adding a shape.
        g[' '] = {3.2f, {}};
        g['*'] = {9, {}, '*'};
        g['@'] = {9, {}, '@'};
        return g;
    }();
    return glyphs;
}

// Lower case letters share the capitals. Null means the character has no glyph, and callers then
// skip it without leaving a gap.
const Glyph* Find(char c) {
    const auto& g = Glyphs();
    auto it = g.find(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    return it == g.end() ? nullptr : &it->second;
}

// Glyph shape in grid units with its left stroke edge at x = 0.
Shape GlyphShape(const Glyph& glyph, float halfWidth) {
    if (glyph.Filled == '*') return Star({glyph.Width * 0.5f, 5.2f}, 5.6f, 2.6f, 5);
    if (glyph.Filled == '@') return Heart({glyph.Width * 0.5f, 5.2f}, 5.2f);
    std::vector<Shape> parts;
    for (const auto& stroke : glyph.Strokes) {
        std::vector<Vec2> moved;
        for (const Vec2& p : stroke)
            moved.push_back({p.X + halfWidth, p.Y});
        // Points were moved right by half a stroke so the ink starts at 0. They were not moved
        // vertically, so strokes reach half a stroke past the cap line and baseline.
        parts.push_back(Polyline(moved, halfWidth));
    }
    return Union(std::move(parts));
}

// With a half width of 1.2, 'H' advances 7 + 2.4 = 9.4, while a solid symbol keeps its plain
// width.
float GlyphAdvance(const Glyph& glyph, float halfWidth) {
    return glyph.Filled ? glyph.Width : glyph.Width + 2.0f * halfWidth;
}

}  // namespace

float TextWidth(std::string_view text, const TextStyle& style) {
    const float hw = style.Weight * kCap;
    float width = 0.0f;
    int count = 0;
    for (const char c : text) {
        if (const Glyph* g = Find(c)) {
            width += GlyphAdvance(*g, hw);
            ++count;
        }
    }
    // Spacing goes between letters, not after the last. In the default style "HI" is 9.4 + 2.4 +
    // 1.2 = 13 units, which at cap height 40 gives 52.
    if (count > 1) width += (count - 1) * style.Tracking * kCap;
    return width * style.CapHeight / kCap;
}

Shape TextShape(std::string_view text, Vec2 centre, const TextStyle& style) {
    const float hw = style.Weight * kCap;
    const float scale = style.CapHeight / kCap;
    float x = centre.X - TextWidth(text, style) * 0.5f;
    std::vector<Shape> parts;
    for (const char c : text) {
        const Glyph* g = Find(c);
        if (!g) continue;
        if (!g->Strokes.empty() || g->Filled) {
            const Affine place =
                Affine::Translate({x, centre.Y - style.CapHeight * 0.5f}) * Affine::Scale(scale);
            parts.push_back(Transformed(GlyphShape(*g, hw), place));
        }
        x += (GlyphAdvance(*g, hw) + style.Tracking * kCap) * scale;
    }
    // Nothing to draw: a distance far outside everywhere and an empty box give callers a valid,
    // blank shape.
    if (parts.empty()) return {[](Vec2) { return 1e9f; }, Box{centre.X, centre.Y, centre.X, centre.Y}};
    return Union(std::move(parts));
}

Shape TextOnArc(std::string_view text, Vec2 centre, float radius, float middleDeg, const TextStyle& style,
                bool underneath) {
    const float hw = style.Weight * kCap;
    const float scale = style.CapHeight / kCap;
    const float total = TextWidth(text, style);
    // Converts length on the circle to degrees, so the radius must not be zero. At radius 100 one
    // unit is about 0.57 degrees.
    const float degPerUnit = 180.0f / (kPi * radius);
    float along = -total * 0.5f;
    std::vector<Shape> parts;
    for (const char c : text) {
        const Glyph* g = Find(c);
        if (!g) continue;
        const float advance = GlyphAdvance(*g, hw) * scale;
        const float mid = along + advance * 0.5f;
        if (!g->Strokes.empty() || g->Filled) {
            // Letters sit with their vertical middle on the circle.
            const float angle = underneath ? middleDeg - mid * degPerUnit : middleDeg + mid * degPerUnit;
            const float turn = underneath ? angle - 90.0f : angle + 90.0f;
            // Read from right to left: the glyph's middle moves to the origin, is scaled and
            // turned there, and then goes out to its spot on the circle. At the top, angle -90
            // gives a turn of 0.
            const Affine place = Affine::Translate(centre + Polar(angle, radius)) * Affine::Rotate(turn) *
                                 Affine::Scale(scale) *
                                 Affine::Translate({-GlyphAdvance(*g, hw) * 0.5f, -kCap * 0.5f});
            parts.push_back(Transformed(GlyphShape(*g, hw), place));
        }
        along += advance + style.Tracking * kCap * scale;
    }
    if (parts.empty()) return {[](Vec2) { return 1e9f; }, Box{centre.X, centre.Y, centre.X, centre.Y}};
    return Union(std::move(parts));
}

}  // namespace Tovarin::Nestfall::AssetGen
