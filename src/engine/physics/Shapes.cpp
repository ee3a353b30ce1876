// Collider settings to Box2D fixtures.
//
// A plan lists the shape of one collider in the frame of its body:
//   trigger, friction, bounciness, then pieces of
//   kCircle 1 cx cy r | kPolygon n x0 y0 ... | kSegment 2 x0 y0 x1 y1
// Planning runs before every step unless what the plan is made of is unchanged (see
// TakePlanInputs); the fixtures are rebuilt only when the plan changes.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld_local.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::PhysicsDetail {
namespace {

constexpr float kCircle = 0.0f;
constexpr float kPolygon = 1.0f;
constexpr float kSegment = 2.0f;
constexpr int kHeader = 3;

// Below these a shape is too small for Box2D to handle (it asserts on them).
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
constexpr float kMinRadius = 1e-4f;

Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A point of `from`'s local space in the body's frame. Only stored local values are
// used, so the result is the same every step until something really changes.
Vector2 ToBody(const Transform& from, const Transform& body, Vector2 q) {
    Vector2 p = q;
    for (const Transform* t = &from; t != nullptr && t != &body; t = t->Parent()) {
        const Vector3 s = t->LocalScale();
        p = Rotate({p.x * s.x, p.y * s.y}, t->LocalRotation()) + t->LocalPosition().XY();
    }
    const Vector3 s = body.LossyScale();
    return {p.x * s.x, p.y * s.y};
}

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float DistanceSquared(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Convex hull, counter-clockwise, without collinear or welded corners, into `out`.
// `pts` is reordered. Both keep their capacity, so a shape re-planned every step
// allocates nothing.
void HullInto(std::vector<Vector2>& pts, std::vector<Vector2>& out) {
    thread_local std::vector<Vector2> hull;
    out.clear();
    pts.erase(std::remove_if(pts.begin(), pts.end(), [](Vector2 v) { return !Finite(v); }), pts.end());
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return;
    hull.assign(pts.size() * 2, Vector2{});
    std::size_t k = 0;
    for (const Vector2& p : pts) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f)
            --k;
        hull[k++] = p;
    }
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
            --k;
        hull[k++] = pts[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    // Drop corners closer to the previous kept one than Box2D's weld distance.
    for (const Vector2& p : hull) {
        if (out.empty() || DistanceSquared(out.back(), p) > kWeld * kWeld) out.push_back(p);
    }
    while (out.size() > 1 && DistanceSquared(out.front(), out.back()) <= kWeld * kWeld) {
        out.pop_back();
    }
    if (out.size() < 3) out.clear();
}

std::vector<Vector2> Hull(std::vector<Vector2> pts) {
    std::vector<Vector2> out;
    HullInto(pts, out);
    return out;
}

float Area(const std::vector<Vector2>& poly) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i];
        const Vector2 b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice * 0.5f;
}

bool PieceIsSound(const std::vector<Vector2>& piece) {
    if (piece.size() < 3 || Area(piece) <= kMinArea) return false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        for (std::size_t j = i + 1; j < piece.size(); ++j) {
            if (DistanceSquared(piece[i], piece[j]) <= kWeld * kWeld) return false;
        }
    }
    return true;
}

void AddPiece(std::vector<float>& plan, const std::vector<Vector2>& piece) {
    plan.push_back(kPolygon);
    plan.push_back(static_cast<float>(piece.size()));
    for (const Vector2& v : piece) {
        plan.push_back(v.x);
        plan.push_back(v.y);
    }
}

// A convex hull in fans from its first corner, each within Box2D's corner limit.
void AddConvex(std::vector<float>& plan, const std::vector<Vector2>& hull) {
    if (hull.size() < 3) return;
    constexpr std::size_t kMax = b2_maxPolygonVertices;
    if (hull.size() <= kMax) {
        if (PieceIsSound(hull)) AddPiece(plan, hull);
        return;
    }
    for (std::size_t start = 1; start + 1 < hull.size(); start += kMax - 2) {
        std::vector<Vector2> piece{hull[0]};
        for (std::size_t i = start; i < hull.size() && piece.size() < kMax; ++i) {
            piece.push_back(hull[i]);
        }
        if (PieceIsSound(piece)) AddPiece(plan, piece);
    }
}

}  // namespace

void WorldState::PlanShapes(const Collider2D& collider, const Transform& bodyTransform,
                            std::vector<float>& plan) {
    plan.clear();
    plan.push_back(collider.Trigger ? 1.0f : 0.0f);
    plan.push_back(collider.Friction);
    plan.push_back(collider.Bounciness);
    const Transform& own = collider.GetTransform();
    auto map = [&](Vector2 q) { return ToBody(own, bodyTransform, collider.Offset + q); };

    switch (collider.kind_) {
        case Collider2D::ShapeKind::Circle: {
            const auto& circle = static_cast<const CircleCollider2D&>(collider);
            const Vector3 s = own.LossyScale();
            const float r = circle.Radius * std::max(std::fabs(s.x), std::fabs(s.y));
            const Vector2 c = map({0.0f, 0.0f});
            if (r >= kMinRadius && std::isfinite(r) && Finite(c)) {
                plan.insert(plan.end(), {kCircle, 1.0f, c.x, c.y, r});
            }
            break;
        }
        case Collider2D::ShapeKind::Box: {
            const auto& box = static_cast<const BoxCollider2D&>(collider);
            const float hx = box.Size.x * 0.5f;
            const float hy = box.Size.y * 0.5f;
            thread_local std::vector<Vector2> corners;
            thread_local std::vector<Vector2> hull;
            corners.assign({map({-hx, -hy}), map({hx, -hy}), map({hx, hy}), map({-hx, hy})});
            HullInto(corners, hull);
            AddConvex(plan, hull);
            break;
        }
        case Collider2D::ShapeKind::Polygon: {
            const auto& polygon = static_cast<const PolygonCollider2D&>(collider);
            std::vector<Vector2> pts;
            pts.reserve(polygon.Points.size());
            for (const Vector2& p : polygon.Points)
                pts.push_back(map(p));
            AddConvex(plan, Hull(std::move(pts)));
            break;
        }
        case Collider2D::ShapeKind::Edge: {
            const auto& edge = static_cast<const EdgeCollider2D&>(collider);
            bool havePrevious = false;
            Vector2 previous{};
            for (const Vector2& p : edge.Points) {
                const Vector2 v = map(p);
                if (!Finite(v)) continue;
                if (havePrevious && DistanceSquared(previous, v) <= kWeld * kWeld) continue;
                if (havePrevious) plan.insert(plan.end(), {kSegment, 2.0f, previous.x, previous.y, v.x, v.y});
                previous = v;
                havePrevious = true;
            }
            break;
        }
    }
}

