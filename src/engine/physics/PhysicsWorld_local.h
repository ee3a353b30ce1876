#pragma once
// Inside the physics wrapper. Box2D types appear here and in the physics .cpp files
// only; no public header includes this file.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PairIndex_local.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Context.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Engine::PhysicsDetail {

class WorldState;
struct ColliderLink;

/// What of a Rigidbody2D's settings its body was last given (see SettingsOf): a
/// snapshot to notice changes by, so it has no defaults of its own to drift from
/// the component's.
struct BodySettings {
    BodyType Type;
    float Mass;
    float GravityScale;
    float LinearDamping;
    float AngularDamping;
    bool FixedRotation;
    bool operator==(const BodySettings&) const = default;
};

/// One Box2D body: a Rigidbody2D's, or the static body of one collider without one.
struct BodyLink {
    WorldState* World = nullptr;
    b2Body* Body = nullptr;
    Rigidbody2D* Rigidbody = nullptr;  // nullptr: the static body of a lone collider
    GameObject* Object = nullptr;      // the body follows this object's transform
    std::vector<ColliderLink*> Colliders;
    BodySettings Applied{};
    bool MassDirty = true;
    // The Box2D body is enabled (in the simulation); a body of a Rigidbody2D that is
    // is also on WorldState::simulating_.
    bool Simulating = true;
    // Out of the simulation with its object inactive (a pooled object): Sync passes it
    // by, as its place was taken when it went (see RefreshBody).
    bool Parked = false;
    // WorldState::Resting's reading of the Box2D body and the transform, as of a sync.
    unsigned RestSync = 0;
    bool AsleepUnmoved = false;
    std::uint64_t Seq = 0;       // creation order
    unsigned SyncedVersion = 0;  // transform version physics last read or wrote
    b2Vec2 WrittenPosition{0.0f, 0.0f};
    float WrittenAngle = 0.0f;
    // The pose before the last step, for drawing between the last two steps.
    b2Vec2 PreviousPosition{0.0f, 0.0f};
    float PreviousAngle = 0.0f;
    bool PreviousValid = false;
};

/// What the plan of a circle or box on its body's own object is made of: the plan
/// stays the same while these do, so a step need not plan it again.
struct PlanInputs {
    bool Trigger = false;
    float Friction = 0.0f;
    float Bounciness = 0.0f;
    Vector2 Offset{};
    Vector2 Size{};  // a box's size, or a circle's radius and 0
    Vector3 Scale{};
    bool operator==(const PlanInputs&) const = default;
};

/// The fixtures of one collider (a polygon or an edge may need several).
struct ColliderLink {
    WorldState* World = nullptr;
    Collider2D* Collider = nullptr;
    GameObject* Object = nullptr;  // the collider's own, which never changes
    std::uint64_t Id = 0;
    bool Enabled = false;  // between OnEnable and OnDisable
    BodyLink* Owner = nullptr;
    // The owner's object when the owner is a Rigidbody2D's body, else nullptr: who
    // besides the collider's own object hears its contacts, without a look at the body.
    GameObject* BodyObject = nullptr;
    std::vector<b2Fixture*> Fixtures;
    std::vector<float> Plan;                       // what the fixtures were built from (see Shapes.cpp)
    Engine::PhysicsDetail::PlanInputs PlanInputs;  // meaningful while planInputsValid
    bool PlanInputsValid = false;
    bool Warned = false;
    // WorldState::Live, as of an activation epoch and a count of world changes.
    unsigned LiveEpoch = 0;
    unsigned LiveChanges = 0;
    bool LiveKnown = false;
    bool Live = false;
};

struct Pair {
    Pair() = default;
    // Made for every touching contact after every step: set member by member rather
    // than the whole pair cleared first.
    explicit Pair(const PairKey& key) : Key(key) {}

