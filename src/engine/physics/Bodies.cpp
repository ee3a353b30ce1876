// The world's bodies and fixtures: made, rebuilt and destroyed as components come
// and go, and kept in step with the game objects' transforms.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld_local.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::PhysicsDetail {
namespace {

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Box2D asserts (and aborts) on a negative or non-finite damping or gravity scale:
// such settings act as none.
float Damping(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

BodySettings SettingsOf(const Rigidbody2D& rb) {
    return BodySettings{rb.Type,
                        std::isfinite(rb.Mass) ? rb.Mass : 1.0f,
                        Finite(rb.GravityScale),
                        Damping(rb.LinearDamping),
                        Damping(rb.AngularDamping),
                        rb.FixedRotation};
}

// Puts `item` into a list kept in creation order (by `key`), or takes it out.
template <typename T, typename Key>
void Place(std::vector<T*>& list, T* item, bool in, Key key) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [&key](const T* x, const T* y) { return key(*x) < key(*y); });
    const bool there = at != list.end() && *at == item;
    if (in && !there) list.insert(at, item);
    if (!in && there) list.erase(at);
}

std::uint64_t SeqOf(const BodyLink& link) { return link.Seq; }
std::uint64_t IdOf(const ColliderLink& link) { return link.Id; }

template <typename T>
void EraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [item](const std::unique_ptr<T>& p) { return p.get() == item; }),
               list.end());
}

}  // namespace

WorldState::WorldState() { world_.SetContactListener(&listener_); }

WorldState::~WorldState() {
    // The components may outlive the world (a replaced frame system): cut them loose.
    for (auto& body : bodies_) {
        if (body->Rigidbody != nullptr) body->Rigidbody->link_ = nullptr;
    }
    for (auto& collider : colliders_)
        collider->Collider->link_ = nullptr;
}

Rigidbody2D* WorldState::FindOwner(const Collider2D& collider) {
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* rb = t->GetGameObject().GetComponent<Rigidbody2D>()) return rb;
    }
    return nullptr;
}

// ----------------------------------------------------------------- bodies

BodyLink* WorldState::EnsureBody(Rigidbody2D& rb) {
    if (rb.link_ != nullptr) return rb.link_;
    auto link = std::make_unique<BodyLink>();
    link->World = this;
    link->Rigidbody = &rb;
    link->Object = &rb.GetGameObject();
    link->Seq = nextBodySeq_++;
    link->Applied = SettingsOf(rb);

    const Transform& t = rb.GetTransform();
    const Vector3 p = t.Position();
    b2BodyDef def;
    def.type = ToB2(rb.Type);
    def.position.Set(p.x, p.y);
    def.angle = t.Rotation() * kDegToRad;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.linearDamping = link->Applied.LinearDamping;
    def.angularDamping = link->Applied.AngularDamping;
    def.gravityScale = link->Applied.GravityScale;
    def.fixedRotation = rb.FixedRotation;
    def.enabled = rb.live_ && rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(link.get());
    link->Body = world_.CreateBody(&def);
    link->SyncedVersion = t.Version();
    link->WrittenPosition = link->Body->GetPosition();
    link->WrittenAngle = link->Body->GetAngle();

    rb.link_ = link.get();
    bodies_.push_back(std::move(link));
    SetSimulating(*rb.link_, def.enabled);
    return rb.link_;
}

void WorldState::EnableBody(Rigidbody2D& rb) {
    EnsureBody(rb);
    RefreshBody(rb);
}

void WorldState::RefreshBody(Rigidbody2D& rb) {
    if (rb.link_ == nullptr) return;
    ++changes_;
    BodyLink& link = *rb.link_;
    // Disabling destroys the body's contacts at once; EndContact records the exits.
    SetSimulating(link, rb.live_ && rb.simulated_);
    link.Body->SetEnabled(link.Simulating);
    // The body of an object going inactive takes the object's place now, after it has
    // left the simulation, as the next sync would have; syncs pass it by from then on,
    // since game code moves an inactive pooled object only as it takes it out again.
    link.Parked = !rb.live_;
    if (link.Parked) SyncTransform(link);
}

