#pragma once
// The shapes of 2D physics. A collider belongs to the nearest Rigidbody2D on its
// object or an ancestor; with none, it is a fixed (static) shape of the world.
// Sizes are in the object's local units and scale with the object's world scale
// (a circle's radius with the larger of |x| and |y|). Settings are plain fields:
// set them in a template recipe or at any time; a change (or a change of scale)
// rebuilds the shape before the next physics step (on a body asleep at rest, once it
// wakes or is moved).
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody2D;

namespace PhysicsDetail {
class WorldState;
struct ColliderLink;
}  // namespace PhysicsDetail

class Collider2D : public Component {
public:
    /// Centre of the shape in the object's local space.
    Vector2 Offset{};
    /// 0 slides freely; 1 and more grips.
    float Friction = 0.4f;
    /// Restitution: 0 does not bounce, 1 bounces back at full speed.
    float Bounciness = 0.0f;
    /// A trigger (sensor) detects overlaps and pushes nothing: it raises the
    /// OnTrigger callbacks instead of the OnCollision ones.
    bool Trigger = false;

    ~Collider2D() override;

    bool IsTrigger() const { return Trigger; }
    /// The body this collider is a shape of; nullptr for a static shape without one.
    Rigidbody2D* AttachedRigidbody() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    enum class ShapeKind { Circle, Box, Polygon, Edge };
    explicit Collider2D(ShapeKind kind) : kind_(kind) {}

private:
    friend class PhysicsDetail::WorldState;

    ShapeKind kind_;
    PhysicsDetail::ColliderLink* link_ = nullptr;
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(ShapeKind::Circle) {}
    float Radius = 0.5f;
};

/// An axis-aligned box in the object's local space (it turns with the object).
class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(ShapeKind::Box) {}
    Vector2 Size{1.0f, 1.0f};
};

/// A convex outline; the convex hull of the points is used, split into pieces when
/// it has more corners than one physics polygon holds. Fewer than three distinct,
/// non-collinear points make no shape (with a warning).
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() : Collider2D(ShapeKind::Polygon) {}
    std::vector<Vector2> Points;
};

/// An open line through the points, solid from both sides. Points closer together
/// than the physics tolerance (5 mm) are merged.
class EdgeCollider2D final : public Collider2D {
public:
    EdgeCollider2D() : Collider2D(ShapeKind::Edge) {}
    std::vector<Vector2> Points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace Engine
