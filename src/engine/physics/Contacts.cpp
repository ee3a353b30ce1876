// Contacts: gathered after each step by collider pair, then handed to the game's
// callbacks with the world unlocked.
#include <bit>
#include <cstdint>

#include "engine/physics/PhysicsWorld_local.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

ColliderLink* LinkOf(b2Fixture* fixture) {
    // Box2D keeps our pointer as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<ColliderLink*>(fixture->GetUserData().pointer);
}

PairKey KeyOf(b2Contact* contact) {
    const std::uint64_t a = LinkOf(contact->GetFixtureA())->Id;
    const std::uint64_t b = LinkOf(contact->GetFixtureB())->Id;
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    return PairKey{a < b ? a : b, a < b ? b : a, trigger};
}

Vector2 ToVector(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

void ContactListener::BeginContact(b2Contact* contact) { state_.OnBegin(contact); }
void ContactListener::EndContact(b2Contact* contact) { state_.OnEnd(contact); }

Pair WorldState::MakePair(b2Contact* contact) const {
    Pair pair;
    pair.Key = KeyOf(contact);
    pair.a = LinkOf(contact->GetFixtureA())->Collider;
    pair.b = LinkOf(contact->GetFixtureB())->Collider;
    return pair;
}

void WorldState::OnBegin(b2Contact* contact) {
    ++touchEvents_;
    // Only begins inside a step count; touching pairs are read after it anyway, this
    // catches a contact that begins and ends within the same step.
    if (stepping_) begun_.push_back(MakePair(contact));
}

void WorldState::OnEnd(b2Contact* contact) {
    // Inside a step, the pair list after it tells what ended. Outside one, a body or
    // collider left the simulation (disabled, deactivated, destroyed): the pair is over
    // even if the same two touch again before the next step.
    ++touchEvents_;
    if (stepping_) return;
    SettlePoints();
    ++changes_;
    if (rebuilding_) return;
    const PairKey key = KeyOf(contact);
    IndexTouching();
    const std::size_t* at = touchingIndex_.find(key);
    if (at == nullptr) return;
    Pair& pair = touching_[*at];
    pair.Broken = true;
    carriedExits_.push_back(pair);
    carriedExits_.back().ExitToA = Live(pair.a.Get());
    carriedExits_.back().ExitToB = Live(pair.b.Get());
    touchingIndex_.erase(key);
}

void WorldState::Step(float seconds, int velocityIterations, int positionIterations) {
    Sync();
    for (BodyLink* link : simulating_) {
        // Where each moving body starts this step: what drawing between steps starts
        // from. Others are drawn where they are.
        link->PreviousPosition = link->Body->GetPosition();
        link->PreviousAngle = link->Body->GetAngle();
        link->PreviousValid = true;
    }
    begun_.clear();
    stepping_ = true;
    world_.Step(seconds, velocityIterations, positionIterations);
    stepping_ = false;
    WriteBack();
    CollectPairs();
    Deliver();
}

void WorldState::IndexPairs(const std::vector<Pair>& pairs, PairIndex& index) {
    index.clear();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!pairs[i].Broken) index.insert(pairs[i].Key, i);
    }
}

void WorldState::IndexTouching() {
    if (touchingIndexed_) return;
    IndexPairs(touching_, touchingIndex_);
    touchingIndexed_ = true;
}

// Points are read from the contact after the step, as late as the first handler
// that asks for them. That stays right while the world is as the step left it, so
// before anything outside a step changes it (a contact ends, Sync moves a body or
// rebuilds a shape) every pair still owed its points gets them.
void WorldState::ReadPoints(const Pair& pair) {
    if (pair.PointsKnown) return;
    b2WorldManifold wm;
    pair.Contact->GetWorldManifold(&wm);
    pair.PointCount = pair.Contact->GetManifold()->pointCount;
    pair.Points[0] = wm.points[0];
    pair.Points[1] = wm.points[1];
    pair.Normal = wm.normal;
    pair.PointsKnown = true;
}

