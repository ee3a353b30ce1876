#pragma once
// Shapes as signed distance functions: negative inside, positive outside, in the
// units of the space they are made in. The canvas turns distance into coverage,
// which gives analytic anti-aliasing at any scale. `Bounds` holds every point
// with a negative distance.
#include <functional>
#include <vector>

#include "Geometry.h"

namespace Tovarin::Nestfall::AssetGen {

struct Shape {
    std::function<float(Vec2)> Distance;
    Box Bounds;
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, float rx, float ry);
/// Box `halfW` x `halfH` around `centre` with corners rounded by `radius`.
Shape RoundRect(Vec2 centre, float halfW, float halfH, float radius);
/// A stroke from `a` to `b` whose radius goes from `ra` to `rb`, round ends.
Shape Capsule(Vec2 a, Vec2 b, float ra, float rb);
inline Shape Capsule(Vec2 a, Vec2 b, float r) { return Capsule(a, b, r, r); }
/// Round-capped strokes along `points` (open), radius `r`.
Shape Polyline(const std::vector<Vec2>& points, float r);
/// Closed polygon, any winding, may be concave.
Shape Polygon(std::vector<Vec2> points);
/// An egg outline around `centre`: `halfW` wide, `halfH` tall, the top narrower
/// than the bottom by `taper` (0 = ellipse, 0.2 = a hen's egg).
Shape EggShape(Vec2 centre, float halfW, float halfH, float taper);
/// `points`-pointed star with the given outer and inner radius, tip up.
Shape Star(Vec2 centre, float outer, float inner, int points, float turnDegrees = 0.0f);
/// Heart whose width is about 2 * `size`, centred on `centre`.
Shape Heart(Vec2 centre, float size);
/// Pie slice of a ring between `inner` and `outer` radius from `fromDeg` to `toDeg`.
Shape Arc(Vec2 centre, float radius, float fromDeg, float toDeg, float halfWidth);

Shape Union(std::vector<Shape> parts);
Shape Intersect(const Shape& a, const Shape& b);
/// `a` with `b` cut away.
Shape Subtract(const Shape& a, const Shape& b);
/// Grows (or with a negative `by` shrinks) a shape; growing also rounds its corners.
Shape Grown(const Shape& s, float by);
/// A band of `halfWidth` either side of the outline.
Shape Outline(const Shape& s, float halfWidth);
/// The shape moved into the space `m` maps to.
Shape Transformed(const Shape& s, const Affine& m);

/// Polygon points of a cubic Bezier from p0 to p3, `steps` segments, p0 excluded.
void AppendCubic(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps = 16);
/// Points along an arc of an ellipse, angles in degrees, both ends included.
std::vector<Vec2> ArcPoints(Vec2 centre, float rx, float ry, float fromDeg, float toDeg, int steps = 24);

}  // namespace Tovarin::Nestfall::AssetGen