void WorldState::ReleaseBody(Rigidbody2D& rb) {
    BodyLink* link = rb.link_;
    if (link == nullptr) return;
    ++changes_;
    const b2Vec2 v = link->Body->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = link->Body->GetAngularVelocity() / kDegToRad;
    // Its colliders lose their fixtures with the body and find a new owner next sync.
    for (ColliderLink* c : link->Colliders) {
        c->Fixtures.clear();
        c->Owner = nullptr;
        c->BodyObject = nullptr;
    }
    link->Colliders.clear();
    DestroyBodyLink(link);
    rb.link_ = nullptr;
}

BodyLink* WorldState::CreateStaticBody(ColliderLink& collider) {
    auto link = std::make_unique<BodyLink>();
    link->World = this;
    link->Object = &collider.Collider->GetGameObject();
    link->Seq = nextBodySeq_++;
    const Transform& t = link->Object->GetTransform();
    const Vector3 p = t.Position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = t.Rotation() * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(link.get());
    link->Body = world_.CreateBody(&def);
    link->SyncedVersion = t.Version();
    link->WrittenPosition = link->Body->GetPosition();
    link->WrittenAngle = link->Body->GetAngle();
    BodyLink* raw = link.get();
    bodies_.push_back(std::move(link));
    return raw;
}

void WorldState::SetSimulating(BodyLink& link, bool on) {
    // A body that comes back is drawn where it is until it has stepped once.
    if (on && !link.Simulating) link.PreviousValid = false;
    link.Simulating = on;
    if (link.Rigidbody != nullptr) Place(simulating_, &link, on, SeqOf);
}

void WorldState::DestroyBodyLink(BodyLink* link) {
    Place(simulating_, link, false, SeqOf);
    world_.DestroyBody(link->Body);
    EraseOwned(bodies_, link);
}

// ----------------------------------------------------------------- colliders

void WorldState::EnableCollider(Collider2D& collider) {
    ColliderLink* link = collider.link_;
    if (link == nullptr) {
        auto owned = std::make_unique<ColliderLink>();
        owned->World = this;
        owned->Collider = &collider;
        owned->Object = &collider.GetGameObject();
        owned->Id = nextColliderId_++;
        link = owned.get();
        collider.link_ = link;
        colliders_.push_back(std::move(owned));
    }
    link->Enabled = true;
    Place(enabledColliders_, link, true, IdOf);
    if (link->Owner == nullptr) Attach(*link, FindOwner(collider));
}

void WorldState::DisableCollider(Collider2D& collider) {
    ColliderLink* link = collider.link_;
    if (link == nullptr) return;
    link->Enabled = false;
    Place(enabledColliders_, link, false, IdOf);
    Detach(*link);
}

void WorldState::ReleaseCollider(Collider2D& collider) {
    ColliderLink* link = collider.link_;
    if (link == nullptr) return;
    ++changes_;
    Detach(*link);
    Place(enabledColliders_, link, false, IdOf);
    collider.link_ = nullptr;
    EraseOwned(colliders_, link);
}

void WorldState::Attach(ColliderLink& link, Rigidbody2D* rb) {
    ++changes_;
    BodyLink* owner = rb != nullptr ? EnsureBody(*rb) : CreateStaticBody(link);
    link.Owner = owner;
    link.BodyObject = owner->Rigidbody != nullptr ? owner->Object : nullptr;
    owner->Colliders.push_back(&link);
    Plan(link, owner->Object->GetTransform());
    CreateFixtures(link);
    owner->MassDirty = true;
}