void WorldState::SettlePoints() {
    if (!pointsPending_) return;
    pointsPending_ = false;
    for (const Pair& pair : touching_)
        ReadPoints(pair);
}

void WorldState::FillCollision(const Collision2D& collision) const {
    const Pair& pair = *collision.pair_;
    collision.pair_ = nullptr;
    ReadPoints(pair);
    collision.count_ = pair.PointCount;
    const Vector2 normal = ToVector(collision.receiverIsA_ ? -pair.Normal : pair.Normal);
    for (int i = 0; i < collision.count_; ++i) {
        collision.points_[i] = ContactPoint2D{ToVector(pair.Points[i]), normal};
    }
}

void WorldState::CollectPairs() {
    if (touchEvents_ == 0) {
        // Nothing began or stopped touching since the last step (a resting pile):
        // the same pairs in the same order, as the contact list would give them.
        // Only their points may have moved.
        enters_.clear();
        exits_.clear();
        brief_.clear();
        begun_.clear();
        for (Pair& pair : touching_) {
            if (pair.Key.Trigger) continue;
            pair.PointsKnown = false;
            pointsPending_ = true;
        }
        return;
    }
    touchEvents_ = 0;
    staysEpoch_ = 0;  // new pairs
    current_.clear();
    enters_.clear();
    repeatIndex_.clear();
    // Box2D keeps its contacts in the same order from step to step (new ones go in
    // front), so the pair touching last step is most often the next one not yet
    // matched; the index is only for the others.
    std::size_t expected = 0;
    for (b2Contact* c = world_.GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const ColliderLink* linkA = LinkOf(c->GetFixtureA());
        const ColliderLink* linkB = LinkOf(c->GetFixtureB());
        const PairKey key = KeyOf(c);
        // Only a collider of several fixtures (each of one child) meets a partner twice.
        if (linkA->Fixtures.size() > 1 || linkB->Fixtures.size() > 1) {
            if (!repeatIndex_.insert(key, current_.size())) continue;
        }
        Pair* last = nullptr;
        if (expected < touching_.size() && !touching_[expected].Broken && touching_[expected].Key == key) {
            last = &touching_[expected++];
        } else {
            IndexTouching();
            if (const std::size_t* at = touchingIndex_.find(key)) {
                last = &touching_[*at];
                expected = *at + 1;
            }
        }
        Pair& pair = current_.emplace_back(key);
        if (last != nullptr) {
            // Touching in the last step too: its handles move over rather than being
            // made again, with a and b as the first contact seen now has them.
            last->Carried = true;
            const bool sameOrder = last->a.Get() == linkA->Collider;
            pair.a = std::move(sameOrder ? last->a : last->b);
            pair.b = std::move(sameOrder ? last->b : last->a);
            pair.StaysAskedAt = last->StaysAskedAt;
            pair.StaysToA = sameOrder ? last->StaysToA : last->StaysToB;
            pair.StaysToB = sameOrder ? last->StaysToB : last->StaysToA;
        } else {
            pair.a = linkA->Collider;
            pair.b = linkB->Collider;
            enters_.push_back(current_.size() - 1);
        }
        if (!key.Trigger) {
            pair.Contact = c;
            pair.PointsKnown = false;
            pointsPending_ = true;
        }
    }

    // A pair broken outside the step was sent its exit already.
    exits_.clear();
    for (const Pair& pair : touching_) {
        if (!pair.Broken && !pair.Carried) exits_.push_back(pair);
    }
    brief_.clear();
    bool currentIndexed = false;
    if (!begun_.empty()) {
        IndexTouching();
        IndexPairs(current_, currentIndex_);
        currentIndexed = true;
        briefIndex_.clear();
        for (Pair& pair : begun_) {
            if (currentIndex_.find(pair.Key) != nullptr || touchingIndex_.find(pair.Key) != nullptr) continue;
            if (briefIndex_.insert(pair.Key, brief_.size())) brief_.push_back(std::move(pair));
        }
        begun_.clear();
    }
    touching_.swap(current_);
    touchingIndex_.Swap(currentIndex_);
    touchingIndexed_ = currentIndexed;
}

