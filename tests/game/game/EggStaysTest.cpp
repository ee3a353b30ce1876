// An egg hears the stays of a contact only with an egg of its own kind: the calls
// it leaves out (other kinds, walls, the floor, the top kind) must change nothing
// the rules decide, while every first touch and every dead-line step still comes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameHarness.h"

using namespace GameTest;
using Engine::Vector3;

namespace {

// Hears every stay of its egg, so that the egg's side of each contact is called
// as it was before eggs left any out.
class EveryStay : public Engine::Component {
public:
    int stays = 0;
    void OnCollisionStay2D(const Engine::Collision2D&) override { ++stays; }
};

long long Steps(GameHarness& h) { return Engine::Physics2D(h.Ctx()).StepCount(); }

// A mixed pile dropped kind by kind, with pairs of a kind that meet on the way, and
// what the rules made of it frame by frame: state, score, counts and every egg's
// place. `everyStay` makes each egg hear all its stays.
std::string PlayPile(bool everyStay) {
    GameHarness h(11);
    h.SkipIntro();
    const EnumEgg kinds[] = {EnumEgg::Egg3, EnumEgg::Egg0, EnumEgg::Egg2, EnumEgg::Egg1, EnumEgg::Egg0,
                             EnumEgg::Egg2, EnumEgg::Egg4, EnumEgg::Egg1, EnumEgg::Egg0, EnumEgg::Egg2,
                             EnumEgg::Egg3, EnumEgg::Egg0, EnumEgg::Egg1, EnumEgg::Egg1, EnumEgg::Egg10};
    std::ostringstream trace;
    int placed = 0;
    for (int frame = 0; frame < 900; ++frame) {
        if (frame % 20 == 0 && placed < static_cast<int>(std::size(kinds))) {
            const float x = -1.6f + 0.45f * static_cast<float>((placed * 5) % 8);
            h.Place(kinds[placed++], {x, 0.5f, 0});
        }
        if (everyStay) {
            for (Egg* e : h.Eggs().GetAllActiveEggList()) {
                if (e->GetGameObject().GetComponent<EveryStay>() == nullptr)
                    e->GetGameObject().AddComponent<EveryStay>();
            }
        }
        h.Frames(1);
        trace << frame << ' ' << static_cast<int>(h.Gm().NowGameState) << ' ' << h.Gm().UserScore();
        for (Egg* e : h.Eggs().GetAllActiveEggList()) {
            const Vector3 p = e->GetTransform().Position();
            trace << ' ' << static_cast<int>(e->EggType) << ':' << p.x << ',' << p.y << ':' << e->Falling
                  << e->CheckMerge();
        }
        trace << '\n';
    }
    int merges = 0;
    for (int k = 0; k <= 10; ++k)
        merges += h.Db().GetEggMergeCount(static_cast<EnumEgg>(k));
    EXPECT_GE(merges, 3) << "the pile should make merges of its own";
    trace << "merges " << merges;
    return trace.str();
}

TEST(EggStays, APileEndsTheSameWhetherOrNotTheStaysThatCannotMergeAreHeard) {
    EXPECT_EQ(PlayPile(false), PlayPile(true));
}

struct EggStaysInPlay : ::testing::Test {
    GameHarness h;
    void SetUp() override { h.SkipIntro(); }
};

TEST_F(EggStaysInPlay, OnlyAPartnerOfTheSameKindBelowTheTopIsHeard) {
    struct Case {
        EnumEgg own;
        EnumEgg partner;
        bool heard;
    };
    Egg* wallProbe = h.Place(EnumEgg::Egg2, {0, 0, 0});
    ASSERT_NE(wallProbe, nullptr);
    Engine::GameObject& wall = *h.Ctx().CreateGameObject("Wall stand-in");
    wall.SetTag(Egg::tag_Wall);
    auto* wallShape = wall.AddComponent<Engine::BoxCollider2D>();
    EXPECT_FALSE(wallProbe->WantsCollisionStays(*wallShape)) << "walls and the floor never merge";
    wallProbe->Clean();
    for (const Case& c :
         {Case{EnumEgg::Egg2, EnumEgg::Egg2, true}, Case{EnumEgg::Egg2, EnumEgg::Egg3, false},
          Case{EnumEgg::Egg0, EnumEgg::Egg0, true}, Case{EnumEgg::Egg10, EnumEgg::Egg10, false},
          Case{EnumEgg::Egg9, EnumEgg::Egg10, false}}) {
        Egg* own = h.Place(c.own, {-1, 0, 0});
        Egg* partner = h.Place(c.partner, {1, 0, 0});
        ASSERT_NE(own, nullptr);
        ASSERT_NE(partner, nullptr);
        auto* shape = partner->GetGameObject().GetComponent<Engine::CircleCollider2D>();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(own->WantsCollisionStays(*shape), c.heard)
            << static_cast<int>(c.own) << " with " << static_cast<int>(c.partner);
        own->Clean();
        partner->Clean();
    }
}

// Two eggs of a kind touching through the pause menu, asleep by the time it closes,
// merge on the first physics step back in play.
TEST_F(EggStaysInPlay, ASleepingPairTouchingThroughThePauseMergesOnTheFirstStepBack) {
    GameManager& gm = h.Gm();
    Egg* a = h.Place(EnumEgg::Egg1, {-0.25f, -3.8f, 0});
    Egg* b = h.Place(EnumEgg::Egg1, {0.25f, -3.8f, 0});
    // Touching from their first step, with play held off as the menu holds it, until
    // both sleep; then the real menu is opened and closed.
    gm.NowGameState = EnumGameState::Menu;
    ASSERT_TRUE(h.RunUntil([&] { return !a->Rb->IsAwake() && !b->Rb->IsAwake(); }, 600)) << "both asleep";
    EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg1), 2);
    gm.NowGameState = EnumGameState::Game;
    h.Script().Tap(Engine::Key::Escape);
    h.Frames(1);
    ASSERT_EQ(gm.NowGameState, EnumGameState::Menu);
    ASSERT_EQ(h.ActiveEggs(EnumEgg::Egg2), 0) << "opening the menu left no step in play";
    h.Frames(30);
    h.Press(Engine::Key::Escape);
    long long backAt = -1;
    for (int i = 0; i < 120 && h.ActiveEggs(EnumEgg::Egg2) == 0; ++i) {
        const bool inPlay = gm.NowGameState == EnumGameState::Game;
        const long long before = Steps(h);
        h.Frames(1);
        if (inPlay && backAt < 0 && Steps(h) > before) backAt = before;
        if (backAt < 0) {
            EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg2), 0) << "no merge before play resumes";
        }
    }
    ASSERT_EQ(h.ActiveEggs(EnumEgg::Egg2), 1);
    EXPECT_EQ(h.ActiveEggs(EnumEgg::Egg1), 0);
    EXPECT_GE(backAt, 0);
    EXPECT_EQ(Steps(h), backAt + 1) << "the merge comes on the first step back";
}

// An egg resting in the dead line against eggs of other kinds, whose stays it does
// not hear: armed on one step, game over on the very next.
TEST_F(EggStaysInPlay, TheDeadLineArmsOnOneStepAndEndsTheGameOnTheNext) {
    GameManager& gm = h.Gm();
    Egg* a = h.Place(EnumEgg::Egg0, {-0.2f, 3.0f, 0});
    Egg* b = h.Place(EnumEgg::Egg1, {0.25f, 3.0f, 0});
    for (Egg* e : {a, b})
        e->Rb->GravityScale = 0.0f;
    long long armedAt = -1;
    long long overAt = -1;
    for (int i = 0; i < 120 && overAt < 0; ++i) {
        h.Frames(1);
        if (armedAt < 0 && (a->CheckMerge() || b->CheckMerge())) armedAt = Steps(h);
        if (gm.NowGameState == EnumGameState::GameOver) overAt = Steps(h);
    }
    ASSERT_GE(armedAt, 0);
    ASSERT_GE(overAt, 0);
    EXPECT_EQ(overAt, armedAt + 1);
}

}  // namespace