void WorldState::Detach(ColliderLink& link) {
    BodyLink* owner = link.Owner;
    if (owner == nullptr) return;
    ++changes_;
    for (b2Fixture* f : link.Fixtures)
        owner->Body->DestroyFixture(f);
    link.Fixtures.clear();
    link.Owner = nullptr;
    link.BodyObject = nullptr;
    auto& list = owner->Colliders;
    list.erase(std::remove(list.begin(), list.end(), &link), list.end());
    if (owner->Rigidbody == nullptr) {
        DestroyBodyLink(owner);
    } else {
        owner->MassDirty = true;
    }
}

// ----------------------------------------------------------------- sync

void WorldState::ApplySettings(BodyLink& link) {
    const BodySettings want = SettingsOf(*link.Rigidbody);
    if (want == link.Applied) return;
    b2Body* body = link.Body;
    if (want.Type != link.Applied.Type) body->SetType(ToB2(want.Type));
    body->SetGravityScale(want.GravityScale);
    body->SetLinearDamping(want.LinearDamping);
    body->SetAngularDamping(want.AngularDamping);
    body->SetFixedRotation(want.FixedRotation);
    link.Applied = want;
    link.MassDirty = true;
}

void WorldState::ApplyMass(BodyLink& link) {
    link.MassDirty = false;
    b2Body* body = link.Body;
    if (link.Rigidbody == nullptr || body->GetType() != b2_dynamicBody) {
        body->ResetMassData();
        return;
    }
    const float given = link.Rigidbody->Mass;
    const float mass = std::isfinite(given) && given > 0.0f ? given : 1.0f;
    float unitMass = 0.0f;  // the mass the solid shapes would have at density 1
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        unitMass += md.mass;
    }
    const float density = unitMass > 0.0f ? mass / unitMass : 0.0f;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        f->SetDensity(f->IsSensor() ? 0.0f : density);
    }
    body->ResetMassData();
    if (unitMass <= 0.0f) {
        // Only lines or triggers: the mass sits at the origin and the body cannot turn.
        b2MassData md;
        md.mass = mass;
        md.center.SetZero();
        md.I = 0.0f;
        body->SetMassData(&md);
    }
}

void WorldState::PrepareBody(Rigidbody2D& rb) {
    if (rb.link_ == nullptr) return;
    ApplySettings(*rb.link_);
    if (rb.link_->MassDirty) ApplyMass(*rb.link_);
}

void WorldState::SyncTransform(BodyLink& link) {
    const Transform& t = link.Object->GetTransform();
    const unsigned version = t.Version();
    if (version == link.SyncedVersion) return;
    // Game code moved the object (or an ancestor): the body jumps there.
    const Vector3 p = t.Position();
    b2Body* body = link.Body;
    body->SetTransform(b2Vec2(p.x, p.y), t.Rotation() * kDegToRad);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    link.SyncedVersion = version;
    link.WrittenPosition = body->GetPosition();
    link.WrittenAngle = body->GetAngle();
}

// A body of a Rigidbody2D asleep in the simulation that nothing has moved since the
// last sync: its settings and the shapes on its own object are taken when it wakes.
// Nothing in a sync wakes or moves it before its own turn, so the reading holds for
// the whole sync.
bool WorldState::Resting(BodyLink& link) const {
    if (link.Rigidbody == nullptr || !link.Simulating || link.MassDirty) return false;
    if (link.RestSync != syncs_) {
        const b2Body* body = link.Body;
        link.RestSync = syncs_;
        link.AsleepUnmoved = !body->IsAwake() && body->GetType() != b2_staticBody &&
                             link.Object->GetTransform().Version() == link.SyncedVersion;
    }
    return link.AsleepUnmoved;
}