// ----------------------------------------------------------------- delivery

bool WorldState::Live(const Collider2D* collider) const {
    if (collider == nullptr) return false;
    ColliderLink* link = collider->link_;
    const unsigned epoch = context_ != nullptr ? context_->ActivationEpoch() : 0;
    if (context_ != nullptr && link != nullptr && link->LiveKnown && link->LiveEpoch == epoch &&
        link->LiveChanges == changes_) {
        return link->Live;
    }
    bool live = collider->IsActiveAndEnabled() && !collider->GetGameObject().PendingDestroy() &&
                link != nullptr && link->Owner != nullptr && !link->Fixtures.empty() &&
                link->Owner->Body->IsEnabled();
    if (context_ != nullptr && link != nullptr) {
        link->LiveKnown = true;
        link->LiveEpoch = epoch;
        link->LiveChanges = changes_;
        link->Live = live;
    }
    return live;
}

bool WorldState::PairLive(const Pair& pair) const {
    return !pair.Broken && Live(pair.a.Get()) && Live(pair.b.Get());
}

namespace {

// The components of an object that may hear a physics call, in order: the set bits
// of its mask, then every one past the mask's reach. Only those there at the start
// count (a handler may add more). Reading the mask spares a look at each component.
class Hearers {
public:
    Hearers(std::uint64_t mask, std::size_t count) : count_(count) {
        if (count < GameObject::kHearerBits) mask &= (std::uint64_t{1} << count) - 1;
        mask_ = mask;
    }
    bool Next(std::size_t& index) {
        if (mask_ != 0) {
            index = static_cast<std::size_t>(std::countr_zero(mask_));
            mask_ &= mask_ - 1;
            return true;
        }
        if (rest_ < count_) {
            index = rest_++;
            return true;
        }
        return false;
    }

private:
    std::uint64_t mask_ = 0;
    std::size_t count_;
    std::size_t rest_ = GameObject::kHearerBits;
};

// The objects told about a collider's contacts: its own, and its body's if that is
// another (a collider on a child of the body).
int Receivers(Collider2D& collider, GameObject* out[2]) {
    out[0] = &collider.GetGameObject();
    // The body's object is on the collider's link, which spares a look at the body.
    GameObject* bodyObject = nullptr;
    const ColliderLink* link = WorldState::ColliderLinkOf(collider);
    if (link != nullptr && link->Owner != nullptr) {
        bodyObject = link->BodyObject;
    } else if (Rigidbody2D* rb = collider.AttachedRigidbody()) {
        bodyObject = &rb->GetGameObject();
    }
    if (bodyObject != nullptr && bodyObject != out[0]) {
        out[1] = bodyObject;
        return 2;
    }
    return 1;
}

}  // namespace

bool WorldState::CheckDue(const Pair& pair, bool receiverIsA, bool exiting, Due& due) const {
    // An exit goes to a side still in the simulation; the other side may be gone.
    const Collider2D* own = (receiverIsA ? pair.a : pair.b).Get();
    const bool ok = exiting ? Live(own) && (receiverIsA ? pair.b : pair.a).Get() != nullptr : PairLive(pair);
    due.Context = ok ? &own->GetContext() : nullptr;
    due.Epoch = ok ? due.Context->ActivationEpoch() : 0;
    due.Changes = changes_;
    return ok;
}

