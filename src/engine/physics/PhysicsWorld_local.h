#pragma once
// Inside the physics wrapper. Box2D types appear here and in the physics .cpp files
// only; no public header includes this file.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::PhysicsDetail {

class WorldState;
struct ColliderLink;

struct BodySettings {
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool fixedRotation = false;
    bool operator==(const BodySettings&) const = default;
};

/// One Box2D body: a Rigidbody2D's, or the static body of one collider without one.
struct BodyLink {
    WorldState* world = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr: the static body of a lone collider
    GameObject* object = nullptr;      // the body follows this object's transform
    std::vector<ColliderLink*> colliders;
    BodySettings applied;
    bool massDirty = true;
    unsigned syncedVersion = 0;  // transform version physics last read or wrote
    b2Vec2 writtenPosition{0.0f, 0.0f};
    float writtenAngle = 0.0f;
};

/// The fixtures of one collider (a polygon or an edge may need several).
struct ColliderLink {
    WorldState* world = nullptr;
    Collider2D* collider = nullptr;
    std::uint64_t id = 0;
    bool enabled = false;  // between OnEnable and OnDisable
    BodyLink* owner = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::vector<float> plan;  // what the fixtures were built from (see Shapes.cpp)
    bool warned = false;
};

/// Two colliders in contact, whatever number of their fixtures touch.
struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    bool trigger = false;
    bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const noexcept {
        std::uint64_t h = k.low * 0x9E3779B97F4A7C15ull;
        h ^= k.high + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h ^ (k.trigger ? 0x5bd1e995u : 0u));
    }
};

struct Pair {
    PairKey key;
    Ref<Collider2D> a;  // fixture A of the first touching contact seen
    Ref<Collider2D> b;
    int pointCount = 0;
    b2Vec2 points[2]{};
    b2Vec2 normal{0.0f, 0.0f};  // from a towards b
    bool broken = false;        // ended outside a step (a body left the simulation)
    // Who hears of the exit: a side that left the simulation does not, even if it is
    // back by the time the exit is sent.
    bool exitToA = true;
    bool exitToB = true;
};

class ContactListener final : public b2ContactListener {
public:
    explicit ContactListener(WorldState& state) : state_(state) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    WorldState& state_;
};

// An index from a collider pair to a position in a pair list: open addressing in a
// flat table, so clearing and refilling it every step allocates nothing once it has
// grown to the size of the pile.
class PairIndex {
public:
    void clear() {
        for (Slot& s : slots_) s.state = kEmpty;
        size_ = 0;
    }
    std::size_t count(const PairKey& key) const { return Find(key) != nullptr ? 1 : 0; }
    /// The position stored for `key`, or nullptr.
    const std::size_t* find(const PairKey& key) const {
        const Slot* s = Find(key);
        return s != nullptr ? &s->value : nullptr;
    }
    void emplace(const PairKey& key, std::size_t value) {
        if ((size_ + tombs_ + 1) * 2 > slots_.size()) Grow();
        std::size_t i = Home(key);
        while (slots_[i].state == kFull) {
            if (slots_[i].key == key) return;  // first one wins, as with a map
            i = (i + 1) & (slots_.size() - 1);
        }
        if (slots_[i].state == kTomb) --tombs_;
        slots_[i] = Slot{key, value, kFull};
        ++size_;
    }
    void erase(const PairKey& key) {
        if (Slot* s = const_cast<Slot*>(Find(key))) {
            s->state = kTomb;
            --size_;
            ++tombs_;
        }
    }
    void swap(PairIndex& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(size_, other.size_);
        std::swap(tombs_, other.tombs_);
    }

private:
    enum State : unsigned char { kEmpty, kFull, kTomb };
    struct Slot {
        PairKey key;
        std::size_t value = 0;
        State state = kEmpty;
    };

    std::size_t Home(const PairKey& key) const { return PairKeyHash{}(key) & (slots_.size() - 1); }

