#pragma once
// Paints: the colour of a fill at each point (straight alpha).
#include <functional>
#include <vector>

#include "Color.h"

namespace Tovarin::Nestfall::AssetGen {

using Paint = std::function<Color(Vec2)>;

struct Stop {
    float At;  // 0..1 along the gradient
    Color C;
};

/// Colour of `stops` (sorted by At) at `t`, clamped at the ends.
Color Sample(const std::vector<Stop>& stops, float t);

Paint Solid(Color c);
/// From `from` (t = 0) to `to` (t = 1), constant across.
Paint Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
inline Paint Linear(Vec2 from, Vec2 to, Color a, Color b) { return Linear(from, to, {{0.0f, a}, {1.0f, b}}); }
/// Elliptical gradient: t = 0 at `centre`, 1 at radii `rx`, `ry`.
Paint Radial(Vec2 centre, float rx, float ry, std::vector<Stop> stops);
inline Paint Radial(Vec2 centre, float r, std::vector<Stop> stops) {
    return Radial(centre, r, r, std::move(stops));
}
/// The paint seen through `m` (a paint made in local units, used in picture space).
Paint Transformed(const Paint& p, const Affine& m);

}  // namespace Tovarin::Nestfall::AssetGen
