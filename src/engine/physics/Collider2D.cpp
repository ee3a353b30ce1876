/*
 * Passes a collider's enabling, disabling and release to the physics world state, the last two
 * through link_ and only while it is set.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld_local.h"
#include "engine/scene/GameObject.h"

namespace Engine {

using PhysicsDetail::WorldState;

Collider2D::~Collider2D() {
    if (link_ != nullptr) link_->World->ReleaseCollider(*this);
}

// The owner on record answers first; the FindOwner lookup runs only without one, and may give
// nullptr for a static shape.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (const PhysicsDetail::BodyLink* owner = WorldState::OwnerOf(*this)) return owner->Rigidbody;
    return WorldState::FindOwner(*this);
}

const std::string& Collider2D::Tag() const { return GetGameObject().Tag(); }

bool Collider2D::CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

void Collider2D::OnEnable() { Physics2D(GetContext()).State().EnableCollider(*this); }

void Collider2D::OnDisable() {
    if (link_ != nullptr) link_->World->DisableCollider(*this);
}

void Collider2D::OnDestroy() {
    if (link_ != nullptr) link_->World->ReleaseCollider(*this);
}

// Reached only while pair_ is set, which SendCollision does together with world_; FillCollision
// clears pair_, so the points are read once per Collision2D.
void Collision2D::Fill() const { world_->FillCollision(*this); }

GameObject& Collision2D::GetGameObject() const { return other_->GetGameObject(); }

Rigidbody2D* Collision2D::GetRigidbody() const { return other_->AttachedRigidbody(); }

}  // namespace Engine