void WorldState::Sync() {
    ++syncs_;
    SettlePoints();  // a handler's query: bodies may move and shapes change below
    for (std::size_t i = 0; i < enabledColliders_.size(); ++i) {
        ColliderLink& link = *enabledColliders_[i];
        Collider2D& collider = *link.Collider;
        // A collider on its body's own object keeps that owner; others look again,
        // since a body may have been added, removed or the object re-parented.
        BodyLink* owner = link.Owner;
        const bool ownObject = link.BodyObject != nullptr && link.BodyObject == link.Object;
        if (ownObject && Resting(*owner)) continue;
        if (!ownObject) {
            Rigidbody2D* want = FindOwner(collider);
            const bool same = owner != nullptr && owner->Rigidbody == want;
            if (!same) {
                Detach(link);
                Attach(link, want);
                continue;
            }
        }
        // Most colliders change nothing from one step to the next: when what the plan
        // is made of is as it was, so is the plan.
        const Transform& bodyTransform = ownObject ? collider.GetTransform() : owner->Object->GetTransform();
        PlanInputs inputs;
        const bool known = TakePlanInputs(collider, bodyTransform, inputs);
        if (known && link.PlanInputsValid && inputs == link.PlanInputs) continue;
        link.PlanInputs = inputs;
        link.PlanInputsValid = known;
        PlanShapes(collider, bodyTransform, scratchPlan_);
        if (scratchPlan_ != link.Plan) {
            // Same collider, new shape: contacts that still touch carry on as one.
            ++changes_;
            rebuilding_ = true;
            for (b2Fixture* f : link.Fixtures)
                owner->Body->DestroyFixture(f);
            rebuilding_ = false;
            link.Fixtures.clear();
            link.Plan.swap(scratchPlan_);
            CreateFixtures(link);
            owner->MassDirty = true;
        }
    }
    for (auto& body : bodies_) {
        // A body out of the simulation takes its settings when it comes back: at the
        // sync before its first step, or when an impulse prepares it.
        if (body->Parked || Resting(*body)) continue;
        if (body->Simulating) {
            if (body->Rigidbody != nullptr) ApplySettings(*body);
            if (body->MassDirty) ApplyMass(*body);
        }
        SyncTransform(*body);
    }
}

void WorldState::Interpolate(float alpha) {
    interpolated_.clear();
    for (BodyLink* owned : simulating_) {
        BodyLink& link = *owned;
        if (!link.PreviousValid) continue;
        const b2Vec2 from = link.PreviousPosition;
        const b2Vec2 to = link.WrittenPosition;
        if (from == to && link.PreviousAngle == link.WrittenAngle) continue;  // at rest
        const b2Body* body = link.Body;
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Transform& t = link.Object->GetTransform();
        // Moved by the game since the step: it is drawn where the game put it.
        if (t.Version() != link.SyncedVersion) continue;
        interpolated_.push_back({&link, t.LocalPosition(), t.LocalRotation()});
        const float x = from.x + (to.x - from.x) * alpha;
        const float y = from.y + (to.y - from.y) * alpha;
        const float angle = link.PreviousAngle + (link.WrittenAngle - link.PreviousAngle) * alpha;
        t.SetPosition({x, y, t.Position().z});
        t.SetRotation(angle / kDegToRad);
    }
}

void WorldState::Restore() {
    for (const Moved& m : interpolated_) {
        Transform& t = m.Link->Object->GetTransform();
        t.SetLocalPosition(m.LocalPosition);
        t.SetLocalRotation(m.LocalRotation);
        m.Link->SyncedVersion = t.Version();
    }
    interpolated_.clear();
}

void WorldState::WriteBack() {
    for (BodyLink* link : simulating_) {
        b2Body* body = link->Body;
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        const b2Vec2 p = body->GetPosition();
        const float angle = body->GetAngle();
        const bool moved = p != link->WrittenPosition;
        const bool turned = angle != link->WrittenAngle;
        if (!moved && !turned) continue;
        Transform& t = link->Object->GetTransform();
        if (moved) t.SetPosition({p.x, p.y, t.Position().z});
        if (turned) t.SetRotation(angle / kDegToRad);
        link->WrittenPosition = p;
        link->WrittenAngle = angle;
        link->SyncedVersion = t.Version();
    }
}

}  // namespace Engine::PhysicsDetail