void WorldState::SendCollision(const Pair& pair, bool receiverIsA, Callback callback, bool exiting,
                               Due& due) {
    Collider2D* own = (receiverIsA ? pair.a : pair.b).Get();
    if (own == nullptr || !StillDue(pair, receiverIsA, exiting, due)) return;
    Collision2D collision;
    collision.own_ = own;
    collision.other_ = (receiverIsA ? pair.b : pair.a).Get();
    if (!exiting) {  // an exit has no points
        collision.pair_ = &pair;
        collision.world_ = this;
        collision.receiverIsA_ = receiverIsA;
    }

    GameObject* receivers[2];
    const int count = Receivers(*own, receivers);
    for (int r = 0; r < count; ++r) {
        const auto& components = receivers[r]->Components();
        Hearers hearers(receivers[r]->CollisionHearers(), components.size());
        for (std::size_t i = 0; hearers.Next(i);) {
            Component* c = components[i].get();
            if (!c->hearsCollisions_) continue;  // the empty default handlers
            // Re-checked only after a handler may have switched something off.
            if (!StillDue(pair, receiverIsA, exiting, due)) return;
            if (!c->IsActiveAndEnabled()) continue;
            switch (callback) {
                case Callback::Enter: c->OnCollisionEnter2D(collision); break;
                case Callback::Stay: c->OnCollisionStay2D(collision); break;
                case Callback::Exit: c->OnCollisionExit2D(collision); break;
            }
        }
    }
}

void WorldState::SendTrigger(const Pair& pair, bool receiverIsA, Callback callback, bool exiting, Due& due) {
    Collider2D* own = (receiverIsA ? pair.a : pair.b).Get();
    if (own == nullptr || !StillDue(pair, receiverIsA, exiting, due)) return;
    GameObject* receivers[2];
    const int count = Receivers(*own, receivers);
    for (int r = 0; r < count; ++r) {
        const auto& components = receivers[r]->Components();
        Hearers hearers(receivers[r]->TriggerHearers(), components.size());
        for (std::size_t i = 0; hearers.Next(i);) {
            Component* c = components[i].get();
            if (!c->hearsTriggers_) continue;
            if (!StillDue(pair, receiverIsA, exiting, due)) return;
            if (!c->IsActiveAndEnabled()) continue;
            Collider2D& other = *(receiverIsA ? pair.b : pair.a).Get();
            switch (callback) {
                case Callback::Enter: c->OnTriggerEnter2D(other); break;
                case Callback::Stay: c->OnTriggerStay2D(other); break;
                case Callback::Exit: c->OnTriggerExit2D(other); break;
            }
        }
    }
}

void WorldState::DeliverCollision(const Pair& pair, Callback callback) {
    // Both sides need the pair live, so one passed check serves both.
    Due due;
    SendCollision(pair, true, callback, false, due);
    SendCollision(pair, false, callback, false, due);
}

bool WorldState::WantsStays(const Pair& pair, bool receiverIsA) {
    Collider2D* own = (receiverIsA ? pair.a : pair.b).Get();
    const Collider2D* other = (receiverIsA ? pair.b : pair.a).Get();
    if (own == nullptr || other == nullptr) return true;
    GameObject* receivers[2];
    const int count = Receivers(*own, receivers);
    for (int r = 0; r < count; ++r) {
        const auto& components = receivers[r]->Components();
        Hearers hearers(receivers[r]->CollisionHearers(), components.size());
        // Disabled ones too: they may be enabled while the contact lasts.
        for (std::size_t i = 0; hearers.Next(i);) {
            const Component* c = components[i].get();
            if (c->hearsCollisions_ && c->WantsCollisionStays(*other)) return true;
        }
    }
    return false;
}

void WorldState::DeliverStay(Pair& pair) {
    const unsigned epoch = context_ != nullptr ? context_->CollisionHearerEpoch() : 0;
    if (epoch == 0 || pair.StaysAskedAt != epoch) {
        // Asked while both sides are live, so that the objects are what they will be.
        if (!PairLive(pair)) return;
        pair.StaysToA = WantsStays(pair, true);
        pair.StaysToB = WantsStays(pair, false);
        pair.StaysAskedAt = epoch;
    }
    if (!pair.StaysToA && !pair.StaysToB) return;
    Due due;
    if (pair.StaysToA) SendCollision(pair, true, Callback::Stay, false, due);
    if (pair.StaysToB) SendCollision(pair, false, Callback::Stay, false, due);
}

