#pragma once
// A 2D physics body on a game object. Colliders on the same object or on its
// descendants (down to the next Rigidbody2D) are its shapes. The body follows the
// object: game code that moves the transform moves the body before the next
// physics step, and after each step a moving body writes its world position and
// rotation back to the transform.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace PhysicsDetail {
class WorldState;
struct BodyLink;
}  // namespace PhysicsDetail

enum class BodyType {
    Dynamic,    // moved by forces, gravity and contacts
    Kinematic,  // moved by its velocity only; pushes dynamic bodies
    Static,     // never moves on its own
};

class Rigidbody2D final : public Component {
public:
    // Settings. Set them before the object wakes (a template recipe) or at any time:
    // changes are picked up before the next physics step. A body asleep at rest takes
    // them (and its colliders' changes) when it wakes or is moved: wake it (WakeUp) to
    // have them hold at once.
    BodyType Type = BodyType::Dynamic;
    /// Kilograms. The colliders' density is chosen so the body weighs exactly this;
    /// values of 0 or less count as 1.
    float Mass = 1.0f;
    float GravityScale = 1.0f;
    /// Slows the linear velocity down over time (per second); 0 means none.
    float LinearDamping = 0.0f;
    float AngularDamping = 0.05f;
    /// The body never rotates.
    bool FixedRotation = false;

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// The simulation switch. A body that is not simulated takes part in no contact,
    /// gets no physics callbacks and does not move; moving its transform still moves
    /// it. Its velocity is kept for when it is switched back on.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    /// World units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// A force (newtons) at the centre of mass, applied over the next step; wakes the body.
    void AddForce(Vector2 force);
    /// A change of momentum (newton seconds) at the centre of mass, applied at once.
    void AddImpulse(Vector2 impulse);

    /// False once the body has rested long enough for the world to stop moving it.
    bool IsAwake() const;
    void WakeUp();

    /// Where the physics body is now (world units and degrees); the transform's values
    /// when there is no body yet or its object is inactive.
    Vector2 Position() const;
    float Rotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsDetail::WorldState;

    PhysicsDetail::BodyLink* link_ = nullptr;
    bool simulated_ = true;
    bool live_ = false;  // between OnEnable and OnDisable
    // Kept while there is no body, handed over when it is made.
    Vector2 velocity_{};
    float angularVelocity_ = 0.0f;
};

}  // namespace Engine
