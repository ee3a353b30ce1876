// Merge play through the real game scene: drops, first touches, merges, the dead
// line, scoring and the progress counters.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameHarness.h"
#include "ui/ScoreUI.h"
#include "ui/StampUI.h"

using namespace GameTest;
using Engine::Vector3;

namespace {

// Records what an egg touched, for tests that need to know a contact happened.
class ContactProbe : public Engine::Component {
public:
    // Tags in the order the contacts began, so back() is the latest thing the egg ran into; the
    // wall-slide test ends on that.
    std::vector<std::string> tags;
    void OnCollisionEnter2D(const Engine::Collision2D& c) override {
        tags.push_back(c.GetGameObject().Tag());
    }
};

// GoogleTest builds a new fixture for each test, so a body starts with its own harness, past the
// intro, and inherits no eggs or scores from another test.
struct MergePlay : ::testing::Test {
    GameHarness h;
    void SetUp() override { h.SkipIntro(); }
};

TEST_F(MergePlay, DropCountsTheKindAndLocksTheDropperUntilTheFirstTouch) {
    GameManager& gm = h.Gm();
    ASSERT_EQ(gm.NowGameState, EnumGameState::Game);
    Egg* held = gm.NowEgg;
    ASSERT_NE(held, nullptr);
    const EnumEgg kind = held->EggType;
    // Read before the drop, since the counter is judged by its difference: a count of 5 here must
    // be 6 afterwards.
    const int before = h.Db().GetEggCount(kind);
    // Forgets the sounds played so far, so that the first drop makes the count of "Birth" exactly
    // 1 and an ignored second tap leaves it there.
    h.Audio().Clear();

    h.Script().Tap(Engine::Key::Space);
    h.Frames(1);
    EXPECT_EQ(gm.NowEgg, nullptr);
    EXPECT_TRUE(gm.WaitingEggCollision());
    EXPECT_TRUE(held->Falling);
    EXPECT_EQ(h.Db().GetEggCount(kind), before + 1);
    EXPECT_EQ(h.Audio().CountPlayed("Birth"), 1);

    h.Script().Tap(Engine::Key::Space);  // still in the air: ignored
    h.Frames(1);
    EXPECT_EQ(h.Audio().CountPlayed("Birth"), 1);

    // The limit of 300 frames, five seconds, makes an egg that never lands fail the test instead
    // of hanging it.
    ASSERT_TRUE(h.RunUntil([&] { return !gm.WaitingEggCollision(); }, 300));
    EXPECT_FALSE(held->Falling);
    ASSERT_NE(gm.NowEgg, nullptr) << "the next egg is at the dropper";
    EXPECT_NE(gm.NowEgg, held);
    EXPECT_FALSE(gm.NowEgg->Rb->Simulated()) << "a held egg takes part in nothing";
}

TEST_F(MergePlay, HoldingJumpDropsOnceAndCancelOpensTheMenuWithoutMoving) {
    GameManager& gm = h.Gm();
    // Held, not tapped: the key stays down through the fall, the landing and 20 frames more. If
    // the dropper read the key's state and not its press, the next egg would go as soon as the
    // lock opened and NowEgg would be null below.
    h.Script().Hold(Engine::Key::Space);
    h.Frames(1);
    ASSERT_TRUE(h.RunUntil([&] { return !gm.WaitingEggCollision(); }, 300));
    h.Frames(20);
    EXPECT_NE(gm.NowEgg, nullptr) << "a held Jump does not drop again";
    h.Script().Release(Engine::Key::Space);

    const float x = gm.PlayerTentacle->GetTransform().Position().x;
    h.Script().Tap(Engine::Key::Escape);
    // Both keys are tapped before the same frame runs, so menu and drop compete. The menu must
    // win: the egg stays held and the dropper keeps its x.
    h.Script().Tap(Engine::Key::Space);
    h.Frames(1);
    EXPECT_EQ(gm.NowGameState, EnumGameState::Menu);
    EXPECT_NE(gm.NowEgg, nullptr) << "no drop in the frame the menu opens";
    EXPECT_FLOAT_EQ(gm.PlayerTentacle->GetTransform().Position().x, x);
}

TEST_F(MergePlay, AWallSlideKeepsTheDropperLocked) {
    GameManager& gm = h.Gm();
    Egg* held = gm.NowEgg;
    ASSERT_NE(held, nullptr);
    // Attached while the egg is still held, so that its very first contact is recorded.
    auto* probe = held->GetGameObject().AddComponent<ContactProbe>();
    // Past the limit, pressed against the right wall.
    Engine::Transform& dropper = gm.PlayerTentacle->GetTransform();
    dropper.SetPosition({3.3f, dropper.Position().y, 0});
    h.Frames(1);
    h.Script().Tap(Engine::Key::Space);
    h.Frames(1);
    bool wallSeen = false;
    // One frame at a time, because the claim is about each frame in which the dropper stays
    // locked, not just about the end of the fall.
    for (int i = 0; i < 300 && gm.WaitingEggCollision(); ++i) {
        h.Frames(1);
        for (const auto& t : probe->tags)
            wallSeen = wallSeen || t == "Wall";
        // Asked again after the frame: that frame may be the one that freed the dropper, and then
        // the egg is allowed to have stopped falling.
        if (gm.WaitingEggCollision()) {
            EXPECT_TRUE(held->Falling) << "touching only the wall is still falling";
        }
    }
    // Without this an egg that dropped straight to the floor would pass too, and the wall would
    // never have been tried.
    EXPECT_TRUE(wallSeen) << "the egg slid along the wall";
    EXPECT_FALSE(gm.WaitingEggCollision()) << "the floor frees the dropper";
    EXPECT_NE(probe->tags.back(), "Wall");
}

TEST_F(MergePlay, TwoEggsOfAKindMergeOnceAtTheirMidpoint) {
    GameManager& gm = h.Gm();
    const int score = gm.UserScore();
    const int merges = h.Db().GetEggMergeCount(EnumEgg::Egg3);
    // Placing an egg counts it, so the two placed below add 2: a count of 5 now must read 7 at the
    // end. The merge itself must add nothing to this kind.
    const int count2 = h.Db().GetEggCount(EnumEgg::Egg2) + 2;
    const int count3 = h.Db().GetEggCount(EnumEgg::Egg3);
    // The pair stands evenly about the middle, so the midpoint is (-0.3 + 0.3) / 2 = 0. The check
    // below allows 0.05 for what they move before they merge.
    Egg* a = h.Place(EnumEgg::Egg2, {-0.3f, -3.8f, 0});
    Egg* b = h.Place(EnumEgg::Egg2, {0.3f, -3.8f, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    h.Audio().Clear();
    ASSERT_TRUE(h.RunUntil([&] { return h.ActiveEggs(EnumEgg::Egg3) == 1; }, 60));
    EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg2), 0);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    Egg* born = nullptr;
    for (Egg* e : h.Eggs().GetAllActiveEggList()) {
        if (e->EggType == EnumEgg::Egg3) born = e;
    }
    ASSERT_NE(born, nullptr);
    EXPECT_NEAR(born->GetTransform().Position().x, 0.0f, 0.05f) << "born at the midpoint";
    EXPECT_FALSE(born->FallingForEggCollision()) << "a merge birth never frees the dropper";
    // The points belong to the kind that merged, Egg2, while the merge counter below belongs to
    // the kind that was born, Egg3.
    EXPECT_EQ(gm.UserScore(), score + h.Db().GetEggMergeScore(EnumEgg::Egg2));
    EXPECT_EQ(h.Audio().CountPlayed("Merge"), 1);
    EXPECT_EQ(h.Db().GetEggMergeCount(EnumEgg::Egg3), merges + 1);
    EXPECT_EQ(h.Db().GetEggCount(EnumEgg::Egg3), count3 + 1);
    EXPECT_EQ(h.Db().GetEggCount(EnumEgg::Egg2), count2) << "the merged kind counts nothing more";
    // Half a second more, in which a merge handled twice, once from each egg's side, would show as
    // a second sound.
    h.Frames(30);
    EXPECT_EQ(h.Audio().CountPlayed("Merge"), 1) << "one merge only";
}

// The middle egg can touch both neighbours at once but may be used up by one of them only. A merge
// takes two of the three, so 3 - 2 = 1 Egg1 is left beside one new Egg2.
TEST_F(MergePlay, ThreeTouchingEggsMakeOneMerge) {
    h.Place(EnumEgg::Egg1, {-0.6f, -3.9f, 0});
    h.Place(EnumEgg::Egg1, {0.0f, -3.9f, 0});
    h.Place(EnumEgg::Egg1, {0.6f, -3.9f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return h.ActiveEggs(EnumEgg::Egg2) == 1; }, 60));
    h.Frames(30);
    EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg1), 1);
    EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg2), 1);
}

