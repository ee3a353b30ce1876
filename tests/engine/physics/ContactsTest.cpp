/*
 * Checks which collision and trigger calls reach components, in what order and in which step.
 * Recorders on the objects note each call together with the step it came in, and the tests compare
 * those notes with the world's step count. Within a step the enters come before the stays, and
 * each side of a touching pair gets its own call. Several tests use handlers that switch off,
 * move, destroy or shrink objects in the middle of this delivery, to see that the calls still to
 * come take it into account.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/scene/GameObject.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class PhysicsContacts : public ::testing::Test {
protected:
    TestSupport::Harness h;
    Context& ctx = h.Ctx();
    // Frames and steps do not match one to one, so the tests measure in steps. During delivery
    // this count does not yet include the step being reported: an event marked with step n belongs
    // to the step that takes the count from n to n + 1.
    long long Steps() { return Physics2D(ctx).StepCount(); }
};

TEST_F(PhysicsContacts, FallingBallGetsEnterThenStayEveryStepOnBothSides) {
    GameObject* floor = MakeFloor(ctx);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 2.0f});
    auto* ballRec = ball->AddComponent<Recorder>();
    auto* floorRec = floor->AddComponent<Recorder>();

    ASSERT_TRUE(RunUntil(h, [&] { return ballRec->Count("enter") > 0; }));
    const long long landed = ballRec->First("enter")->step;
    h.Frames(30);
    // The landing step itself is included: landing at step 40 with the count now at 65 gives 25
    // steps, each with its stay.
    const long long stepsSince = Steps() - landed;

    for (const Recorder* rec : {ballRec, floorRec}) {
        const std::string other = rec == ballRec ? "Floor" : "Ball";
        ASSERT_GE(rec->events.size(), 2u);
        EXPECT_EQ(rec->events[0].what + ":" + rec->events[0].other, "enter:" + other);
        EXPECT_EQ(rec->events[1].what, "stay") << "the first step of a contact has its stay too";
        EXPECT_EQ(rec->events[1].step, rec->events[0].step);
        EXPECT_EQ(rec->Count("enter"), 1);
        EXPECT_EQ(rec->Count("stay", other), stepsSince) << "one stay per step while touching";
        // First gives null when there was no such event, so the message asks before it reads the
        // name.
        EXPECT_EQ(rec->Count("exit"), 0)
            << rec->Whats().size() << " " << (rec->First("exit") ? rec->First("exit")->other : "");
    }

    const Event& hit = ballRec->events[0];
    EXPECT_EQ(hit.otherTag, "Wall");
    EXPECT_FALSE(hit.otherHasBody) << "the floor is a static shape without a Rigidbody2D";
    EXPECT_TRUE(floorRec->events[0].otherHasBody);
    ASSERT_GE(hit.points, 1);
    EXPECT_NEAR(hit.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << "the ball is pushed up, away from the floor";
    // Each side gets the normal pointing from its partner towards itself, so the floor's is the
    // ball's reversed.
    EXPECT_NEAR(floorRec->events[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f) << "contact at the floor's surface: " << Str(hit.point);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f) << "resting on the floor";
    // Step after step the same contact keeps its sides apart.
    for (const Recorder* rec : {ballRec, floorRec}) {
        const float up = rec == ballRec ? 1.0f : -1.0f;
        for (const Event& e : rec->events) {
            EXPECT_NEAR(e.normal.y, up, 1e-4f) << e.what << " at step " << e.step;
        }
    }
}

// A handler that cannot be seen as an override from outside its class, and one
// inherited from a base, are called like any other.
class Hidden : public Component {
public:
    int stays = 0;

private:
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
};

class Inherited : public Recorder {};

TEST_F(PhysicsContacts, PrivateAndInheritedHandlersAreCalled) {
    MakeFloor(ctx);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.5f});
    auto* hidden = ball->AddComponent<Hidden>();
    auto* inherited = ball->AddComponent<Inherited>();
    h.Frames(10);
    EXPECT_GT(hidden->stays, 0);
    // Both components sit on the same object, so they must hear the same number of stays.
    EXPECT_EQ(inherited->Count("stay"), hidden->stays);
    EXPECT_EQ(inherited->Count("enter"), 1);
}

// Before looking at the points of its collision, switches its own body off (which
// ends its contacts at once) or lifts it and has the world catch up at once.
class LookLate : public Component {
public:
    enum class How { SwitchOff, Lift } how = How::SwitchOff;
    // -1 means not looked yet; once a count is stored, later stays are passed over, so the values
    // stay those of the first one.
    int count = -1;
    Vector2 point{}, normal{};
    void OnCollisionStay2D(const Collision2D& c) override {
        if (count >= 0) return;
        if (how == How::SwitchOff) {
            GetGameObject().GetComponent<Rigidbody2D>()->SetSimulated(false);
        } else {
            GetTransform().SetPosition(GetTransform().Position() + Vector3{0.0f, 0.3f, 0.0f});
            // The place asked about does not matter, far from everything as it is. The query makes
            // the world take in the lifted position at once, while this collision is still being
            // delivered.
            Physics2D(GetContext()).OverlapPoint({100.0f, 100.0f});
        }
        // Read after the change on purpose: the points have to be those of the step although the
        // contact behind them may be gone by now.
        count = c.ContactCount();
        if (count > 0) {
            point = c.GetContact(0).Point;
            normal = c.GetContact(0).Normal;
        }
    }
};

TEST_F(PhysicsContacts, ContactPointsAreThoseOfTheStepWhateverHandlersDoMeanwhile) {
    for (LookLate::How how : {LookLate::How::SwitchOff, LookLate::How::Lift}) {
        // Each way gets its own harness, so that the first ball and its contacts play no part in
        // the second run.
        TestSupport::Harness fresh;
        Context& c = fresh.Ctx();
        MakeFloor(c);  // hears nothing, so the ball is the first to ask for the points
        GameObject* ball = MakeBall(c, "Ball", {0.0f, 0.5f});
        auto* look = ball->AddComponent<LookLate>();
        look->how = how;
        ASSERT_TRUE(RunUntil(fresh, [&] { return look->count >= 0; }));
        const char* name = how == LookLate::How::Lift ? "lift" : "switch off";
        ASSERT_GE(look->count, 1) << name;
        // In the lift case the ball is 0.3 higher by the time the points are read; a point worked
        // out from the new position would miss the floor's surface.
        EXPECT_NEAR(look->point.y, 0.0f, 0.05f) << name << " " << Str(look->point);
        EXPECT_NEAR(look->normal.y, 1.0f, 1e-4f) << name;
    }
}

class Silent : public Component {};

TEST_F(PhysicsContacts, HandlersAreFoundWhereverTheyStandAmongTheComponents) {
    MakeFloor(ctx);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.5f});
    auto* first = ball->AddComponent<Recorder>();
    // Stands between two recorders so that destroying it shifts the second one and those after it.
    auto* middle = ball->AddComponent<Silent>();
    auto* second = ball->AddComponent<Recorder>();
    for (int i = 0; i < 70; ++i)
        ball->AddComponent<Silent>();
    auto* last = ball->AddComponent<Recorder>();  // far down the list
    h.Frames(5);
    ctx.Destroy(middle);  // the ones after it move up a place
    h.Frames(5);
    EXPECT_GT(first->Count("stay"), 5);
    // Equal totals over both halves mean that no recorder lost or doubled a call when its place in
    // the list changed.
    EXPECT_EQ(second->Count("stay"), first->Count("stay"));
    EXPECT_EQ(last->Count("stay"), first->Count("stay"));
}

// Pins its partner (a static body) the first time they touch: that ends the contact
// at once, outside a step, with no object switched off.
class Pinner : public Recorder {
public:
    bool pinned = false;
    void OnCollisionStay2D(const Collision2D& c) override {
        // Recorded before the pinning, so the test can find the step in which it happened.
        Recorder::OnCollisionStay2D(c);
        Rigidbody2D* other = c.GetRigidbody();
        // Leaves a body that is already static alone, and a partner without a Rigidbody2D, for
        // which there is nothing to pin.
        if (pinned || other == nullptr || other->Type == BodyType::Static) return;
        pinned = true;
        other->Type = BodyType::Static;
        other->AddImpulse({0.0f, 1.0f});  // settings apply at once before an impulse
    }
};

TEST_F(PhysicsContacts, ContactEndedByAHandlerIsNotSentToThePartner) {
    Physics2D(ctx).SetGravity({0.0f, 0.0f});
    GameObject* a = MakeBall(ctx, "A", {0.0f, 0.0f});
    // With radii of 0.5 the centres 0.99 apart overlap by 0.01, so the two touch from the first
    // step on.
    GameObject* b = MakeBall(ctx, "B", {0.99f, 0.0f});
    auto* recA = a->AddComponent<Pinner>();
    auto* recB = b->AddComponent<Pinner>();
    ASSERT_TRUE(RunUntil(h, [&] { return recA->pinned || recB->pinned; }));
    ASSERT_NE(recA->pinned, recB->pinned) << "the second handler must not run";
    // Which of the two is called first is not laid down, so the test finds out and goes on from
    // there.
    Pinner* first = recA->pinned ? recA : recB;
    Pinner* second = recA->pinned ? recB : recA;
    const long long step = first->First("stay")->step;
    ASSERT_NE(second->First("enter"), nullptr);
    EXPECT_EQ(second->First("enter")->step, step) << "the enters of a step come before its stays";
    // The second ball may have stays from other steps; just the one from the step of the pinning
    // would mean that a dead contact was still delivered.
    for (const Event& e : second->events) {
        EXPECT_FALSE(e.what == "stay" && e.step == step) << "its contact ended before its turn";
    }
}

TEST_F(PhysicsContacts, SeparatingSendsExitWithoutContactPoints) {
    MakeFloor(ctx);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.5f});
    auto* rec = ball->AddComponent<Recorder>();
    h.Frames(5);
    ASSERT_EQ(rec->Count("enter"), 1);

    ball->GetTransform().SetPosition({0.0f, 5.0f});  // a jump by game code
    h.Frames(3);
    ASSERT_EQ(rec->Count("exit", "Floor"), 1);
    // An exit comes when the shapes are already apart, so a handler for it must not count on
    // having a point to read.
    EXPECT_EQ(rec->First("exit")->points, 0);
    const int staysBefore = rec->Count("stay");
    // The ball falls from y = 5 and drops only centimetres in this time, so it cannot have landed
    // again.
    h.Frames(5);
    EXPECT_EQ(rec->Count("stay"), staysBefore) << "no stays once apart";
}

TEST_F(PhysicsContacts, NonSimulatedBodyGetsNothingAndResumesNextStep) {
    GameObject* floor = MakeFloor(ctx);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.5f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    auto* ballRec = ball->AddComponent<Recorder>();
    auto* floorRec = floor->AddComponent<Recorder>();
    h.Frames(10);
    ASSERT_GT(ballRec->Count("stay"), 0);

    rb->SetSimulated(false);
    // Cleared after the switch and not before, so what remains is what later steps deliver. The
    // floor's exit arrives in one of those, not during the call to SetSimulated.
    ballRec->events.clear();
    floorRec->events.clear();
    const Vector3 before = ball->GetTransform().Position();
    h.Frames(30);
    // The message is built just when the check fails, that is, when there is a first event to
    // name.
    EXPECT_TRUE(ballRec->events.empty()) << "first: " << ballRec->events[0].what;
    EXPECT_EQ(floorRec->Whats(), (std::vector<std::string>{"exit:Ball"}))
        << "the partner learns once that the contact ended";
    EXPECT_EQ(ball->GetTransform().Position(), before);

    rb->SetSimulated(true);
    // Also the number the next step will carry, as the count goes up after the events of a step
    // are sent.
    const long long resumed = Steps();
    ASSERT_TRUE(RunUntil(h, [&] { return Steps() > resumed; }));
    ASSERT_GE(ballRec->events.size(), 2u);
    EXPECT_EQ(ballRec->events[0].what, "enter");
    EXPECT_EQ(ballRec->events[0].step, resumed) << "contact is back on the very next step";
    EXPECT_EQ(ballRec->events[1].what, "stay");
}

TEST_F(PhysicsContacts, BodyInTheAirWithSimulationOffNeitherFallsNorTouches) {
    MakeFloor(ctx);
    GameObject* held = MakeBall(ctx, "Held", {0.0f, 3.0f});
    held->GetComponent<Rigidbody2D>()->SetSimulated(false);
    auto* rec = held->AddComponent<Recorder>();
    // A second ball dropped onto the held one passes through it.
    GameObject* dropped = MakeBall(ctx, "Dropped", {0.0f, 6.0f});
    // Two seconds: the dropped ball needs about one to fall the 5.5 m to the floor, passing the
    // held one on its way.
    h.Frames(120);
    EXPECT_EQ(held->GetTransform().Position(), (Vector3{0.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(rec->events.empty());
    EXPECT_NEAR(dropped->GetTransform().Position().y, 0.5f, 0.02f) << "fell through to the floor";
}

TEST_F(PhysicsContacts, ObjectReturnedToItsPoolAndReusedAtOnceTouchesAfresh) {
    GameObject* floor = MakeFloor(ctx);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.5f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    auto* ballRec = ball->AddComponent<Recorder>();
    auto* floorRec = floor->AddComponent<Recorder>();
    h.Frames(10);
    ASSERT_EQ(ballRec->Count("enter"), 1);

    // Back to the pool and out again before the next step, at the same place.
    rb->SetSimulated(false);
    ball->GetTransform().SetPosition({0.0f, 0.0f});
    ball->SetActive(false);
    rb->SetSimulated(true);
    ball->GetTransform().SetPosition({0.0f, 0.5f});
    ball->SetActive(true);
    // Cleared once the ball is back, with no step run since, so the lists below start with what
    // the next step sends.
    ballRec->events.clear();
    floorRec->events.clear();
    const long long from = Steps();
    ASSERT_TRUE(RunUntil(h, [&] { return Steps() > from; }));
    EXPECT_EQ(ballRec->Count("enter", "Floor"), 1) << "a new life, a new first touch";
    EXPECT_EQ(ballRec->Count("exit"), 0) << "the ball was off when its old contact ended";
    // Both events come from a single step. Were the world to compare just the pairs before and
    // after it, the old and the new contact would look like one that never ended.
    const std::vector<std::string> floorSaw = floorRec->Whats();
    ASSERT_GE(floorSaw.size(), 2u);
    EXPECT_EQ(floorSaw[0], "exit:Ball") << "the old contact ends before the new one begins";
    EXPECT_EQ(floorSaw[1], "enter:Ball");
}

TEST_F(PhysicsContacts, DeactivatedObjectTakesPartInNothing) {
    GameObject* floor = MakeFloor(ctx);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.5f});
    auto* rec = ball->AddComponent<Recorder>();
    h.Frames(5);
    floor->SetActive(false);
    h.Frames(60);
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f) << "the floor is gone";
    EXPECT_EQ(rec->Count("exit", "Floor"), 1) << "the floor's leaving ends the contact";
    // The two counts are equal if no stay came from anything but the floor, in particular none
    // with a partner that is gone.
    EXPECT_EQ(rec->Count("stay", "Floor"), rec->Count("stay"));
}

// Steps in which nothing begins or stops touching hand on last step's pairs; a ball
// landing on one of two sleeping balls must still be the one new contact, theirs
// with the floor going on without a second enter or any exit.
TEST_F(PhysicsContacts, ABallLandingOnASleepingBallIsTheOnlyNewContact) {
    MakeFloor(ctx);
    GameObject* a = MakeBall(ctx, "A", {-1.5f, 0.5f});
    GameObject* b = MakeBall(ctx, "B", {1.5f, 0.5f});
    auto* aRec = a->AddComponent<Recorder>();
    auto* bRec = b->AddComponent<Recorder>();
    auto* aBody = a->GetComponent<Rigidbody2D>();
    auto* bBody = b->GetComponent<Rigidbody2D>();
    // Both must be asleep before the counts are taken, so that the frames that follow really are
    // steps in which nothing changes.
    ASSERT_TRUE(RunUntil(h, [&] { return !aBody->IsAwake() && !bBody->IsAwake(); })) << "both should sleep";
    const int aStays = aRec->Count("stay", "Floor");
    const int bStays = bRec->Count("stay", "Floor");
    // Kept as the start for the check after the landing too, so one count spans the sleep, the hit
    // and the time after it.
    const long long from = Steps();
    h.Frames(30);  // nothing changes: every step is a step of the same pairs
    EXPECT_EQ(aRec->Count("stay", "Floor") - aStays, Steps() - from);

    // Dropped straight above A and 3 m to the side of B, so that A alone is hit.
    GameObject* c = MakeBall(ctx, "C", {-1.5f, 3.0f});
    auto* cRec = c->AddComponent<Recorder>();
    ASSERT_TRUE(RunUntil(h, [&] { return cRec->Count("enter", "A") > 0; }));
    EXPECT_TRUE(aBody->IsAwake()) << "the hit wakes A";
    h.Frames(60);
    const long long steps = Steps() - from;
    for (const auto& [rec, stays] : {std::pair{aRec, aStays}, std::pair{bRec, bStays}}) {
        EXPECT_EQ(rec->Count("stay", "Floor") - stays, steps) << "one stay a step, asleep or woken";
        EXPECT_EQ(rec->Count("enter", "Floor"), 1);
        EXPECT_EQ(rec->Count("exit", "Floor"), 0);
    }
    // C may leave A and touch it again, so the test asks that both sides agree instead of asking
    // for a fixed number.
    EXPECT_EQ(aRec->Count("enter", "C"), cRec->Count("enter", "A"));
    EXPECT_EQ(aRec->Count("stay", "C"), cRec->Count("stay", "A"));
    EXPECT_EQ(bRec->Count("enter", "C"), 0);
}

TEST_F(PhysicsContacts, TriggerReportsEveryStepToBothSidesWhileBodySleeps) {
    MakeFloor(ctx);
    GameObject* zone = ctx.CreateGameObject("Zone");
    zone->SetTag("DeadLine");
    zone->GetTransform().SetPosition({0.0f, 1.0f});
    auto* box = zone->AddComponent<BoxCollider2D>();
    // Centred at y = 1 with a height of 2, the zone spans 0 to 2 and holds the resting ball
    // completely.
    box->Size = {4.0f, 2.0f};
    box->Trigger = true;
    auto* zoneRec = zone->AddComponent<Recorder>();

    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.5f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    auto* ballRec = ball->AddComponent<Recorder>();

    ASSERT_TRUE(RunUntil(h, [&] { return !rb->IsAwake(); })) << "the ball should fall asleep";
    ASSERT_GE(ballRec->events.size(), 1u);
    EXPECT_EQ(ballRec->First("trigger-enter")->otherTag, "DeadLine");
    EXPECT_EQ(ballRec->Count("trigger-enter", "Zone"), 1);
    EXPECT_EQ(zoneRec->Count("trigger-enter", "Ball"), 1);
    EXPECT_EQ(ballRec->Count("enter", "Zone"), 0) << "a trigger never raises collisions";

    // Counts taken with the ball already asleep; the differences below then come from steps in
    // which nothing moves.
    const int ballStays = ballRec->Count("trigger-stay", "Zone");
    const int zoneStays = zoneRec->Count("trigger-stay", "Ball");
    const int floorStays = ballRec->Count("stay", "Floor");
    const long long from = Steps();
    h.Frames(60);
    const long long steps = Steps() - from;
    ASSERT_GT(steps, 0);
    // Still asleep after the frames, so the calls neither needed the body awake nor woke it.
    EXPECT_FALSE(rb->IsAwake());
    EXPECT_EQ(ballRec->Count("trigger-stay", "Zone") - ballStays, steps);
    EXPECT_EQ(zoneRec->Count("trigger-stay", "Ball") - zoneStays, steps);
    EXPECT_EQ(ballRec->Count("stay", "Floor") - floorStays, steps) << "collisions stay too";

    // The zone ends at x = 2, so at x = 10 the ball has left it; the exit must come although the
    // body was asleep when it was moved.
    ball->GetTransform().SetPosition({10.0f, 0.5f});
    h.Frames(3);
    EXPECT_EQ(ballRec->Count("trigger-exit", "Zone"), 1);
    EXPECT_EQ(zoneRec->Count("trigger-exit", "Ball"), 1);
}

// Shrinks its partner to nothing and has the world catch up at once: the partner
// keeps its object and its activity but has no shape left.
class Shrinker : public Component {
public:
    Recorder* watchX = nullptr;
    Recorder* watchB = nullptr;
    // Lengths of the two event lists at the moment of shrinking. What the recorders hear
    // afterwards starts at these indices.
    std::size_t xBefore = 0;
    std::size_t bBefore = 0;
    long long step = -1;
    void OnCollisionStay2D(const Collision2D& c) override {
        // Acts once, and just on X; a stay from another partner is passed by.
        if (step >= 0 || c.GetGameObject().Name() != "X") return;
        step = Physics2D(GetContext()).StepCount();
        xBefore = watchX->events.size();
        bBefore = watchB->events.size();
        c.GetGameObject().GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
        // The query far from everything makes the world take in the zero scale right now, in the
        // middle of the step's calls, instead of at the next step.
        Physics2D(GetContext()).OverlapPoint({100.0f, 100.0f});
    }
};

TEST_F(PhysicsContacts, PartnerLeftWithoutAShapeGetsNoMoreCallsThatStep) {
    Physics2D(ctx).SetGravity({0.0f, 0.0f});
    // X lies between A and B and overlaps each by 0.01, so one step has two pairs with X in them
    // to report.
    GameObject* x = MakeBall(ctx, "X", {0.0f, 0.0f});
    GameObject* a = MakeBall(ctx, "A", {0.99f, 0.0f});
    GameObject* b = MakeBall(ctx, "B", {-0.99f, 0.0f});
    auto* recX = x->AddComponent<Recorder>();
    auto* recB = b->AddComponent<Recorder>();
    auto* shrinker = a->AddComponent<Shrinker>();
    shrinker->watchX = recX;
    shrinker->watchB = recB;
    ASSERT_TRUE(RunUntil(h, [&] { return shrinker->step >= 0; }));
    // Goes through what X heard after it lost its shape. An event in a later step is fine; one in
    // the same step would be about a contact that is over.
    for (std::size_t i = shrinker->xBefore; i < recX->events.size(); ++i) {
        const Event& e = recX->events[i];
        EXPECT_NE(e.step, shrinker->step) << "X heard " << e.what << ":" << e.other << " after";
    }
    for (std::size_t i = shrinker->bBefore; i < recB->events.size(); ++i) {
        const Event& e = recB->events[i];
        // B keeps its shape and may hear from others, so just events that name X count against it.
        EXPECT_FALSE(e.step == shrinker->step && e.other == "X") << "B heard " << e.what << " about X";
    }
}

// Like the egg merge: when two of a kind touch, the first handler switches off both,
// so the partner's own handler in the same step must find them off.
enum class SwitchOff { Deactivate, Destroy };

struct MergeLog {
    int merges = 0;
    // Compared by address and never read through, since in the destroying variant the objects may
    // be gone while this list still holds them.
    std::vector<const GameObject*> off;  // switched off by a merge
    int callsTouchingOff = 0;            // calls to, or about, a switched-off object
    int survivorCalls = 0;
    bool IsOff(const GameObject* obj) const {
        for (const GameObject* o : off) {
            if (o == obj) return true;
        }
        return false;
    }
};

// Merges with the first partner that has a Merger too and switches both off. The three balls share
// one log, so each handler can tell whether it, or the partner it is told about, has already been
// switched off by another.
class Merger : public Component {
public:
    Merger(MergeLog& log, SwitchOff how) : log_(log), how_(how) {}
    void OnCollisionStay2D(const Collision2D& c) override {
        GameObject& self = GetGameObject();
        GameObject& other = c.GetGameObject();
        // Comes first, so that a call with a switched-off ball on either side is counted as a
        // failure and can never lead to a second merge.
        if (log_.IsOff(&self) || log_.IsOff(&other)) {
            ++log_.callsTouchingOff;
            return;
        }
        if (!log_.off.empty()) ++log_.survivorCalls;
        // The floor has no Merger, so touching it ends here.
        if (other.GetComponent<Merger>() == nullptr) return;
        ++log_.merges;
        // Both are noted before either is switched off, so that a call made during the switching
        // would already be counted.
        log_.off.push_back(&other);
        log_.off.push_back(&self);
        Off(other);
        Off(self);
    }

private:
    void Off(GameObject& obj) {
        if (how_ == SwitchOff::Deactivate) {
            obj.SetActive(false);
        } else {
            GetContext().Destroy(&obj);
        }
    }
    MergeLog& log_;
    SwitchOff how_;
};

// Runs the same scene once for each way of switching off: deactivated objects stay in the context,
// destroyed ones leave it.
class PhysicsMerge : public PhysicsContacts, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(PhysicsMerge, HandlerSwitchingOffBothObjectsMergesOncePerStep) {
    MakeFloor(ctx);
    MergeLog log;
    std::vector<GameObject*> balls;
    // Three touching each other: one pair merges, the third stays.
    const Vector2 spots[] = {{0.0f, 0.5f}, {0.99f, 0.5f}, {0.495f, 1.35f}};
    // The lower two are 0.99 apart and the upper one about 0.984 from each of them, all less than
    // the 1.0 at which balls of radius 0.5 touch.
    for (int i = 0; i < 3; ++i) {
        GameObject* ball = MakeBall(ctx, ("Ball" + std::to_string(i)).c_str(), spots[i]);
        ball->GetComponent<Rigidbody2D>()->SetSimulated(false);  // placed, not yet in play
        balls.push_back(ball);
    }
    h.Frames(1);
    for (GameObject* ball : balls) {
        ball->AddComponent<Merger>(log, GetParam());
        // All three come into play between the same two frames, so their contacts begin in one
        // step and are waiting together when the first handler merges.
        ball->GetComponent<Rigidbody2D>()->SetSimulated(true);
    }
    const long long from = Steps();
    ASSERT_TRUE(RunUntil(h, [&] { return Steps() > from; }));
    // Two more pairs touched in this step, each with one of the merged balls in it; neither may
    // reach a handler.
    EXPECT_EQ(log.merges, 1);

    int alive = 0;
    // The Merger tells balls from the floor, and the activity check leaves out merged balls that
    // are still in the list.
    for (const auto& obj : ctx.Objects()) {
        if (obj->GetComponent<Merger>() != nullptr && obj->ActiveInHierarchy()) ++alive;
    }
    EXPECT_EQ(alive, 1) << "the third ball stays in play";
    EXPECT_EQ(log.callsTouchingOff, 0)
        << "after the merge neither merged ball is called or named, in that step or later";
    h.Frames(60);
    EXPECT_EQ(log.merges, 1) << "the lone survivor has no partner";
    EXPECT_EQ(log.callsTouchingOff, 0);
    // Keeps the zero above from passing just because no calls came at all after the merge.
    EXPECT_GT(log.survivorCalls, 0) << "the survivor still gets its floor stays";
}

INSTANTIATE_TEST_SUITE_P(HowTheHandlerSwitchesOff, PhysicsMerge,
                         ::testing::Values(SwitchOff::Deactivate, SwitchOff::Destroy), [](const auto& info) {
                             return info.param == SwitchOff::Deactivate ? "Deactivate" : "Destroy";
                         });

TEST_F(PhysicsContacts, DestroyedPartnerIsNeverCalledBack) {
    MakeFloor(ctx);
    GameObject* a = MakeBall(ctx, "A", {0.0f, 0.5f});
    // Stands on A: centres 1 apart, twice the radius of 0.5.
    GameObject* b = MakeBall(ctx, "B", {0.0f, 1.5f});
    auto* recB = b->AddComponent<Recorder>();
    h.Frames(10);
    ASSERT_GT(recB->Count("stay", "A"), 0);

    ctx.Destroy(a);  // freed at the end of this frame
    h.Frames(60);
    EXPECT_EQ(recB->Count("exit", "A"), 0) << "no exit names an object that no longer exists";
    // With A gone, B drops 1 m to rest at its own radius above the floor.
    EXPECT_NEAR(b->GetTransform().Position().y, 0.5f, 0.05f) << "B fell onto the floor";
    EXPECT_GT(recB->Count("enter", "Floor"), 0);
}

TEST_F(PhysicsContacts, TimeScaleZeroFreezesTheWorld) {
    MakeFloor(ctx);
    GameObject* resting = MakeBall(ctx, "Resting", {0.0f, 0.5f});
    GameObject* falling = MakeBall(ctx, "Falling", {3.0f, 5.0f});
    auto* rec = resting->AddComponent<Recorder>();
    h.Frames(5);
    ctx.GetTime().SetTimeScale(0.0f);
    // Cleared with time already stopped, so a single event in the frames below shows up.
    rec->events.clear();
    const Vector3 restingAt = resting->GetTransform().Position();
    const Vector3 fallingAt = falling->GetTransform().Position();
    const long long steps = Steps();
    h.Frames(60);
    // The frames still run, but each adds no scaled time, so no step comes due.
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(resting->GetTransform().Position(), restingAt);
    EXPECT_EQ(falling->GetTransform().Position(), fallingAt);
    EXPECT_TRUE(rec->events.empty());

    ctx.GetTime().SetTimeScale(1.0f);
    h.Frames(5);
    EXPECT_LT(falling->GetTransform().Position().y, fallingAt.y);
    EXPECT_GT(rec->Count("stay"), 0);
}

}  // namespace

namespace {

// Hears no stays from the floor; everything else as a recorder does.
class NoFloorStays : public Recorder {
public:
    // Changed in a const method, hence mutable; it lets the test see how often the world asks.
    mutable int asked = 0;
    bool WantsCollisionStays(const Collider2D& other) const override {
        ++asked;
        return other.GetGameObject().Name() != "Floor";
    }
};

}  // namespace

TEST_F(PhysicsContacts, ASideThatWantsNoStaysOfAContactStillGetsItsEnterAndExit) {
    GameObject* floor = MakeFloor(ctx);
    auto* floorRec = floor->AddComponent<Recorder>();
    GameObject* a = MakeBall(ctx, "A", {0.0f, 0.5f});
    // Placed one diameter from A, so the two touch from the first step and the stays can be
    // compared with the whole number of steps.
    GameObject* b = MakeBall(ctx, "B", {1.0f, 0.5f});
    auto* picky = a->AddComponent<NoFloorStays>();
    b->AddComponent<Recorder>();
    const long long from = Steps();
    h.Frames(40);
    const long long steps = Steps() - from;
    EXPECT_EQ(picky->Count("enter", "Floor"), 1);
    EXPECT_EQ(picky->Count("stay", "Floor"), 0);
    EXPECT_EQ(picky->Count("stay", "B"), steps) << "its other contact is heard every step";
    EXPECT_EQ(floorRec->Count("stay", "A"), steps) << "the other side still hears every stay";
    // By now A's contacts with the floor and with B have both been asked about, so further steps
    // have nothing new to ask.
    const int asked = picky->asked;
    h.Frames(10);
    EXPECT_EQ(picky->asked, asked) << "asked once a contact, not every step";

    // A component added while the contact lasts is heard from the next step on.
    auto* late = a->AddComponent<Recorder>();
    // Taken as the component is added, so the stays expected are those of the steps after it, with
    // none missed at the start.
    const long long added = Steps();
    h.Frames(5);
    EXPECT_EQ(late->Count("stay", "Floor"), Steps() - added);

    // Lifted off the floor: the exit comes.
    a->GetTransform().SetPosition({-4.0f, 3.0f});
    h.Frames(2);
    EXPECT_EQ(picky->Count("exit", "Floor"), 1);
}

// Neither side of a resting pair hears its stays, so the steps pass it by; a hearer
// added to one side is heard from the next step on all the same.
TEST_F(PhysicsContacts, APairNoSideHearsIsHeardOnceAHearerIsAdded) {
    MakeFloor(ctx);
    GameObject* a = MakeBall(ctx, "A", {0.0f, 0.5f});
    auto* picky = a->AddComponent<NoFloorStays>();
    h.Frames(40);
    // The contact has to be under way before the hearer is added; otherwise the new component
    // would just take part in a fresh contact.
    ASSERT_EQ(picky->Count("enter", "Floor"), 1);
    EXPECT_EQ(picky->Count("stay", "Floor"), 0);
    auto* late = a->AddComponent<Recorder>();
    const long long added = Steps();
    h.Frames(5);
    EXPECT_EQ(late->Count("stay", "Floor"), Steps() - added);
    // Makes sure that steps did run; with none, the check above would compare 0 with 0.
    EXPECT_GT(Steps(), added);
}