void WorldState::DeliverStays() {
    // While the pairs and the hearers stay as they were when every pair had been asked,
    // the pairs that hear no stays are passed by: their answer holds.
    const unsigned epoch = context_ != nullptr ? context_->CollisionHearerEpoch() : 0;
    if (epoch != 0 && staysEpoch_ == epoch) {
        for (std::size_t i : stayPairs_)
            DeliverStay(touching_[i]);
        return;
    }
    stayPairs_.clear();
    bool allAsked = epoch != 0;
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        Pair& pair = touching_[i];
        if (pair.Key.Trigger) continue;
        DeliverStay(pair);
        if (pair.StaysAskedAt != epoch) {
            allAsked = false;
        } else if (pair.StaysToA || pair.StaysToB) {
            stayPairs_.push_back(i);
        }
    }
    // A handler may have added or removed hearers meanwhile: then the epoch has moved.
    staysEpoch_ = allAsked && context_->CollisionHearerEpoch() == epoch ? epoch : 0;
}

void WorldState::DeliverTrigger(const Pair& pair, Callback callback) {
    // The object inside the zone hears first, then the zone itself.
    const Collider2D* a = pair.a.Get();
    const bool aFirst = a == nullptr || !a->Trigger;
    Due due;
    SendTrigger(pair, aFirst, callback, false, due);
    SendTrigger(pair, !aFirst, callback, false, due);
}

void WorldState::DeliverExit(const Pair& pair) {
    // Each side's exit has its own condition (that side still in the simulation).
    auto send = [&](bool receiverIsA) {
        Due due;
        if (pair.Key.Trigger) {
            SendTrigger(pair, receiverIsA, Callback::Exit, true, due);
        } else {
            SendCollision(pair, receiverIsA, Callback::Exit, true, due);
        }
    };
    if (pair.ExitToA) send(true);
    if (pair.ExitToB) send(false);
}

void WorldState::Deliver() {
    // Handlers may switch bodies off or on, which changes touching_'s flags and adds
    // to carriedExits_ but never resizes touching_ until the next step.
    std::vector<Pair> carried;
    carried.swap(carriedExits_);
    for (const Pair& pair : carried)
        DeliverExit(pair);

    for (std::size_t i : enters_) {
        if (!touching_[i].Key.Trigger) DeliverCollision(touching_[i], Callback::Enter);
    }
    for (const Pair& pair : brief_) {
        if (!pair.Key.Trigger) DeliverCollision(pair, Callback::Enter);
    }
    DeliverStays();
    for (std::size_t i : enters_) {
        if (touching_[i].Key.Trigger) DeliverTrigger(touching_[i], Callback::Enter);
    }
    for (const Pair& pair : brief_) {
        if (pair.Key.Trigger) DeliverTrigger(pair, Callback::Enter);
    }
    for (const Pair& pair : touching_) {
        if (pair.Key.Trigger) DeliverTrigger(pair, Callback::Stay);
    }
    for (const Pair& pair : exits_)
        DeliverExit(pair);
    for (const Pair& pair : brief_)
        DeliverExit(pair);
    brief_.clear();
    pointsPending_ = false;  // no handler can ask any more
}

void WorldState::DropEvents() {
    carriedExits_.clear();
    exits_.clear();
    brief_.clear();
    begun_.clear();
    enters_.clear();
    touching_.clear();
    staysEpoch_ = 0;
    touchingIndex_.clear();
    touchingIndexed_ = true;
    touchEvents_ = 1;  // collected afresh from the contact list next time
    pointsPending_ = false;
}

// ----------------------------------------------------------------- queries

Collider2D* WorldState::OverlapPoint(b2Vec2 point) {
    Sync();
    struct Query final : b2QueryCallback {
        b2Vec2 Point;
        Collider2D* Found = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            if (!fixture->TestPoint(Point)) return true;
            Found = LinkOf(fixture)->Collider;
            return false;
        }
    } query;
    query.Point = point;
    b2AABB box;
    box.lowerBound = point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = point + b2Vec2(b2_linearSlop, b2_linearSlop);
    world_.QueryAABB(&query, box);
    return query.Found;
}

}  // namespace Engine::PhysicsDetail
