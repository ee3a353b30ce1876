/*
 * Builds shapes as signed distance functions paired with a bounding box: the distance is negative
 * inside, zero on the outline and positive outside. Primitives such as circles, capsules and
 * polygons capture their numbers, while the combining functions wrap the distances of other
 * shapes, so a finished shape is a tree of closures evaluated point by point. Curved outlines like
 * eggs and hearts are sampled into points and passed to Polygon. The boxes must enclose their
 * shapes, because Union uses them to skip parts. Shapes are copied into closures, so point and
 * part lists sit behind shared pointers.
 */
#include "Shapes.h"

#include <cmath>
#include <limits>
#include <memory>

namespace Tovarin::Nestfall::AssetGen {
namespace {

// Zero anywhere inside the box. For a box from 0 to 10 on both axes, the point (13, 14) is 3 and 4
// away, which gives 5.
float BoxDistance(const Box& b, Vec2 p) {
    const float dx = std::max({b.MinX - p.X, 0.0f, p.X - b.MaxX});
    const float dy = std::max({b.MinY - p.Y, 0.0f, p.Y - b.MaxY});
    return std::sqrt(dx * dx + dy * dy);
}

// Starts from the first point, so the list must not be empty.
Box BoundsOf(const std::vector<Vec2>& pts) {
    Box b{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
    for (const Vec2& p : pts)
        b = b.United({p.X, p.Y, p.X, p.Y});
    return b;
}

}  // namespace

Shape Circle(Vec2 centre, float radius) {
    return {[=](Vec2 p) { return Length(p - centre) - radius; }, Box::Around(centre, radius, radius)};
}

Shape Ellipse(Vec2 centre, float rx, float ry) {
    // Nearly equal radii take the circle, whose distance is exact everywhere.
    if (std::abs(rx - ry) < 1e-4f) return Circle(centre, rx);
    // Distance estimate by the gradient of the implicit form: exact on the outline,
    // close near it, which is where coverage is decided.
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                const float k0 = Length(Vec2{q.X / rx, q.Y / ry});
                const float k1 = Length(Vec2{q.X / (rx * rx), q.Y / (ry * ry)});
                // At the centre both lengths are 0 and the division below would give NaN; the true
                // depth there is the smaller radius.
                if (k1 < 1e-8f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            Box::Around(centre, rx, ry)};
}

Shape RoundRect(Vec2 centre, float halfW, float halfH, float radius) {
    // A radius larger than a half side would turn the corners inside out, so it stops at a pill
    // shape.
    radius = std::min({radius, halfW, halfH});
    return {[=](Vec2 p) {
                // Measured from the centre of the nearest corner's arc. With half sides 10 and 5
                // and radius 2, the middle gives q = (-8, -3) and a distance of -3 - 2 = -5, while
                // 13 to the right gives 5 - 2 = 3.
                const Vec2 q = {std::abs(p.X - centre.X) - halfW + radius,
                                std::abs(p.Y - centre.Y) - halfH + radius};
                const Vec2 outside = {std::max(q.X, 0.0f), std::max(q.Y, 0.0f)};
                return Length(outside) + std::min(std::max(q.X, q.Y), 0.0f) - radius;
            },
            Box::Around(centre, halfW, halfH)};
}

Shape Capsule(Vec2 a, Vec2 b, float ra, float rb) {
    Box bounds = Box::Around(a, ra, ra).United(Box::Around(b, rb, rb));
    if (std::abs(ra - rb) < 1e-4f) {
        return {[=](Vec2 p) {
                    const Vec2 pa = p - a;
                    const Vec2 ba = b - a;
                    const float len2 = Dot(ba, ba);
                    // Clamping to the segment gives the round ends; when both ends coincide it
                    // falls back to a circle at `a`.
                    const float h = len2 > 0.0f ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
                    return Length(pa - ba * h) - ra;
                },
                bounds};
    }
    // Round cone: the tangent hull of two circles.
    return {[=](Vec2 p) {
                const Vec2 ba = b - a;
                const float l2 = Dot(ba, ba);
                const float rr = ra - rb;
                const float a2 = l2 - rr * rr;
                // Coinciding ends also leave here, as l2 is then 0 and the radii differ, so 1 / l2
                // below never divides by zero.
                if (a2 <= 0.0f)  // one circle holds the other
                    return std::min(Length(p - a) - ra, Length(p - b) - rb);
                const float il2 = 1.0f / l2;
                const Vec2 pa = p - a;
                const float y = Dot(pa, ba);
                const float z = y - l2;
                // Lengths are kept multiplied by l2 to put off the square roots, and il2 undoes it
                // at the end. The three returns are the cap at `b`, the cap at `a` and the slanted
                // side. With a = (0, 0), b = (10, 0) and radii 5 and 2, the point (15, 0) takes
                // the first: 500 / 100 - 2 = 3.
                const Vec2 xv = pa * l2 - ba * y;
                const float x2 = Dot(xv, xv);
                const float y2 = y * y * l2;
                const float z2 = z * z * l2;
                const float k = (rr >= 0.0f ? 1.0f : -1.0f) * rr * rr * x2;
                if ((z >= 0.0f ? 1.0f : -1.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
                if ((y >= 0.0f ? 1.0f : -1.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
                return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
            },
            bounds};
}

// Neighbouring capsules share an end circle, so joints come out round. No points at all give an
// empty union, which covers nothing.
Shape Polyline(const std::vector<Vec2>& points, float r) {
    std::vector<Shape> parts;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        parts.push_back(Capsule(points[i], points[i + 1], r));
    if (points.size() == 1) parts.push_back(Circle(points[0], r));
    return Union(std::move(parts));
}

Shape Polygon(std::vector<Vec2> points) {
    // Has to run before the points are moved away on the next line. At least one point is needed.
    const Box bounds = BoundsOf(points);
    auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return {[pts](Vec2 p) {
                const std::vector<Vec2>& v = *pts;
                const std::size_t n = v.size();
                float d = Dot(p - v[0], p - v[0]);
                float sign = 1.0f;
                // j starts at the last point, so the outline closes itself and the first point
                // need not be repeated.
                for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const Vec2 e = v[j] - v[i];
                    const Vec2 w = p - v[i];
                    const float ee = Dot(e, e);
                    const float t = ee > 0.0f ? Clamp01(Dot(w, e) / ee) : 0.0f;
                    const Vec2 q = w - e * t;
                    d = std::min(d, Dot(q, q));
                    // Each edge that a sideways ray from p crosses flips the sign, so winding
                    // direction doesn't matter and doubly covered areas count as outside. One test
                    // includes its end and the other doesn't, so a vertex shared by two edges
                    // isn't counted twice.
                    const bool c1 = p.Y >= v[i].Y;
                    const bool c2 = p.Y < v[j].Y;
                    const bool c3 = e.X * w.Y > e.Y * w.X;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(d);
            },
            bounds};
}

Shape EggShape(Vec2 centre, float halfW, float halfH, float taper) {
    std::vector<Vec2> pts;
    constexpr int kSteps = 120;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / kSteps;
        const float y = -std::cos(t);  // -1 at the top
        // The top half is drawn in, the bottom let out: a hen's egg profile.
        const float width = halfW * (1.0f + taper * 0.5f * y);
        pts.push_back({centre.X + std::sin(t) * width, centre.Y + y * halfH});
    }
    return Polygon(std::move(pts));
}

Shape Star(Vec2 centre, float outer, float inner, int points, float turnDegrees) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate in steps of 180 / points degrees, starting with a tip
        // straight up when there is no turn.
        const float angle = -90.0f + turnDegrees + 180.0f * static_cast<float>(i) / points;
        pts.push_back(centre + Polar(angle, (i % 2 == 0) ? outer : inner));
    }
    return Polygon(std::move(pts));
}

Shape Heart(Vec2 centre, float size) {
    std::vector<Vec2> pts;
    constexpr int kSteps = 96;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / kSteps;
        const float s = std::sin(t);
        const float x = 16.0f * s * s * s;
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve's x spans -16 to 16, so `size` is the half width. Its y runs from -17 to about
        // 12, and adding 2.5 centres that; the minus turns it upright, as y grows downwards here.
        pts.push_back({centre.X + x * size / 16.0f, centre.Y - (y + 2.5f) * size / 16.0f});
    }
    return Polygon(std::move(pts));
}

Shape Arc(Vec2 centre, float radius, float fromDeg, float toDeg, float halfWidth) {
    return Polyline(ArcPoints(centre, radius, radius, fromDeg, toDeg, 48), halfWidth);
}

Shape Union(std::vector<Shape> parts) {
    if (parts.size() == 1) return parts[0];
    Box bounds = parts.empty() ? Box{} : parts[0].Bounds;
    for (const Shape& s : parts)
        bounds = bounds.United(s.Bounds);
    auto shared = std::make_shared<const std::vector<Shape>>(std::move(parts));
    return {[shared](Vec2 p) {
                float best = std::numeric_limits<float>::max();
                for (const Shape& s : *shared) {
                    // A part's distance is at least the distance to its box, so parts
                    // whose box is farther than the best so far cannot change it.
                    const float toBox = BoxDistance(s.Bounds, p);
                    // Inside a box the distance is 0, and without the first test a negative best
                    // would skip the part although it may be deeper there.
                    if (toBox > 0.0f && toBox >= best) continue;
                    best = std::min(best, s.Distance(p));
                }
                return best;
            },
            bounds};
}

// A point is inside only when both distances are negative, so the larger one decides. Subtract
// does the same with the second shape turned inside out.
Shape Intersect(const Shape& a, const Shape& b) {
    return {[a, b](Vec2 p) { return std::max(a.Distance(p), b.Distance(p)); },
            a.Bounds.Intersected(b.Bounds)};
}

Shape Subtract(const Shape& a, const Shape& b) {
    return {[a, b](Vec2 p) { return std::max(a.Distance(p), -b.Distance(p)); }, a.Bounds};
}

// A negative `by` shrinks the shape. The box then stays as it was, larger than needed but still
// enclosing.
Shape Grown(const Shape& s, float by) {
    return {[s, by](Vec2 p) { return s.Distance(p) - by; }, s.Bounds.Grown(std::max(by, 0.0f))};
}

// The band reaches `halfWidth` to both sides of the outline, so it is twice that wide.
Shape Outline(const Shape& s, float halfWidth) {
    return {[s, halfWidth](Vec2 p) { return std::abs(s.Distance(p)) - halfWidth; },
            s.Bounds.Grown(halfWidth)};
}

// The point is taken back into the shape's own space and the distance scaled up again. At scale 2
// a circle of radius 10 seen from 30 away gives (15 - 10) * 2 = 10. Under uneven scaling the
// smallest stretch keeps the distance from being overstated. The transform has to be invertible.
Shape Transformed(const Shape& s, const Affine& m) {
    const Affine inv = m.Inverse();
    const float stretch = m.MinStretch();
    return {[s, inv, stretch](Vec2 p) { return s.Distance(inv.Apply(p)) * stretch; }, m.Apply(s.Bounds)};
}

// p0 is not added, so curves can be chained without doubled points; the caller puts the starting
// point in first.
void AppendCubic(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps) {
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float u = 1.0f - t;
        out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
}

// Both ends are included, so 48 steps give 49 points. Angles turn clockwise on screen: 200 to 340
// passes 270, the top, and makes an arch.
std::vector<Vec2> ArcPoints(Vec2 centre, float rx, float ry, float fromDeg, float toDeg, int steps) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        const float a = Radians(Lerp(fromDeg, toDeg, static_cast<float>(i) / steps));
        pts.push_back({centre.X + std::cos(a) * rx, centre.Y + std::sin(a) * ry});
    }
    return pts;
}

}  // namespace Tovarin::Nestfall::AssetGen