bool WorldState::TakePlanInputs(const Collider2D& collider, const Transform& bodyTransform,
                                PlanInputs& inputs) {
    // On the body's own object the plan is a function of these alone: the offset and
    // size scaled by the body's scale, and the header.
    const Transform& own = collider.GetTransform();
    if (&own != &bodyTransform) return false;
    switch (collider.kind_) {
        case Collider2D::ShapeKind::Circle:
            inputs.Size = {static_cast<const CircleCollider2D&>(collider).Radius, 0.0f};
            break;
        case Collider2D::ShapeKind::Box:
            inputs.Size = static_cast<const BoxCollider2D&>(collider).Size;
            break;
        case Collider2D::ShapeKind::Polygon:
        case Collider2D::ShapeKind::Edge: return false;
    }
    inputs.Trigger = collider.Trigger;
    inputs.Friction = collider.Friction;
    inputs.Bounciness = collider.Bounciness;
    inputs.Offset = collider.Offset;
    inputs.Scale = own.LossyScale();
    return true;
}

void WorldState::Plan(ColliderLink& link, const Transform& bodyTransform) {
    link.PlanInputsValid = TakePlanInputs(*link.Collider, bodyTransform, link.PlanInputs);
    PlanShapes(*link.Collider, bodyTransform, link.Plan);
}

bool WorldState::AuthoredShapeIsDegenerate(const Collider2D& collider) {
    // The same shape at scale 1 and no rotation: if that makes nothing, the data is at
    // fault; if only the scaled shape is empty, the object is just scaled to nothing.
    switch (collider.kind_) {
        case Collider2D::ShapeKind::Circle:
            return !(static_cast<const CircleCollider2D&>(collider).Radius >= kMinRadius);
        case Collider2D::ShapeKind::Box: {
            const auto& box = static_cast<const BoxCollider2D&>(collider);
            return !(std::fabs(box.Size.x * box.Size.y) > kMinArea);
        }
        case Collider2D::ShapeKind::Polygon: {
            const auto hull = Hull(static_cast<const PolygonCollider2D&>(collider).Points);
            return hull.size() < 3 || Area(hull) <= kMinArea;
        }
        case Collider2D::ShapeKind::Edge: {
            const auto& pts = static_cast<const EdgeCollider2D&>(collider).Points;
            for (std::size_t i = 1; i < pts.size(); ++i) {
                if (DistanceSquared(pts[i - 1], pts[i]) > kWeld * kWeld) return false;
            }
            return true;
        }
    }
    return true;
}

void WorldState::CreateFixtures(ColliderLink& link) {
    const std::vector<float>& plan = link.Plan;
    b2FixtureDef def;
    def.isSensor = plan[0] != 0.0f;
    def.friction = plan[1];
    def.restitution = plan[2];
    def.density = 0.0f;  // ApplyMass sets it from the body's mass
    def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
    b2Body* body = link.Owner->Body;
    std::size_t i = kHeader;
    while (i + 1 < plan.size()) {
        const float kind = plan[i];
        const int count = static_cast<int>(plan[i + 1]);
        const float* v = &plan[i + 2];
        if (kind == kCircle) {
            b2CircleShape circle;
            circle.m_p.Set(v[0], v[1]);
            circle.m_radius = v[2];
            def.shape = &circle;
            link.Fixtures.push_back(body->CreateFixture(&def));
            i += 2 + 3;
        } else if (kind == kPolygon) {
            b2Vec2 corners[b2_maxPolygonVertices];
            for (int c = 0; c < count; ++c)
                corners[c].Set(v[2 * static_cast<std::size_t>(c)], v[2 * static_cast<std::size_t>(c) + 1]);
            b2PolygonShape polygon;
            polygon.Set(corners, count);
            def.shape = &polygon;
            link.Fixtures.push_back(body->CreateFixture(&def));
            i += 2 + 2 * static_cast<std::size_t>(count);
        } else {
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(v[0], v[1]), b2Vec2(v[2], v[3]));
            def.shape = &edge;
            link.Fixtures.push_back(body->CreateFixture(&def));
            i += 2 + 4;
        }
    }
    if (link.Fixtures.empty() && !link.Warned && AuthoredShapeIsDegenerate(*link.Collider)) {
        link.Warned = true;
        Log::Warning("Collider on {0} has no usable shape (too small, or too few distinct points)",
                     link.Collider->GetGameObject().Name());
    }
}

}  // namespace Engine::PhysicsDetail
