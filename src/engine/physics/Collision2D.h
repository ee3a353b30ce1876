#pragma once
// What a collision callback is told about the contact. A Collision2D is valid only
// during the call that receives it; keep a Ref to the collider or object instead.
#include "engine/base/Math.h"

namespace Engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

namespace PhysicsDetail {
class WorldState;
struct Pair;
}  // namespace PhysicsDetail

struct ContactPoint2D {
    /// World position of the contact.
    Vector2 Point;
    /// Unit normal pointing from the other collider towards the receiving one (the
    /// direction the receiver is pushed).
    Vector2 Normal;
};

struct Collision2D {
public:
    Collision2D() = default;
    Collision2D(const Collision2D&) = delete;
    Collision2D& operator=(const Collision2D&) = delete;

    /// The other side's collider, object and body (the body is nullptr for a static
    /// shape without a Rigidbody2D).
    Collider2D& GetCollider() const { return *other_; }
    GameObject& GetGameObject() const;
    Rigidbody2D* GetRigidbody() const;
    /// The receiving side's own collider.
    Collider2D& GetOwnCollider() const { return *own_; }

    /// Contact points of the first touching pair of shapes: 1 or 2 while touching,
    /// 0 in OnCollisionExit2D.
    int ContactCount() const {
        Resolve();
        return count_;
    }
    const ContactPoint2D& GetContact(int index) const {
        Resolve();
        return points_[index < 1 ? 0 : 1];
    }

private:
    friend class PhysicsDetail::WorldState;

    // Most handlers never look at the points, so they are worked out on first ask.
    void Resolve() const {
        if (pair_ != nullptr) Fill();
    }
    void Fill() const;

    Collider2D* other_ = nullptr;
    Collider2D* own_ = nullptr;
    mutable int count_ = 0;
    mutable ContactPoint2D points_[2]{};
    mutable const PhysicsDetail::Pair* pair_ = nullptr;  // points still to be read
    PhysicsDetail::WorldState* world_ = nullptr;
    bool receiverIsA_ = false;
};

}  // namespace Engine