TEST_F(MergePlay, TheTopKindNeverMerges) {
    h.Place(EnumEgg::Egg10, {-1.0f, -2.0f, 0});
    h.Place(EnumEgg::Egg10, {1.0f, 1.5f, 0});
    h.Frames(120);
    EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg10), 2);
}

TEST_F(MergePlay, NoMergeOutsidePlayAndTheMergeComesOnceBack) {
    GameManager& gm = h.Gm();
    // The state is set directly, without the transitions that normally lead to it, so that the
    // merge rule is tested by itself in each state.
    for (EnumGameState state :
         {EnumGameState::Intro, EnumGameState::Menu, EnumGameState::Retry, EnumGameState::GameOver}) {
        gm.NowGameState = state;
        h.Place(EnumEgg::Egg0, {-0.2f, -3.9f, 0});
        h.Place(EnumEgg::Egg0, {0.2f, -3.9f, 0});
        h.Frames(40);
        EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg0), 2) << "state " << ToString(state);
        EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg1), 0) << "state " << ToString(state);
        gm.NowGameState = EnumGameState::Game;
        // The pair has been side by side for 40 frames, so no fresh touch need come. Three frames
        // are enough only if a contact that goes on can merge as well as one that begins.
        h.Frames(3);
        EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg0), 0) << "merged once play resumed";
        EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg1), 1);
        // The Egg1 just born would otherwise still be there in the next round, which expects none.
        h.Eggs().Retry();  // clear the field for the next state
        h.Frames(1);
    }
}