    const Slot* Find(const PairKey& key) const {
        if (slots_.empty()) return nullptr;
        std::size_t i = Home(key);
        for (std::size_t probes = 0; probes < slots_.size(); ++probes) {
            const Slot& s = slots_[i];
            if (s.state == kEmpty) return nullptr;
            if (s.state == kFull && s.key == key) return &s;
            i = (i + 1) & (slots_.size() - 1);
        }
        return nullptr;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        size_ = 0;
        tombs_ = 0;
        for (const Slot& s : old) {
            if (s.state == kFull) emplace(s.key, s.value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t tombs_ = 0;
};

class WorldState {
public:
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    b2World& World() { return world_; }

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
        return rigidbody.link_ != nullptr ? rigidbody.link_->body : nullptr;
    }
    static BodyLink* OwnerOf(const Collider2D& collider) {
        return collider.link_ != nullptr ? collider.link_->owner : nullptr;
    }

    /// Brings bodies and shapes up to date with the game objects.
    void Sync();
    /// Applies one body's changed settings and mass now (before an impulse).
    void PrepareBody(Rigidbody2D& rigidbody);
    /// Sync, one Box2D step, write-back and the callbacks.
    void Step(float seconds, int velocityIterations, int positionIterations);
    Collider2D* OverlapPoint(b2Vec2 point);
    /// Forgets contacts waiting for delivery (shutdown).
    void DropEvents();

    // From the contact listener.
    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);

private:
    enum class Callback { Enter, Stay, Exit };

    BodyLink* EnsureBody(Rigidbody2D& rigidbody);
    BodyLink* CreateStaticBody(ColliderLink& link);
    void DestroyBodyLink(BodyLink* link);
    void Attach(ColliderLink& link, Rigidbody2D* rigidbody);
    void Detach(ColliderLink& link);
    void CreateFixtures(ColliderLink& link);
    void ApplySettings(BodyLink& link);
    static void ApplyMass(BodyLink& link);
    void SyncTransform(BodyLink& link);
    void WriteBack();
    void CollectPairs();
    void Deliver();
    Pair MakePair(b2Contact* contact) const;
    static bool Live(const Collider2D* collider);
    static bool PairLive(const Pair& pair);
    void SendCollision(const Pair& pair, bool receiverIsA, Callback callback, bool exiting);
    void SendTrigger(const Pair& pair, bool receiverIsA, Callback callback, bool exiting);
    void DeliverCollision(const Pair& pair, Callback callback);
    void DeliverTrigger(const Pair& pair, Callback callback);
    void DeliverExit(const Pair& pair);

    // Shapes.cpp: the plan is the shape of a collider in its body's frame, as a flat
    // list of numbers, so a change of any setting or scale shows as a different plan.
    static void PlanShapes(const Collider2D& collider, const Transform& bodyTransform,
                           std::vector<float>& plan);
    static bool AuthoredShapeIsDegenerate(const Collider2D& collider);

    ContactListener listener_{*this};
    b2World world_{b2Vec2(0.0f, -9.81f)};
    std::vector<std::unique_ptr<BodyLink>> bodies_;         // creation order
    std::vector<std::unique_ptr<ColliderLink>> colliders_;  // creation order
    std::uint64_t nextColliderId_ = 1;
    std::vector<float> scratchPlan_;

    bool stepping_ = false;    // inside b2World::Step
    bool rebuilding_ = false;  // replacing a collider's fixtures with new ones

    // Touching pairs as of the last step, with an index by key.
    std::vector<Pair> touching_;
    PairIndex touchingIndex_;
    std::vector<Pair> current_;
    PairIndex currentIndex_;
    std::vector<std::size_t> enters_;  // indices into touching_ after a step
    std::vector<Pair> exits_;          // pairs that stopped touching in the step
    std::vector<Pair> begun_;          // contacts begun during the step
    std::vector<Pair> brief_;          // began and ended within one step
    std::vector<Pair> carriedExits_;   // ended between steps, sent after the next one
};

}  // namespace Engine::PhysicsDetail
