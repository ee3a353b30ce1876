/*
 * Passes a component's physics calls on to its Box2D body, reached through link_, which is null
 * while there is none. The lifecycle hooks tell the WorldState when to make, switch or release
 * that body. Without a body, velocities are kept in the component's fields and forces are ignored.
 * Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld_local.h"
#include "engine/scene/GameObject.h"

namespace Engine {

using PhysicsDetail::WorldState;

Rigidbody2D::~Rigidbody2D() {
    if (link_ != nullptr) link_->World->ReleaseBody(*this);
}

void Rigidbody2D::OnEnable() {
    live_ = true;
    Physics2D(GetContext()).State().EnableBody(*this);
}

void Rigidbody2D::OnDisable() {
    // Cleared before RefreshBody, which decides by whether the component is live and simulated.
    // The link is kept, unlike in OnDestroy.
    live_ = false;
    if (link_ != nullptr) link_->World->RefreshBody(*this);
}

void Rigidbody2D::OnDestroy() {
    live_ = false;
    if (link_ != nullptr) link_->World->ReleaseBody(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    // Liveness answers are cached against this epoch, so it has to move or pending callbacks could
    // rely on a check made before the change.
    if (GameObject* obj = GameObjectOrNull()) obj->GetContext().BumpActivationEpoch();
    if (link_ != nullptr) link_->World->RefreshBody(*this);
}

Vector2 Rigidbody2D::Velocity() const {
    // The solver changes the body's velocity, so the body is asked first and the field answers
    // only when there is none.
    if (b2Body* body = WorldState::BodyOf(*this)) {
        const b2Vec2 v = body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (b2Body* body = WorldState::BodyOf(*this)) body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
    // A body turning at pi radians per second reads as 180.
    if (b2Body* body = WorldState::BodyOf(*this)) return body->GetAngularVelocity() / kDegToRad;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* body = WorldState::BodyOf(*this)) {
        body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

void Rigidbody2D::AddForce(Vector2 force) {
    // The true flag wakes a sleeping body, which would otherwise not respond to the force.
    if (b2Body* body = WorldState::BodyOf(*this)) body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
    if (b2Body* body = WorldState::BodyOf(*this)) {
        // The mass must be current before the impulse turns into a velocity.
        link_->World->PrepareBody(*this);
        // If the mass was just changed from 1 to 2, an impulse of 4 adds a velocity of 2, not 4.
        body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
    }
}

bool Rigidbody2D::IsAwake() const {
    const b2Body* body = WorldState::BodyOf(*this);
    return body != nullptr && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = WorldState::BodyOf(*this)) body->SetAwake(true);
}

// A parked body (its object inactive) is not kept where its object is: it stands
// where the object does.
Vector2 Rigidbody2D::Position() const {
    if (link_ != nullptr && !link_->Parked) {
        // Read from the body, so the result stays the simulated pose even while Interpolate has
        // the object's transform moved for drawing.
        const b2Vec2 p = link_->Body->GetPosition();
        return {p.x, p.y};
    }
    return GetTransform().Position().XY();
}

float Rigidbody2D::Rotation() const {
    if (link_ != nullptr && !link_->Parked) return link_->Body->GetAngle() / kDegToRad;
    return GetTransform().Rotation();
}

}  // namespace Engine
