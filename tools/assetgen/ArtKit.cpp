/*
 * Builds small decorative pieces out of distance shapes and paints them through a Pen, which maps
 * pen units to canvas pixels. Pieces with a position and turn of their own are drawn around the
 * origin under a derived pen, while the others place their shapes directly. Layers go down from
 * back to front, so the order of the calls decides what stays visible. Nothing is kept between
 * calls, and the scattered pieces depend only on their arguments.
 */
#include "ArtKit.h"

#include <cmath>

#include "Rng.h"

namespace Tovarin::Nestfall::AssetGen {

Shape Twinkle(Vec2 centre, float radius, float thinness, float turnDegrees) {
    std::vector<Vec2> pts;
    for (int arm = 0; arm < 4; ++arm) {
        const float a = turnDegrees + arm * 90.0f - 90.0f;
        const Vec2 tip = centre + Polar(a, radius);
        const Vec2 next = centre + Polar(a + 90.0f, radius);
        // Sides bow inwards: control points near the centre.
        const Vec2 c1 = centre + Polar(a + 20.0f, radius * thinness);
        // Smaller thinness pulls both control points towards the centre and makes the arms
        // slimmer: radius 100 with 0.22 puts them 22 away.
        const Vec2 c2 = centre + Polar(a + 70.0f, radius * thinness);
        if (pts.empty()) pts.push_back(tip);
        AppendCubic(pts, tip, c1, c2, next, 10);
    }
    // The fourth side ends on the first tip again, so the repeated point is dropped before the
    // polygon closes itself.
    pts.pop_back();
    return Polygon(std::move(pts));
}

void Shine(const Pen& pen, Vec2 centre, float rx, float ry, float turnDegrees, float alpha) {
    const Pen p = pen.Then(Affine::Translate(centre) * Affine::Rotate(turnDegrees));
    // Drawing at the origin makes the turn act about the streak's own middle. Blur follows the
    // smaller radius, so a narrow streak is not washed out.
    p.Soft(Ellipse({0, 0}, rx, ry), Palette::White.WithAlpha(alpha), std::min(rx, ry) * 0.5f);
}

void GroundShadow(const Pen& pen, Vec2 centre, float rx, float ry, float alpha) {
    // The fade is centred on the ellipse's edge: with ry = 10 it runs from 4.5 inside to 4.5
    // outside, so the shadow spreads past rx and ry.
    pen.Soft(Ellipse(centre, rx, ry), Palette::Outline.WithAlpha(alpha), ry * 0.9f);
}

void Burst(const Pen& pen, Vec2 centre, float radius, int rays, float turnDegrees, Color a, Color b) {
    pen.Fill(Circle(centre, radius), b);
    // A sector holds one ray of colour a and an equal gap showing b, so 12 rays give 30 degree
    // sectors with 15 degrees of each. `rays` must be above zero.
    const float sector = 2.0f * kPi / static_cast<float>(rays);
    const float turn = Radians(turnDegrees);
    // Distance to the nearest ray edge is r * sin(angle to that edge): exact, and
    // far cheaper than a union of wedge polygons.
    const Shape wedges{[=](Vec2 p) {
                           const Vec2 q = p - centre;
                           const float r = Length(q);
                           float phi = std::atan2(q.Y, q.X) - turn;
                           phi -= sector * std::floor(phi / sector);  // 0..sector
                           const float half = sector * 0.5f;
                           // Edges lie at 0, half and sector. With 12 rays, phi = 5 degrees and r
                           // = 100, the nearest edge is 5 degrees off, giving -8.7: inside the
                           // ray.
                           const float toEdge = std::min(std::abs(phi), std::abs(phi - half));
                           const float toEdge2 = std::min(toEdge, std::abs(sector - phi));
                           const float d = r * std::sin(std::min(toEdge2, kPi * 0.5f));
                           return phi < half ? -d : d;
                       },
                       Box::Around(centre, radius, radius)};
    // The wedges have no outer end of their own; the intersection cuts them at the rim.
    pen.Fill(Intersect(wedges, Circle(centre, radius)), a);
}

void Confetti(const Pen& pen, const Box& area, int count, unsigned seed, float phase, float pieceSize) {
    static const Color kColours[] = {Palette::Coral, Palette::Honey, Palette::Sky,
                                     Palette::Leaf,  Palette::Lilac, Palette::Pink};
    Rng rng(seed);
    const float h = area.MaxY - area.MinY;
    for (int i = 0; i < count; ++i) {
        // All random draws happen in a fixed order and never depend on phase, so a seed gives the
        // same pieces in every frame. Adding or moving a draw reshuffles the pieces.
        const float x0 = rng.Range(area.MinX, area.MaxX);
        const float y0 = rng.Range(0.0f, 1.0f);
        const float speed = rng.Range(0.6f, 1.4f);
        const float spin = rng.Range(-1.0f, 1.0f);
        const float sway = rng.Range(0.0f, 6.2831f);
        const Color c = kColours[rng.Int(0, 6)];
        const int kind = rng.Int(0, 3);
        // A piece leaving the bottom re-enters at the top: 0.9 + 0.3 * 1.0 = 1.2 becomes 0.2.
        const float t = std::fmod(y0 + phase * speed, 1.0f);
        const Vec2 at{x0 + std::sin(sway + phase * 6.2831f) * pieceSize * 1.5f, area.MinY + t * h};
        const float turn = spin * 360.0f * phase + sway * 57.0f;
        // Flipping paper: the piece narrows as it turns over.
        const float flip = 0.35f + 0.65f * std::abs(std::cos(sway + phase * 6.2831f * (1 + spin)));
        const Pen p = pen.Then(Affine::Translate(at) * Affine::Rotate(turn) * Affine::Scale(1.0f, flip));
        if (kind == 0)
            p.Fill(RoundRect({0, 0}, pieceSize, pieceSize * 0.5f, pieceSize * 0.2f), c);
        else if (kind == 1)
            p.Fill(Circle({0, 0}, pieceSize * 0.6f), c);
        else
            p.Fill(Star({0, 0}, pieceSize * 0.9f, pieceSize * 0.4f, 5), c);
    }
}

void Label(const Pen& pen, std::string_view text, Vec2 centre, const LabelStyle& style) {
    const Shape letters = TextShape(text, centre, style.Text);
    // The shadow is grown by the edge width to match the outlined word, not the bare letters.
    if (style.ShadowDrop > 0.0f)
        pen.Soft(Transformed(Grown(letters, style.EdgeWidth), Affine::Translate({0, style.ShadowDrop})),
                 Palette::Outline.WithAlpha(0.35f), style.ShadowDrop);
    if (style.EdgeWidth > 0.0f) pen.Fill(Grown(letters, style.EdgeWidth), style.Edge);
    pen.Fill(letters, style.Fill);
}

}  // namespace Tovarin::Nestfall::AssetGen
