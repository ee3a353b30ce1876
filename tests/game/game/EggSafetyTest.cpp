// What keeps a game from locking up: eggs come out of their pool at rest, an egg
// that leaves the field goes back and frees the dropper, and a drop that touches
// nothing but walls frees it after a while.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameHarness.h"

using namespace GameTest;
using Engine::Vector3;

namespace {

struct EggSafety : ::testing::Test {
    GameHarness h;
    void SetUp() override { h.SkipIntro(); }

    // An egg sent flying, then back to its pool the two ways play returns one. A
    // kind the dropper never holds, so the held egg stays out of the way.
    Egg* ThrownAndReturned(bool byRetry) {
        Egg* egg = h.Place(EnumEgg::Egg7, {0, 0, 0});
        egg->Rb->SetVelocity({9.0f, 7.0f});
        egg->Rb->SetAngularVelocity(400.0f);
        h.Frames(1);
        if (byRetry) {
            h.Eggs().Retry();
        } else {
            egg->StopEgg();  // game over freezes it with its speed...
            egg->Clean();    // ...and a retry or merge returns it
        }
        return egg;
    }
};

TEST_F(EggSafety, AnEggPutIntoPlayStartsAtRestWhicheverWayItLeftThePool) {
    for (bool byRetry : {false, true}) {
        Egg* egg = ThrownAndReturned(byRetry);
        Egg* again = h.Eggs().GetEgg(EnumEgg::Egg7);
        ASSERT_EQ(again, egg) << "the pool hands the same egg out again";
        again->FireEgg({1.0f, 1.0f, 0}, false);
        EXPECT_EQ(again->Rb->Velocity().x, 0.0f);
        EXPECT_EQ(again->Rb->Velocity().y, 0.0f);
        EXPECT_EQ(again->Rb->AngularVelocity(), 0.0f);
        // One step of gravity later it falls straight down.
        h.Frames(1);
        EXPECT_NEAR(again->GetTransform().Position().x, 1.0f, 1e-4f) << "byRetry " << byRetry;
        h.Eggs().Retry();
    }
}

TEST_F(EggSafety, TheDroppedEggKeepsNoLeftoverSpeed) {
    GameManager& gm = h.Gm();
    Egg* held = gm.NowEgg;
    ASSERT_NE(held, nullptr);
    held->Rb->SetVelocity({10.0f, 10.0f});  // what a pooled body may still carry
    h.Script().Tap(Engine::Key::Space);
    h.Frames(1);
    ASSERT_TRUE(gm.WaitingEggCollision());
    EXPECT_NEAR(held->Rb->Velocity().x, 0.0f, 1e-4f);
    EXPECT_LT(held->Rb->Velocity().y, 0.0f) << "only gravity moves it";
    EXPECT_GT(held->Rb->Velocity().y, -1.0f);
}

TEST_F(EggSafety, AnEggThatLeavesTheFieldGoesBackAndFreesTheDropper) {
    GameManager& gm = h.Gm();
    struct Case {
        const char* what;
        Vector3 to;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c :
         {Case{"over the right wall", {gm.FieldMax.x + 0.5f, 0.0f, 0}},
          Case{"over the left wall", {gm.FieldMin.x - 0.5f, 2.0f, 0}},
          Case{"below the floor", {0.0f, gm.FieldMin.y - 1.0f, 0}},
          Case{"far above the top", {0.0f, gm.FieldMax.y + 1.0f, 0}}, Case{"nowhere", {nan, nan, 0}}}) {
        ASSERT_TRUE(h.RunUntil([&] { return gm.NowEgg != nullptr && !gm.WaitingEggCollision(); }, 300));
        Egg* dropped = gm.NowEgg;
        h.Script().Tap(Engine::Key::Space);
        h.Frames(1);
        ASSERT_TRUE(gm.WaitingEggCollision()) << c.what;
        Engine::LogCapture log;
        const int returned = gm.EggsReturnedFromOutside();
        dropped->GetTransform().SetPosition(c.to);
        h.Frames(2);
        EXPECT_FALSE(dropped->GetGameObject().ActiveSelf()) << c.what << ": back in its pool";
        EXPECT_FALSE(gm.WaitingEggCollision()) << c.what << ": the dropper is free";
        EXPECT_NE(gm.NowEgg, nullptr) << c.what;
        EXPECT_EQ(gm.EggsReturnedFromOutside(), returned + 1) << c.what;
        EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "left the field")) << c.what;
        h.Frames(2);
    }
}

TEST_F(EggSafety, AMergeBirthOutsideTheFieldGoesBackWithoutTouchingTheDropper) {
    GameManager& gm = h.Gm();
    Egg* held = gm.NowEgg;
    Egg* stray = h.Place(EnumEgg::Egg5, {0.0f, gm.FieldMin.y - 2.0f, 0});
    h.Frames(1);
    EXPECT_FALSE(stray->GetGameObject().ActiveSelf());
    EXPECT_EQ(gm.NowEgg, held) << "the held egg stays";
    EXPECT_TRUE(held->GetGameObject().ActiveSelf());
}

TEST_F(EggSafety, ADropThatTouchesOnlyWallsFreesTheDropperAfterTheWaitLimit) {
    GameManager& gm = h.Gm();
    gm.MaxDropWaitSeconds = 0.5f;
    Egg* held = gm.NowEgg;
    h.Script().Tap(Engine::Key::Space);
    h.Frames(1);
    // Held in the air where nothing is, as if it lay on top of a wall.
    held->Rb->GravityScale = 0.0f;
    held->GetTransform().SetPosition({0.0f, 2.0f, 0});
    Engine::LogCapture log;
    ASSERT_TRUE(h.RunUntil([&] { return !gm.WaitingEggCollision(); }, 120));
    EXPECT_EQ(gm.DropWaitsTimedOut(), 1);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "the dropper is free again"));
    Egg* next = gm.NowEgg;
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(held->GetGameObject().ActiveSelf()) << "the slow egg plays on";
    // Its late first touch must not take another egg for the dropper.
    held->Rb->GravityScale = 1.0f;
    h.Frames(120);
    EXPECT_EQ(gm.NowEgg, next);
}

TEST_F(EggSafety, SwappingWithNoHeldEggLeavesNoStrayEgg) {
    GameManager& gm = h.Gm();
    gm.CheatEgg(EnumEgg::Egg8);
    ASSERT_NE(gm.NowEgg, nullptr);
    EXPECT_EQ(gm.NowEgg->EggType, EnumEgg::Egg8) << "a held egg is swapped";
    h.Script().Tap(Engine::Key::Space);
    h.Frames(1);
    ASSERT_TRUE(gm.WaitingEggCollision());
    Engine::LogCapture log;
    gm.CheatEgg(EnumEgg::Egg9);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "no egg is held"));
    ASSERT_TRUE(h.RunUntil([&] { return !gm.WaitingEggCollision(); }, 300));
    h.Frames(2);
    for (Egg* e : h.Eggs().GetAllActiveEggList()) {
        EXPECT_TRUE(e == gm.NowEgg || e->Rb->Simulated())
            << ToString(e->EggType) << " left frozen in the field";
    }
    EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg9), 0);
}

}  // namespace