    PairKey Key;
    Ref<Collider2D> a;  // fixture A of the first touching contact seen
    Ref<Collider2D> b;
    // The contact points, read from `contact` when first asked for (see SettlePoints).
    b2Contact* Contact = nullptr;  // the first touching contact seen
    mutable bool PointsKnown = true;
    mutable int PointCount = 0;
    mutable b2Vec2 Points[2]{};
    mutable b2Vec2 Normal{0.0f, 0.0f};  // from a towards b
    bool Broken = false;                // ended outside a step (a body left the simulation)
    bool Carried = false;               // still touching in the next step (its handles moved on)
    // Whether each side hears the pair's stays (Component::WantsCollisionStays), as
    // asked at that collision-hearer epoch; 0: not asked yet.
    unsigned StaysAskedAt = 0;
    bool StaysToA = true;
    bool StaysToB = true;
    // Who hears of the exit: a side that left the simulation does not, even if it is
    // back by the time the exit is sent.
    bool ExitToA = true;
    bool ExitToB = true;
};

class ContactListener final : public b2ContactListener {
public:
    explicit ContactListener(WorldState& state) : state_(state) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    WorldState& state_;
};

class WorldState {
public:
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    b2World& World() { return world_; }

    /// Moves moving bodies' objects to `alpha` of the way from their pose before the
    /// last step to their pose after it (0 to 1), for drawing; Restore puts them back.
    void Interpolate(float alpha);
    void Restore();
    /// The context whose activation epoch liveness checks may be cached against.
    void BindContext(const Context& context) { context_ = &context; }

    // Component hooks.
    void EnableBody(Rigidbody2D& rigidbody);
    /// Enables the body when its component is live and simulated, disables it otherwise.
    void RefreshBody(Rigidbody2D& rigidbody);
    void ReleaseBody(Rigidbody2D& rigidbody);
    void EnableCollider(Collider2D& collider);
    void DisableCollider(Collider2D& collider);
    void ReleaseCollider(Collider2D& collider);
    static Rigidbody2D* FindOwner(const Collider2D& collider);
    static b2Body* BodyOf(const Rigidbody2D& rigidbody) {
        return rigidbody.link_ != nullptr ? rigidbody.link_->Body : nullptr;
    }
    static BodyLink* OwnerOf(const Collider2D& collider) {
        return collider.link_ != nullptr ? collider.link_->Owner : nullptr;
    }
    static const ColliderLink* ColliderLinkOf(const Collider2D& collider) { return collider.link_; }

    /// Brings bodies and shapes up to date with the game objects.
    void Sync();
    /// Applies one body's changed settings and mass now (before an impulse).
    void PrepareBody(Rigidbody2D& rigidbody);
    /// Sync, one Box2D step, write-back and the callbacks.
    void Step(float seconds, int velocityIterations, int positionIterations);
    Collider2D* OverlapPoint(b2Vec2 point);
    /// Forgets contacts waiting for delivery (shutdown).
    void DropEvents();
    /// A handler asked for the points of its collision.
    void FillCollision(const Collision2D& collision) const;

    // From the contact listener.
    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);

