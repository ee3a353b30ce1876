// The per-frame scans of the field (the dead-line warning, eggs outside the field,
// the drop guide) walk a list of the simulated eggs made again only when something
// is switched on or off, and read each egg's diameter worked out once in play: both
// must stay what a fresh look at the pool gives, frame by frame, through drops,
// merges, the pause, the game over and a retry.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/GameHarness.h"

using namespace GameTest;

namespace {

// The simulated eggs as the pool holds them now, in pool order.
std::vector<Egg*> FreshScan(EggMachine& eggs) {
    std::vector<Egg*> list;
    eggs.PoolDic().ForEach([&](EnumEgg, Egg& egg) {
        if (egg.GetGameObject().ActiveSelf() && egg.Rb != nullptr && egg.Rb->Simulated())
            list.push_back(&egg);
    });
    return list;
}

// What differs from a fresh look this frame; empty when nothing does.
std::string Check(GameHarness& h) {
    std::ostringstream out;
    if (h.Eggs().SimulatedEggs() != FreshScan(h.Eggs())) out << " simulated eggs";
    h.Eggs().PoolDic().ForEach([&](EnumEgg kind, Egg& egg) {
        if (!egg.GetGameObject().ActiveSelf()) return;
        if (egg.WorldDiameter() != egg.MeasureDiameter()) out << " diameter of a " << ToString(kind);
    });
    return out.str();
}

TEST(FieldScans, StayWhatAFreshLookAtThePoolGivesThroughAWholeGame) {
    GameHarness h(7);
    h.SkipIntro();
    GameManager& gm = h.Gm();
    const EnumEgg births[] = {EnumEgg::Egg1, EnumEgg::Egg1, EnumEgg::Egg6, EnumEgg::Egg0,
                              EnumEgg::Egg0, EnumEgg::Egg7, EnumEgg::Egg2, EnumEgg::Egg6};
    int born = 0;
    int drops = 0;
    long long firstFailure = -1;
    std::string failure;
    auto frame = [&](int n) {
        for (int i = 0; i < n; ++i) {
            h.Frames(1);
            const std::string wrong = Check(h);
            if (!wrong.empty() && firstFailure < 0) {
                firstFailure = h.Ctx().GetTime().FrameCount();
                failure = wrong;
            }
        }
    };
    // Drops swept across the field and merge births between them, until the pile
    // reaches the dead line.
    for (int round = 0; round < 600 && gm.NowGameState != EnumGameState::GameOver; ++round) {
        if (gm.NowGameState == EnumGameState::Game && !gm.WaitingEggCollision()) {
            const Engine::Key way = (round / 4) % 2 == 0 ? Engine::Key::Left : Engine::Key::Right;
            h.Script().Hold(way);
            frame(1 + round % 7);
            h.Script().Release(way);
            h.Script().Tap(Engine::Key::Space);
            ++drops;
        }
        if (round % 5 == 2 && born < static_cast<int>(std::size(births))) {
            h.Place(births[born], {-0.7f + 0.3f * static_cast<float>(born), 1.0f, 0});
            ++born;
        }
        if (round == 30) {  // the pause, and back
            h.Script().Tap(Engine::Key::Escape);
            frame(40);
            h.Script().Tap(Engine::Key::Escape);
            for (int i = 0; i < 120 && gm.NowGameState != EnumGameState::Game; ++i)
                frame(1);
            EXPECT_EQ(gm.NowGameState, EnumGameState::Game) << "back from the pause";
        }
        frame(25);
    }
    EXPECT_EQ(firstFailure, -1) << "frame " << firstFailure << ":" << failure;
    int merges = 0;
    for (int k = 0; k <= 10; ++k)
        merges += h.Db().GetEggMergeCount(static_cast<EnumEgg>(k));
    EXPECT_GE(drops, 10) << merges << " merges";
    EXPECT_GE(merges, 3) << "the play made merges";
    ASSERT_EQ(gm.NowGameState, EnumGameState::GameOver) << "the pile reached the dead line";

    // Frozen by the game over, then cleared by a retry: the lists follow.
    frame(120);
    EXPECT_TRUE(h.Eggs().SimulatedEggs().empty()) << "the game over froze every egg";
    gm.Retry();
    frame(240);
    EXPECT_EQ(firstFailure, -1) << "frame " << firstFailure << ":" << failure;
    EXPECT_EQ(h.Eggs().SimulatedEggs(), FreshScan(h.Eggs()));
}

TEST(FieldScans, AnEggBackFromItsPoolIsMeasuredAgain) {
    GameHarness h;
    h.SkipIntro();
    Egg* egg = h.Place(EnumEgg::Egg2, {0, 0, 0});
    ASSERT_NE(egg, nullptr);
    const float inPlay = egg->WorldDiameter();
    EXPECT_EQ(inPlay, egg->MeasureDiameter());
    egg->Clean();
    // Set up afresh while in its pool (as a template recipe would): the figure follows.
    egg->SetSize(2.0f);
    EXPECT_EQ(egg->WorldDiameter(), egg->MeasureDiameter());
    EXPECT_NE(egg->WorldDiameter(), inPlay);
    egg->FireEgg({0, 0, 0}, false);
    EXPECT_EQ(egg->WorldDiameter(), egg->MeasureDiameter());
}

}  // namespace