TEST_F(MergePlay, TheDeadLineArmsFirstAndEndsTheGameOnTheNextStep) {
    GameManager& gm = h.Gm();
    // Two eggs of different kinds held weightless inside the dead-line zone.
    Egg* a = h.Place(EnumEgg::Egg0, {-0.2f, 3.0f, 0});
    // A different kind, so that the two do not merge when they touch. They have to touch
    // something, because an egg that is still falling is immune to the line, as the next test
    // shows.
    Egg* b = h.Place(EnumEgg::Egg1, {0.25f, 3.0f, 0});
    for (Egg* e : {a, b})
        e->Rb->GravityScale = 0.0f;
    bool armedInPlay = false;
    // Single frames are needed to catch the short time between arming and the end of the game.
    for (int i = 0; i < 120 && gm.NowGameState == EnumGameState::Game; ++i) {
        h.Frames(1);
        // The state is read after the frame has run, so a frame that both armed an egg and ended
        // the game does not count.
        if ((a->CheckMerge() || b->CheckMerge()) && gm.NowGameState == EnumGameState::Game) {
            armedInPlay = true;
        }
    }
    EXPECT_TRUE(armedInPlay) << "the first step in the zone only arms";
    EXPECT_EQ(gm.NowGameState, EnumGameState::GameOver);
    EXPECT_FALSE(a->Rb->Simulated()) << "game over freezes every egg";
}

TEST_F(MergePlay, AFallingEggIsImmuneToTheDeadLine) {
    GameManager& gm = h.Gm();
    Egg* e = h.Place(EnumEgg::Egg0, {0.0f, 3.0f, 0});
    e->Rb->GravityScale = 0.0f;  // in the zone, touching nothing: still falling
    h.Frames(60);
    EXPECT_TRUE(e->Falling);
    EXPECT_EQ(gm.NowGameState, EnumGameState::Game);
}

TEST_F(MergePlay, BestScoreIsStoredTheMomentItIsPassed) {
    // Written straight to the store, so the score of 4 set below stays under the best and must
    // leave it at 5.
    h.Ctx().GetPrefs().SetInt("BestScore", 5);
    h.Frames(1);
    h.Gm().SetUserScore(4);
    EXPECT_EQ(h.Db().GetBestScore(), 5);
    h.Place(EnumEgg::Egg2, {-0.3f, -3.8f, 0});
    h.Place(EnumEgg::Egg2, {0.3f, -3.8f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return h.Gm().UserScore() > 4; }, 60));
    const int best = h.Gm().UserScore();
    EXPECT_EQ(h.Db().GetBestScore(), best);
    // The new best is in memory as soon as the merge scores; it reaches the disk when a frame
    // ends, so one has to run before a second store reads the folder.
    h.Frames(1);
    Engine::Prefs reader;
    EXPECT_FALSE(reader.Open(h.saveDir)) << "the game holds the folder: a second store only reads";
    EXPECT_EQ(reader.GetInt("BestScore", -1), best) << "on disk at the end of that frame";
    // The best is shown grouped by thousands: 1234 reads 1,234.
    EXPECT_EQ(h.Ui().ScoreUI->BestScoreText->GetText(), Engine::Format("{0:N0}", best));
}

TEST_F(MergePlay, ScoresShowGroupedAndNeverGoBelowZero) {
    GameManager& gm = h.Gm();
    gm.SetUserScore(1234567);
    EXPECT_EQ(h.Ui().ScoreUI->ScoreText->GetText(), "1,234,567");
    // A negative total is stored as 0, not merely shown as 0: both the figure and the label are
    // checked.
    gm.SetUserScore(-20);
    EXPECT_EQ(gm.UserScore(), 0);
    EXPECT_EQ(h.Ui().ScoreUI->ScoreText->GetText(), "0");
}