private:
    enum class Callback { Enter, Stay, Exit };

    // Whether a pair's calls are still due. A check that passed holds until something
    // could have switched a side off: the context's activation epoch or this world's
    // count of changes moves.
    struct Due {
        const Engine::Context* Context = nullptr;  // set by a check that passed
        unsigned Epoch = 0;
        unsigned Changes = 0;
        bool Holds(unsigned changesNow) const {
            return Context != nullptr && Context->ActivationEpoch() == Epoch && Changes == changesNow;
        }
    };

    BodyLink* EnsureBody(Rigidbody2D& rigidbody);
    BodyLink* CreateStaticBody(ColliderLink& link);
    void DestroyBodyLink(BodyLink* link);
    void Attach(ColliderLink& link, Rigidbody2D* rigidbody);
    void Detach(ColliderLink& link);
    void CreateFixtures(ColliderLink& link);
    void ApplySettings(BodyLink& link);
    bool Resting(BodyLink& link) const;
    static void ApplyMass(BodyLink& link);
    void SyncTransform(BodyLink& link);
    void WriteBack();
    void CollectPairs();
    static void ReadPoints(const Pair& pair);
    void SettlePoints();
    void IndexTouching();
    static void IndexPairs(const std::vector<Pair>& pairs, PairIndex& index);
    void Deliver();
    Pair MakePair(b2Contact* contact) const;
    bool Live(const Collider2D* collider) const;
    bool PairLive(const Pair& pair) const;
    bool StillDue(const Pair& pair, bool receiverIsA, bool exiting, Due& due) const {
        return due.Holds(changes_) || CheckDue(pair, receiverIsA, exiting, due);
    }
    bool CheckDue(const Pair& pair, bool receiverIsA, bool exiting, Due& due) const;
    void SendCollision(const Pair& pair, bool receiverIsA, Callback callback, bool exiting, Due& due);
    void SendTrigger(const Pair& pair, bool receiverIsA, Callback callback, bool exiting, Due& due);
    void DeliverCollision(const Pair& pair, Callback callback);
    void DeliverStay(Pair& pair);
    void DeliverStays();
    static bool WantsStays(const Pair& pair, bool receiverIsA);
    void DeliverTrigger(const Pair& pair, Callback callback);
    void DeliverExit(const Pair& pair);

    // Shapes.cpp: the plan is the shape of a collider in its body's frame, as a flat
    // list of numbers, so a change of any setting or scale shows as a different plan.
    static void PlanShapes(const Collider2D& collider, const Transform& bodyTransform,
                           std::vector<float>& plan);
    /// The inputs of the plan of a circle or box on its body's own object; false for
    /// other colliders, which are planned afresh before every step.
    static bool TakePlanInputs(const Collider2D& collider, const Transform& bodyTransform,
                               PlanInputs& inputs);
    /// Plans the collider's shapes into its link, noting what the plan came from.
    static void Plan(ColliderLink& link, const Transform& bodyTransform);
    static bool AuthoredShapeIsDegenerate(const Collider2D& collider);

    ContactListener listener_{*this};
    b2World world_{b2Vec2(0.0f, -9.81f)};
    std::vector<std::unique_ptr<BodyLink>> bodies_;  // creation order
    // The Rigidbody2D bodies in the simulation and the enabled colliders, in creation
    // order: what the per-step loops walk, so that pooled objects cost them nothing.
    std::vector<BodyLink*> simulating_;
    std::vector<ColliderLink*> enabledColliders_;
    std::uint64_t nextBodySeq_ = 1;
    void SetSimulating(BodyLink& link, bool on);
    struct Moved {
        BodyLink* Link{};
        Vector3 LocalPosition;
        float LocalRotation{};
    };
    std::vector<Moved> interpolated_;                       // objects Interpolate moved, to put back
    std::vector<std::unique_ptr<ColliderLink>> colliders_;  // creation order
    std::uint64_t nextColliderId_ = 1;
    std::vector<float> scratchPlan_;

    unsigned syncs_ = 0;       // Sync calls so far
    bool stepping_ = false;    // inside b2World::Step
    bool rebuilding_ = false;  // replacing a collider's fixtures with new ones
    // Bumped by whatever can end a contact or take a collider out of the simulation
    // without moving the context's activation epoch: contacts ended outside a step,
    // fixtures made or rebuilt, bodies switched on or off. Liveness cached as of an
    // epoch and this count stays true while neither moves.
    unsigned changes_ = 0;
    const Context* context_ = nullptr;  // for the activation epoch; null: nothing cached

    // Touching pairs as of the last step, with an index by key made when first needed
    // (a contact ended outside a step, or a pair not where the list order expects it).
    std::vector<Pair> touching_;
    // Contacts that began or stopped touching since the pairs were last collected
    // (Box2D reports every such change); none: the pairs stand as they are.
    unsigned touchEvents_ = 1;
    bool pointsPending_ = false;  // some of touching_ have points still to be read
    PairIndex touchingIndex_;
    bool touchingIndexed_ = true;
    // The collision pairs of touching_ that hear their stays, as asked at hearer epoch
    // staysEpoch_; 0: to be found on the next walk of every pair.
    std::vector<std::size_t> stayPairs_;
    unsigned staysEpoch_ = 0;
    std::vector<Pair> current_;
    PairIndex currentIndex_;
    PairIndex repeatIndex_;            // pairs with several fixtures on a side, seen this step
    std::vector<std::size_t> enters_;  // indices into touching_ after a step
    std::vector<Pair> exits_;          // pairs that stopped touching in the step
    std::vector<Pair> begun_;          // contacts begun during the step
    std::vector<Pair> brief_;          // began and ended within one step
    PairIndex briefIndex_;
    std::vector<Pair> carriedExits_;  // ended between steps, sent after the next one
};

}  // namespace Engine::PhysicsDetail
