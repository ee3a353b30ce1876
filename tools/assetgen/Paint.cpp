/*
 * Turns gradient stops and affine maps into callables that give a colour for a point; both
 * gradients reduce the point to a position t, which Sample looks up.
 */
#include "Paint.h"

#include <memory>

namespace Tovarin::Nestfall::AssetGen {

Color Sample(const std::vector<Stop>& stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().At) return stops.front().C;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // Two stops at the same At make a hard edge: t on it takes the earlier colour, anything
        // past it starts from the later one.
        if (t <= stops[i].At) {
            const float span = stops[i].At - stops[i - 1].At;
            const float u = span > 0.0f ? (t - stops[i - 1].At) / span : 1.0f;
            return Mix(stops[i - 1].C, stops[i].C, SmoothStep(0.0f, 1.0f, u) * 0.35f + u * 0.65f);
        }
    }
    return stops.back().C;
}

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}

Paint Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    const Vec2 axis = to - from;
    // When both ends coincide the axis is zero, and this floor gives t = 0 instead of 0/0.
    const float len2 = std::max(Dot(axis, axis), 1e-8f);
    auto s = std::make_shared<const std::vector<Stop>>(std::move(stops));
    return [=](Vec2 p) { return Sample(*s, Dot(p - from, axis) / len2); };
}

Paint Radial(Vec2 centre, float rx, float ry, std::vector<Stop> stops) {
    auto s = std::make_shared<const std::vector<Stop>>(std::move(stops));
    return [=](Vec2 p) {
        const Vec2 q = p - centre;
        return Sample(*s, Length(Vec2{q.X / rx, q.Y / ry}));
    };
}

Paint Transformed(const Paint& p, const Affine& m) {
    // Points arrive in picture space, so the inverse takes them back to the paint's own units.
    const Affine inv = m.Inverse();
    return [p, inv](Vec2 q) { return p(inv.Apply(q)); };
}

}  // namespace Tovarin::Nestfall::AssetGen
