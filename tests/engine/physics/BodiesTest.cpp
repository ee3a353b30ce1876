/*
 * Checks how rigid bodies, their colliders and the objects that carry them stay in step with the
 * physics world. The tests build small scenes, run headless frames and compare object positions
 * with what free fall or rest on a floor should give. Transforms are the meeting point: game code
 * moves an object and the body follows, then the steps move the body and the object's transform is
 * written back. Many cases change something while a body is switched off, inactive or asleep, then
 * check that the change holds once it takes part again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class PhysicsBodies : public ::testing::Test {
protected:
    TestSupport::Harness h;
    Context& ctx = h.Ctx();
    long long Steps() { return Physics2D(ctx).StepCount(); }
};

TEST_F(PhysicsBodies, WorldIsMadeOnDemandInThePhysicsStage) {
    // Looking the world up does not make it; the ball below does, through the components it is
    // given.
    EXPECT_EQ(FindPhysics2D(ctx), nullptr);
    MakeBall(ctx, "Ball", {0.0f, 0.0f});
    PhysicsWorld* world = FindPhysics2D(ctx);
    ASSERT_NE(world, nullptr);
    // The cast lets both sides be compared as FrameSystem pointers, the type under which the
    // context keeps its stages.
    EXPECT_EQ(static_cast<FrameSystem*>(world), ctx.GetSystem(FrameStage::Physics));
    EXPECT_EQ(&Physics2D(ctx), world);
    EXPECT_EQ(world->Gravity(), (Vector2{0.0f, -9.81f}));
}

TEST_F(PhysicsBodies, StepsFollowScaledTimeWithACapPerFrame) {
    PhysicsWorld& world = Physics2D(ctx);
    const double step = ctx.GetTime().FixedDeltaTime();
    const double frame = 1.0 / 60.0;  // the headless frame at the default target rate
    // Sixty frames make one second. With a step of 0.02 s, for example, the sum is 0.5 + 50 and
    // the floor 50; the half step keeps rounding errors of the frame times away from a whole
    // number, where they could tip the count by one.
    h.Frames(60);
    // The accumulator starts half a step ahead.
    EXPECT_EQ(world.StepCount(), static_cast<long long>(std::floor(0.5 + 60 * frame / step)));

    ctx.GetTime().SetTimeScale(0.5f);
    const long long before = world.StepCount();
    h.Frames(120);
    // 120 frames at half speed are one second of scaled time. What the accumulator holds at the
    // start and end can shift the count by a step, hence the tolerance of 1.
    EXPECT_NEAR(static_cast<double>(world.StepCount() - before), 120 * frame * 0.5 / step, 1.0);

    // A stalled machine: every frame lasts a third of a second.
    HeadlessPlatform slowPlatform(HeadlessOptions{1.0f / 3.0f});
    Context slow(slowPlatform);
    slow.GetTime().SetTargetFrameRate(0);  // frames last frameSeconds
    PhysicsWorld& slowWorld = Physics2D(slow);
    for (int i = 0; i < 3; ++i)
        slow.RunFrame();
    // Equality needs each of the three frames to run into the cap; an uncapped frame would take
    // the number of steps given in the message.
    EXPECT_EQ(slowWorld.StepCount(), 3 * slowWorld.MaxStepsPerFrame())
        << "a third of a second per frame would need " << (1.0 / 3.0) / step << " steps";
}

TEST_F(PhysicsBodies, MovingANonSimulatedBodyMovesItsBody) {
    MakeFloor(ctx, -10.0f);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 5.0f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    h.Frames(2);
    ball->GetTransform().SetPosition({3.0f, 2.0f});
    // The body is out of the simulation, so these frames must neither pull it down nor put the
    // object back to y = 5.
    h.Frames(2);
    EXPECT_EQ(rb->Position(), (Vector2{3.0f, 2.0f})) << "held and moved by game code";

    rb->SetSimulated(true);
    // Ten frames are about 0.17 s, a fall of some 0.14 m from y = 2. A body that had kept its
    // first place would still be near 4.9 and fail the upper bound.
    h.Frames(10);
    const Vector3 p = ball->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_LT(p.y, 2.0f) << "falls from where it was put, not from where it was made";
    EXPECT_GT(p.y, 1.0f);
}

// Settings changed while a body is out of the simulation (switched off, or its
// object deactivated as pooled objects are) hold from its first step back.
TEST_F(PhysicsBodies, SettingsChangedWhileOutOfTheSimulationHoldWhenItComesBack) {
    struct Case {
        const char* name;
        void (*change)(Rigidbody2D&);
        float minRise;  // change of height after a second back, at least ...
        float maxRise;  // ... and at most
    };
    // The bounds come from one second of motion starting at rest. Upward gravity gives 0.5 * 9.81,
    // about 4.9 m, inside 2 to 10. Damping of 1000 limits the falling speed to about 9.81 / 1000
    // m/s, so the ball sinks roughly 0.01 m.
    const Case cases[] = {
        {"no gravity", [](Rigidbody2D& rb) { rb.GravityScale = 0.0f; }, -0.001f, 0.001f},
        {"gravity upwards", [](Rigidbody2D& rb) { rb.GravityScale = -1.0f; }, 2.0f, 10.0f},
        {"made static", [](Rigidbody2D& rb) { rb.Type = BodyType::Static; }, -0.001f, 0.001f},
        {"heavy damping", [](Rigidbody2D& rb) { rb.LinearDamping = 1000.0f; }, -0.05f, 0.0f},
    };
    for (const bool deactivate : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (deactivate ? ", object deactivated" : ", switched off"));
            GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.0f});
            auto* rb = ball->GetComponent<Rigidbody2D>();
            h.Frames(5);
            // Shows that the body was simulated with its old settings first, so the change really
            // comes after the world has taken those in.
            ASSERT_LT(ball->GetTransform().Position().y, 0.0f) << "falls at first";
            if (deactivate) {
                ball->SetActive(false);
            } else {
                rb->SetSimulated(false);
            }
            h.Frames(2);
            // Clears the speed gained in the first fall, about 0.8 m/s; otherwise the ball without
            // gravity would coast on and leave its narrow bounds.
            rb->SetVelocity({0.0f, 0.0f});
            c.change(*rb);
            h.Frames(3);
            if (deactivate) {
                ball->SetActive(true);
            } else {
                rb->SetSimulated(true);
            }
            // Read after the return but before the next frame, so the rise covers exactly the 60
            // frames that follow.
            const float y = ball->GetTransform().Position().y;
            h.Frames(60);
            const float rise = ball->GetTransform().Position().y - y;
            EXPECT_GE(rise, c.minRise);
            EXPECT_LE(rise, c.maxRise);
            ctx.Destroy(ball);
            // A frame lets the destruction finish, so the next case's ball, made at the same spot,
            // starts alone.
            h.Frames(1);
        }
    }
}

// A body whose object is inactive is passed by when the world syncs: wherever the
// object is moved meanwhile, the body comes back from where the object stands then.
TEST_F(PhysicsBodies, APooledBodyComesBackWhereItsObjectIsPut) {
    struct Case {
        const char* name;
        bool simulatedOff;  // switched off before its object is, as a pool does
        bool movedAway;     // moved while inactive, frames before it comes back
    };
    MakeFloor(ctx, -10.0f);
    GameObject* block = MakeFloor(ctx, 3.0f, 2.0f, "Block");  // where it was moved away to
    block->GetTransform().SetPosition({-6.0f, 2.5f});
    // The four cases cover each pairing of the two flags.
    for (const Case& c : {Case{"put back as it comes", true, false}, Case{"moved while away", true, true},
                          Case{"deactivated as it falls", false, true}, Case{"unmoved", false, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.0f});
        auto* rb = ball->GetComponent<Rigidbody2D>();
        auto* seen = ball->AddComponent<Recorder>();
        h.Frames(5);
        // Where the ball has fallen to; the cases that do not move it while inactive bring it back
        // here.
        const Vector3 left = ball->GetTransform().Position();
        ASSERT_LT(left.y, 0.0f) << "falls at first";
        if (c.simulatedOff) rb->SetSimulated(false);
        // In the cases still simulated, the move and the deactivation follow each other without a
        // step, so the body must not reappear at y = -20 later.
        ball->GetTransform().SetPosition({0.0f, -20.0f});  // its pool's place, below the floor
        ball->SetActive(false);
        h.Frames(3);
        if (c.movedAway) {
            ball->GetTransform().SetPosition({-6.0f, 3.5f});  // resting on the block
            // Read without a frame between, so the position has to come from the object and not
            // from the last sync of the body.
            EXPECT_EQ(rb->Position(), (Vector2{-6.0f, 3.5f})) << "an inactive body is where its object is";
            h.Frames(3);
        }
        const Vector2 back = c.movedAway ? Vector2{4.0f, 6.0f} : left.XY();
        // In a pool's order: switched on, put in place, activated.
        rb->SetSimulated(true);
        // Simulation is switched on while the object is still inactive at its old place. The body
        // must not enter the world there; the place that counts is the one held when the object is
        // activated.
        ball->GetTransform().SetPosition({back.x, back.y});
        ball->SetActive(true);
        h.Frames(10);
        const Vector3 p = ball->GetTransform().Position();
        EXPECT_FLOAT_EQ(p.x, back.x);
        EXPECT_LT(p.y, back.y) << "falls from where it came back";
        // Ten frames of falling cover well under 2 m, even with the speed from before the pool
        // kept, so a lower value means a start from the wrong place.
        EXPECT_GT(p.y, back.y - 2.0f);
        EXPECT_EQ(seen->Count("enter"), 0) << "touched neither the block nor the floor it was under";
        // Back in play, it follows its object again.
        ball->GetTransform().SetPosition({2.0f, 8.0f});
        h.Frames(1);
        EXPECT_FLOAT_EQ(ball->GetTransform().Position().x, 2.0f);
        EXPECT_NEAR(ball->GetTransform().Position().y, 8.0f, 0.1f);
        ctx.Destroy(ball);
        h.Frames(1);
    }
}

// A body asleep at rest is not checked for changes on every step: a change holds
// from the step after it is woken or moved.
TEST_F(PhysicsBodies, ChangesToASleepingBodyHoldOnceItIsWokenOrMoved) {
    struct Case {
        const char* name;
        void (*change)(Rigidbody2D&);
        float restsAt;  // height of the centre above the floor after a second
    };
    // The collider is reached through the body's object, since the cases hand over just the
    // Rigidbody2D. A circle rests with its centre one radius up, so growing it to 1 moves the
    // expected height to 1.
    auto radius = [](Rigidbody2D& rb) { rb.GetGameObject().GetComponent<CircleCollider2D>()->Radius = 1.0f; };
    const Case cases[] = {
        {"grown", radius, 1.0f},
        {"damped, then pushed", [](Rigidbody2D& rb) { rb.LinearDamping = 20.0f; }, 0.5f},
    };
    MakeFloor(ctx, 0.0f);
    for (const bool move : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (move ? ", moved" : ", woken"));
            // Dropped from 0.1 m above its resting height of 0.5, so it settles and falls asleep
            // soon.
            GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.6f});
            auto* rb = ball->GetComponent<Rigidbody2D>();
            // Without this wait the change would reach a body still awake, which is not the case
            // under test.
            ASSERT_TRUE(RunUntil(h, [&] { return !rb->IsAwake(); })) << "comes to rest";
            c.change(*rb);
            if (move) {
                const Vector3 p = ball->GetTransform().Position();
                // One centimetre is enough to count as a move and small enough not to matter to
                // the limits checked below.
                ball->GetTransform().SetPosition({p.x + 0.01f, p.y});
            } else {
                rb->WakeUp();
            }
            // Gives the damping something to slow: at 20 per second a speed of 3 m/s dies out
            // after about 3 / 20 = 0.15 m, while an undamped ball could roll metres in the same
            // second.
            rb->SetVelocity({3.0f, 0.0f});
            h.Frames(60);
            EXPECT_NEAR(ball->GetTransform().Position().y, c.restsAt, 0.05f);
            // Picks out the damped case. Comparing floats exactly works here because both sides
            // are the same literal.
            if (c.restsAt == 0.5f) {
                EXPECT_LT(ball->GetTransform().Position().x, 0.5f) << "damped: rolled less than half a metre";
            }
            ctx.Destroy(ball);
            h.Frames(1);
        }
    }
}

TEST_F(PhysicsBodies, TeleportedBodyKeepsNoStalePosition) {
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.0f});
    h.Frames(20);
    ASSERT_LT(ball->GetTransform().Position().y, -0.1f);
    ball->GetTransform().SetPosition({-4.0f, 10.0f});
    // After 20 frames the ball falls at about 3.3 m/s, so one more frame takes it some 0.05 m
    // down, inside the tolerance of 0.1. A leftover of the old place would pull it much further
    // away.
    h.Frames(1);
    const Vector3 p = ball->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, -4.0f);
    EXPECT_NEAR(p.y, 10.0f, 0.1f) << "continues from the new place";
}

TEST_F(PhysicsBodies, WriteBackKeepsDepthAndWorksUnderAParent) {
    GameObject* holder = ctx.CreateGameObject("Holder");
    holder->GetTransform().SetPosition({10.0f, 0.0f});
    holder->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* ball = ctx.CreateGameObject("Ball", &holder->GetTransform());
    // World (11, 3) is local (0.5, 1.5) under a holder at x = 10 with scale 2. If the write-back
    // stored the body's position as a local one, the ball would turn up near (32, 6).
    ball->GetTransform().SetPosition({11.0f, 3.0f, 0.25f});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    h.Frames(10);
    const Vector3 world = ball->GetTransform().Position();
    EXPECT_NEAR(world.x, rb->Position().x, 1e-4f);
    EXPECT_NEAR(world.y, rb->Position().y, 1e-4f) << "world position written through the parent";
    EXPECT_LT(world.y, 3.0f);
    // The body knows x and y alone, so z must be kept from the transform when the position is
    // written.
    EXPECT_NEAR(world.z, 0.25f, 1e-5f);
}

TEST_F(PhysicsBodies, ChildColliderIsAShapeOfItsParentsBody) {
    MakeFloor(ctx);
    GameObject* body = ctx.CreateGameObject("Body");
    body->GetTransform().SetPosition({0.0f, 3.0f});
    auto* rb = body->AddComponent<Rigidbody2D>();
    // Keeps the foot straight below the body; free to turn, the body would tip over on its round
    // foot and the heights would not hold.
    rb->FixedRotation = true;
    auto* bodyRec = body->AddComponent<Recorder>();
    GameObject* foot = ctx.CreateGameObject("Foot", &body->GetTransform());
    foot->GetTransform().SetLocalPosition({0.0f, -1.0f});
    auto* circle = foot->AddComponent<CircleCollider2D>();
    auto* footRec = foot->AddComponent<Recorder>();
    EXPECT_EQ(circle->AttachedRigidbody(), rb);

    h.Frames(120);
    // The foot's circle of radius 0.5 rests with its centre at 0.5, and the body stands 1 above
    // it, at 1.5.
    EXPECT_NEAR(body->GetTransform().Position().y, 1.5f, 0.02f) << "rests on its foot";
    EXPECT_NEAR(foot->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(footRec->Count("enter", "Floor"), 1);
    EXPECT_EQ(bodyRec->Count("enter", "Floor"), 1) << "the body's object hears too";
}

TEST_F(PhysicsBodies, StaticChildColliderFollowsItsMovedParent) {
    GameObject* shelf = ctx.CreateGameObject("Shelf");
    GameObject* board = ctx.CreateGameObject("Board", &shelf->GetTransform());
    board->GetTransform().SetLocalPosition({1.0f, 0.0f});
    auto* box = board->AddComponent<BoxCollider2D>();
    PhysicsWorld& world = Physics2D(ctx);
    // Neither object has a Rigidbody2D, so the box is a static shape. The queries here run without
    // a frame between, so each must take in moved transforms itself.
    EXPECT_EQ(world.OverlapPoint({1.0f, 0.0f}), box);

    shelf->GetTransform().SetPosition({10.0f, 5.0f});
    shelf->GetTransform().SetRotation(90.0f);
    EXPECT_EQ(world.OverlapPoint({1.0f, 0.0f}), nullptr);
    // Turned by 90 degrees, the offset (1, 0) becomes (0, 1); added to (10, 5) it gives (10, 6).
    EXPECT_EQ(world.OverlapPoint({10.0f, 6.0f}), box) << "offset turned with the parent";
}

TEST_F(PhysicsBodies, ScaleChangeRebuildsShapesWithoutBreakingContact) {
    MakeFloor(ctx);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.5f});
    auto* rec = ball->AddComponent<Recorder>();
    h.Frames(30);
    ASSERT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
    ball->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});  // radius by the larger axis
    // The grown circle starts half a metre deep in the floor, and the frames give the solver time
    // to push it out to its new height of 1.
    h.Frames(60);
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.02f) << "radius is now 1";
    EXPECT_EQ(rec->Count("enter"), 1);
    EXPECT_EQ(rec->Count("exit"), 0) << "a rebuilt shape that still touches is the same contact";
}

// Each setting a shape is made of, changed after the shape was built, reshapes it
// before the next query or step; changed back, it is as it was.
struct ReshapeCase {
    const char* name;
    void (*change)(GameObject& ball, bool on);
};

const ReshapeCase kReshapes[] = {
    {"Radius", [](GameObject& g, bool on) { g.GetComponent<CircleCollider2D>()->Radius = on ? 1.0f : 0.5f; }},
    {"Offset",
     [](GameObject& g, bool on) {
         g.GetComponent<CircleCollider2D>()->Offset = on ? Vector2{0.5f, 0.0f} : Vector2{};
     }},
    {"OwnScale",
     [](GameObject& g, bool on) {
         g.GetTransform().SetLocalScale(on ? Vector3{2, 2, 1} : Vector3{1, 1, 1});
     }},
    {"ParentScale",
     [](GameObject& g, bool on) {
         g.GetTransform().Parent()->SetLocalScale(on ? Vector3{2, 2, 1} : Vector3{1, 1, 1});
     }},
};

TEST(PhysicsShapes, ChangedSettingsReshapeTheCollider) {
    for (const ReshapeCase& rc : kReshapes) {
        TestSupport::Harness h;
        Context& ctx = h.Ctx();
        // With no gravity the ball stays at the origin while frames run, so the probe's result
        // depends on the shape alone.
        Physics2D(ctx).SetGravity({0.0f, 0.0f});
        GameObject* holder = ctx.CreateGameObject("Holder");
        GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.0f});
        ball->GetTransform().SetParent(&holder->GetTransform());
        auto* circle = ball->GetComponent<CircleCollider2D>();
        PhysicsWorld& world = Physics2D(ctx);
        h.Frames(3);
        const Vector2 probe{0.8f, 0.0f};
        ASSERT_EQ(world.OverlapPoint(probe), nullptr) << rc.name;
        rc.change(*ball, true);
        // No frame has run since the change, so the query itself must notice it; the frames below
        // then test the same for steps.
        EXPECT_EQ(world.OverlapPoint(probe), circle) << rc.name;
        h.Frames(3);
        EXPECT_EQ(world.OverlapPoint(probe), circle) << rc.name << ", after steps";
        rc.change(*ball, false);
        EXPECT_EQ(world.OverlapPoint(probe), nullptr) << rc.name << ", changed back";
    }
}

TEST_F(PhysicsBodies, FloorTurnedIntoATriggerLetsTheBallFall) {
    GameObject* floor = MakeFloor(ctx);
    GameObject* ball = MakeBall(ctx, "Ball", {0.0f, 0.5f});
    h.Frames(30);
    ASSERT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
    floor->GetComponent<BoxCollider2D>()->Trigger = true;
    h.Frames(30);
    // Half a second of free fall is about 1.2 m, from 0.5 down to about -0.7.
    EXPECT_LT(ball->GetTransform().Position().y, -0.5f);
}

TEST_F(PhysicsBodies, MassIsTheBodysWhateverItsSize) {
    Physics2D(ctx).SetGravity({0.0f, 0.0f});
    for (float radius : {0.25f, 2.0f}) {
        // Ten radii from the origin puts the balls at x = 2.5 and x = 20, well apart from each
        // other.
        GameObject* ball = MakeBall(ctx, "Ball", {radius * 10.0f, 0.0f}, radius);
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->Mass = 2.0f;
        rb->AddImpulse({4.0f, 0.0f});
        // 4 / 2 = 2 m/s for both sizes. If mass followed area, the larger ball would be 64 times
        // as heavy. No frame runs, so the new mass must count before the impulse does.
        EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-4f) << "radius " << radius;
    }
}

TEST_F(PhysicsBodies, ColliderAddedBeforeItsRigidbodyStillMoves) {
    GameObject* ball = ctx.CreateGameObject("Ball");
    ball->AddComponent<CircleCollider2D>();  // wakes at once as a static shape
    auto* rb = ball->AddComponent<Rigidbody2D>();
    auto* circle = ball->GetComponent<CircleCollider2D>();
    h.Frames(10);
    EXPECT_EQ(circle->AttachedRigidbody(), rb);
    EXPECT_LT(ball->GetTransform().Position().y, -0.05f) << "falls";

    ctx.Destroy(rb);
    // The body goes by the end of this frame, and the collider must then carry on as a static
    // shape.
    h.Frames(1);
    const float y = ball->GetTransform().Position().y;
    EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D(ctx).OverlapPoint({0.0f, y}), circle) << "a static shape where it stopped";
    h.Frames(10);
    EXPECT_EQ(ball->GetTransform().Position().y, y);
}

struct FloorCase {
    const char* name;
    void (*build)(GameObject&);
    float restY;  // expected height of a ball of radius 0.5
};

const FloorCase kFloors[] = {
    {"Box",
     [](GameObject& g) {
         g.AddComponent<BoxCollider2D>()->Size = {20.0f, 1.0f};
     },
     0.5f},
    {"WidePolygonOfTwelveCorners",
     [](GameObject& g) {
         // Twelve points on a flat ellipse, 10 wide and 0.5 high from its centre. The first, at
         // angle 0, is (0, 0.5), which puts the top of the floor at y = 0 once the object stands
         // at -0.5.
         auto* poly = g.AddComponent<PolygonCollider2D>();
         for (int i = 0; i < 12; ++i) {
             const float a = static_cast<float>(i) * 6.2831853f / 12.0f;
             poly->Points.push_back({10.0f * std::sin(a), 0.5f * std::cos(a)});
         }
     },
     0.5f},
    {"Edge",
     [](GameObject& g) {
         g.AddComponent<EdgeCollider2D>()->Points = {{-10, 0.5f}, {-2, 0.5f}, {2, 0.5f}, {10, 0.5f}};
     },
     0.5f},
};

TEST(PhysicsShapes, BallRestsOnEveryKindOfFloor) {
    for (const FloorCase& fc : kFloors) {
        TestSupport::Harness h;
        GameObject* floor = h.Ctx().CreateGameObject("Floor");
        floor->GetTransform().SetPosition({0.0f, -0.5f});  // top of each floor at y = 0
        fc.build(*floor);
        GameObject* ball = MakeBall(h.Ctx(), "Ball", {0.1f, 2.0f});
        // Two seconds are enough to fall 1.5 m and settle.
        h.Frames(120);
        // Polygons carry a 1 cm skin, edges and circles none.
        EXPECT_NEAR(ball->GetTransform().Position().y, fc.restY, 0.025f) << fc.name;
    }
}

TEST(PhysicsShapes, DegenerateOutlinesWarnAndMakeNoShape) {
    // Captures from before the scene is built, since a warning may come as soon as a shape is
    // tried.
    LogCapture log;
    TestSupport::Harness h;
    GameObject* line = h.Ctx().CreateGameObject("Line");
    line->AddComponent<PolygonCollider2D>()->Points = {{0, 0}, {1, 0}, {2, 0}, {2, 0}};
    GameObject* dot = h.Ctx().CreateGameObject("Dot");
    dot->AddComponent<EdgeCollider2D>()->Points = {{1, 1}, {1, 1.001f}};
    // At x = 1 the ball falls across both outlines, so either one would stop it if it had become a
    // shape.
    GameObject* ball = MakeBall(h.Ctx(), "Ball", {1.0f, 2.0f});
    h.Frames(60);
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "Line")) << "collinear points";
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "Dot")) << "points closer than 5 mm";
    EXPECT_LT(ball->GetTransform().Position().y, -0.5f) << "nothing to land on";

    // Scaled to nothing is not an authoring fault: no warning.
    log.Clear();
    GameObject* shrunk = h.Ctx().CreateGameObject("Shrunk");
    shrunk->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    shrunk->AddComponent<BoxCollider2D>();
    h.Frames(2);
    // Line and Dot are still in the scene, so zero also means that their warnings are not
    // repeated.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// Same scene, same steps, same numbers.
std::vector<Vector3> RunPile() {
    TestSupport::Harness h;
    MakeFloor(h.Ctx());
    for (float x : {-3.0f, 3.0f}) {
        GameObject* wall = h.Ctx().CreateGameObject("Wall");
        wall->GetTransform().SetPosition({x, 5.0f});
        wall->AddComponent<BoxCollider2D>()->Size = {0.5f, 10.0f};
    }
    std::vector<GameObject*> balls;
    for (int i = 0; i < 40; ++i) {
        // Five rows of eight, each row shifted by 0.07 and 1.1 higher so that the pile tumbles.
        // Ball 11, for example, is in row 1, place 3: x = -2 + 1.5 + 0.07 = -0.43, y = 2.1 and
        // radius 0.21. With radii up to 0.24 and a spacing of 0.5, neighbours start apart.
        const float x = -2.0f + static_cast<float>(i % 8) * 0.5f + (i / 8) * 0.07f;
        balls.push_back(MakeBall(h.Ctx(), "Ball", {x, 1.0f + static_cast<float>(i / 8) * 1.1f},
                                 0.2f + 0.01f * static_cast<float>(i % 5)));
    }
    h.Frames(200);
    std::vector<Vector3> out;
    for (GameObject* b : balls)
        out.push_back(b->GetTransform().Position());
    return out;
}

TEST(PhysicsDeterminism, SameSetupGivesIdenticalPositions) {
    const std::vector<Vector3> first = RunPile();
    const std::vector<Vector3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared without a tolerance on purpose: a small difference already means the steps did
        // not run alike.
        EXPECT_EQ(first[i], second[i]) << "ball " << i;
    }
    // Ball 0 started at (-2, 1); without this check two runs in which nothing moved would pass as
    // well.
    EXPECT_NE(first[0], (Vector3{-2.0f, 1.0f, 0.0f})) << "the pile did move";
}

}  // namespace