TEST_F(MergePlay, CountsStopAt9999) {
    // One below the limit for the egg count and already on it for the merge count, so that both
    // the step onto 9999 and the step past it are tried.
    h.Ctx().GetPrefs().SetInt("Egg_3", 9998);
    h.Ctx().GetPrefs().SetInt("Merge_Egg_4", 9999);
    Egg* e = h.Place(EnumEgg::Egg3, {-0.4f, -3.0f, 0});
    EXPECT_EQ(h.Db().GetEggCount(EnumEgg::Egg3), 9999);
    // Out of the way before the next egg is placed at the same spot; two Egg3 there would merge,
    // and the test wants one more count and nothing else.
    e->Clean();
    h.Place(EnumEgg::Egg3, {-0.4f, -3.0f, 0});
    EXPECT_EQ(h.Db().GetEggCount(EnumEgg::Egg3), 9999);
    h.Place(EnumEgg::Egg3, {0.4f, -3.0f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return h.ActiveEggs(EnumEgg::Egg4) == 1; }, 120));
    EXPECT_EQ(h.Db().GetEggMergeCount(EnumEgg::Egg4), 9999);
}

TEST_F(MergePlay, TheFirstTopKindSetsAllClearAndTellsTheStampsInTheSameMerge) {
    Engine::Prefs& prefs = h.Ctx().GetPrefs();
    // Marks Egg1 to Egg9 as already made, so the top kind is the one still wanting and its first
    // birth completes the set.
    for (int k = 1; k <= 9; ++k)
        prefs.SetInt(std::string(ToString(static_cast<EnumEgg>(k))), 1);
    EXPECT_FALSE(h.Db().GetAllClear());
    StampUI& stamps = *h.Ui().StampUI;
    EXPECT_FALSE(stamps.ClearStamp->ActiveSelf());
    h.Place(EnumEgg::Egg9, {-1.6f, -2.5f, 0});
    h.Place(EnumEgg::Egg9, {1.6f, -2.5f, 0});
    for (int i = 0; i < 120 && h.ActiveEggs(EnumEgg::Egg10) == 0; ++i) {
        h.Frames(1);
        // Compared as equals in each frame, so the flag may come neither before the Egg10 nor a
        // frame after it. The stamp is held to the same frame.
        EXPECT_EQ(h.Db().GetAllClear(), h.ActiveEggs(EnumEgg::Egg10) == 1);
        EXPECT_EQ(stamps.ClearStamp->ActiveSelf(), h.Db().GetAllClear()) << "told in that merge";
    }
    EXPECT_TRUE(h.Db().GetAllClear());
    EXPECT_EQ(prefs.GetInt("AllClear", 0), 1);
}

TEST_F(MergePlay, PoolsStartAt86AndGrowByFour) {
    int total = 0;
    h.Eggs().PoolDic().ForEach([&](EnumEgg, Egg&) { ++total; });
    EXPECT_EQ(total, 86);
    EXPECT_EQ(h.Eggs().PoolDic().Instances(EnumEgg::Egg0).size(), 10u);
    EXPECT_EQ(h.Eggs().PoolDic().Instances(EnumEgg::Egg7).size(), 6u);
    // Ten in use at once (spread out so none touch), then an eleventh.
    if (h.Gm().NowEgg != nullptr) h.Gm().NowEgg->Clean();
    // The held egg may itself be an Egg0 and would use one of the ten entries; then the tenth
    // request below, not the eleventh, would make the pool grow.
    h.Gm().NowEgg = nullptr;
    std::vector<Egg*> taken;
    for (int i = 0; i < 11; ++i) {
        Egg* e = h.Eggs().GetEgg(EnumEgg::Egg0);
        // Placing the egg is what marks it as taken; without it GetEgg would hand out the same one
        // eleven times. The places run from -3.0 to -3.0 + 0.6 * 10 = 3.0.
        e->SetEgg({-3.0f + 0.6f * static_cast<float>(i), 1.0f, 0});
        taken.push_back(e);
    }
    const auto& list = h.Eggs().PoolDic().Instances(EnumEgg::Egg0);
    // The eleventh request finds all 10 in use and adds four: 10 + 4 = 14. The new ones go at the
    // end, so the egg handed out is at index 10.
    EXPECT_EQ(list.size(), 14u);
    EXPECT_EQ(taken[10], list[10].Get()) << "the new egg is the eleventh entry";
    Egg* again = h.Eggs().GetEgg(EnumEgg::Egg0);
    EXPECT_EQ(again, h.Eggs().GetEgg(EnumEgg::Egg0)) << "an unplaced egg is handed out again";
}

}  // namespace
