// How play feels at a desk: aiming with keys and pad, skipping the intro by key,
// stacks that topple, and the cues that change no rule (landing guide, dead-line
// warning, score pop-ups).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameHarness.h"
#include "game/PlayCues.h"
#include "ui/ScorePopUI.h"

namespace GameTest {
namespace {

// World x of the dropper, read afresh at each call, so a test can compare it before and after the
// frames it runs.
float DropperX(GameHarness& h) { return h.Gm().PlayerTentacle->GetTransform().Position().x; }

// One way of aiming, so that a single test body can drive keys, pad and stick alike. The sign of
// direction picks the side, and release takes no direction: it has to let go of whichever side was
// held.
struct Aim {
    const char* name;
    std::function<void(Engine::ScriptedInput&, int direction)> hold;
    std::function<void(Engine::ScriptedInput&)> release;
};

std::vector<Aim> Aims() {
    using S = Engine::ScriptedInput;
    return {
        {"arrows", [](S& s, int d) { s.Hold(d > 0 ? Engine::Key::Right : Engine::Key::Left); },
         [](S& s) {
             // Both sides are let go, since the caller does not say which one it held.
             s.Release(Engine::Key::Right);
             s.Release(Engine::Key::Left);
         }},
        {"A/D", [](S& s, int d) { s.Hold(d > 0 ? Engine::Key::D : Engine::Key::A); },
         [](S& s) {
             s.Release(Engine::Key::D);
             s.Release(Engine::Key::A);
         }},
        {"d-pad",
         [](S& s, int d) { s.HoldPad(d > 0 ? Engine::PadButton::DpadRight : Engine::PadButton::DpadLeft); },
         [](S& s) {
             s.ReleasePad(Engine::PadButton::DpadRight);
             s.ReleasePad(Engine::PadButton::DpadLeft);
         }},
        // Only the sign counts: a stick pushed part of the way moves at full speed.
        {"left stick",
         [](S& s, int d) { s.SetPadAxis(Engine::PadAxis::LeftX, 0.6f * static_cast<float>(d)); },
         [](S& s) { s.SetPadAxis(Engine::PadAxis::LeftX, 0.0f); }},
    };
}

TEST(DesktopAim, KeysAndPadMoveTheDropperAsTheJoystickDoesAndStopAtTheLimits) {
    for (const Aim& aim : Aims()) {
        SCOPED_TRACE(aim.name);
        // A new game for each device, so the dropper begins from its starting place and no key of
        // the last round is still down.
        GameHarness h;
        h.SkipIntro();
        GameManager& gm = h.Gm();
        ASSERT_EQ(gm.NowGameState, EnumGameState::Game);
        const float start = DropperX(h);
        aim.hold(h.Script(), +1);
        h.Frames(30);
        const float moved = DropperX(h) - start;
        // 30 frames at the scene's speed, give or take the frame the input came in.
        const float frame = gm.PlayerSpeed / 60.0f;
        // Thirty frames are half a second, so half of PlayerSpeed. The tolerance is one frame's
        // travel, plus a hundredth so that a shift of exactly one frame does not fail on rounding.
        EXPECT_NEAR(moved, 30 * frame, 1.01f * frame);
        h.Frames(240);
        EXPECT_FLOAT_EQ(DropperX(h), gm.XLimitR) << "held right, it stops at the limit";
        aim.release(h.Script());
        aim.hold(h.Script(), -1);
        // Longer than the 240 frames above, because this run crosses the whole field from one
        // limit to the other.
        h.Frames(400);
        EXPECT_FLOAT_EQ(DropperX(h), gm.XLimitL);
        aim.release(h.Script());
        h.Frames(5);
        EXPECT_FLOAT_EQ(DropperX(h), gm.XLimitL) << "let go, it stays";
    }
}

TEST(DesktopAim, ALongFrameStopsTheDropperAtItsLimit) {
    // Every frame as long as the engine lets one be: a step carries the dropper a
    // good part of the field.
    Engine::HeadlessOptions slow;
    // A third of a second, as long as twenty frames at the usual 60 a second.
    slow.RefreshSeconds = 1.0f / 3.0f;
    GameHarness h(slow, 7);
    h.SkipIntro();
    GameManager& gm = h.Gm();
    // Keeps the test meaningful if the scene's figures change. A step of more than an eighth of
    // the field also means that twelve of them cover more than 12 / 8 = 1.5 fields, so each loop
    // below surely reaches its limit.
    ASSERT_GT(gm.PlayerSpeed / 3.0f, (gm.XLimitR - gm.XLimitL) / 8.0f) << "the step is long";
    h.Script().Hold(Engine::Key::Right);
    // The furthest point seen after any frame, not the last one: a dropper that overshot and was
    // pulled back a frame later would still be caught.
    float most = DropperX(h);
    for (int i = 0; i < 12; ++i) {
        h.Frames(1);
        most = std::max(most, DropperX(h));
    }
    EXPECT_FLOAT_EQ(most, gm.XLimitR);
    h.Script().Release(Engine::Key::Right);
    // Right is released first, so the two keys are never down together and the direction is plain.
    h.Script().Hold(Engine::Key::Left);
    float least = DropperX(h);
    for (int i = 0; i < 12; ++i) {
        h.Frames(1);
        least = std::min(least, DropperX(h));
    }
    EXPECT_FLOAT_EQ(least, gm.XLimitL);
}

TEST(DesktopAim, HoldingJumpEnterOrPadASkipsTheIntroAsThePointerDoes) {
    struct Hold {
        const char* name;
        std::function<void(Engine::ScriptedInput&)> down;
    };
    const std::vector<Hold> holds = {
        {"Space", [](Engine::ScriptedInput& s) { s.Hold(Engine::Key::Space); }},
        {"Enter", [](Engine::ScriptedInput& s) { s.Hold(Engine::Key::Enter); }},
        {"pad A", [](Engine::ScriptedInput& s) { s.HoldPad(Engine::PadButton::A); }},
    };
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        GameHarness h;
        // The hold begins only once start-up is done, so that the frames counted below all fall
        // within the intro.
        ASSERT_TRUE(h.RunUntil([&] { return h.Gm().IsInit(); }, 600));
        hold.down(h.Script());
        h.Frames(60);  // a second: not yet
        EXPECT_EQ(h.Gm().NowGameState, EnumGameState::Intro);
        EXPECT_GT(h.Gm().IntroSkipValue(), 0.9f);
        // The skip needs 1.5 seconds, 90 frames. Sixty have gone, so about 30 remain, and 40
        // leaves a little room.
        ASSERT_TRUE(h.RunUntil([&] { return h.Gm().NowGameState == EnumGameState::Game; }, 40));
        EXPECT_EQ(h.Audio().CountPlayed("Sound_Skip"), 1);
        // The held key goes on into play without dropping the first egg.
        h.Frames(10);
        EXPECT_NE(h.Gm().NowEgg, nullptr);
        EXPECT_FALSE(h.Gm().WaitingEggCollision());
    }
}

// Drops the held egg, swapped for `kind`, from where the dropper stands, and waits
// until the dropper holds the next one.
void DropKind(GameHarness& h, EnumEgg kind) {
    // A failed ASSERT returns from this helper and not from the test that called it; the caller
    // goes on, with the failure recorded.
    ASSERT_TRUE(h.RunUntil([&] { return h.Gm().NowEgg != nullptr; }, 600));
    h.Gm().CheatEgg(kind);
    h.Frames(1);
    h.Press(Engine::Key::Space);
    // The wait also ends when play does, since a pile that reaches the dead line may leave the
    // dropper with no next egg to wait for.
    ASSERT_TRUE(h.RunUntil(
        [&] { return h.Gm().NowEgg != nullptr || h.Gm().NowGameState != EnumGameState::Game; }, 600));
}

TEST(EggStacks, TenEggsDroppedAtOneXDoNotStandInAColumn) {
    GameHarness h;
    h.SkipIntro();
    // Kinds that never merge with the one below, dropped on the middle.
    const EnumEgg kinds[] = {EnumEgg::Egg2, EnumEgg::Egg3};
    // The kinds take turns, so an egg never lands on its own kind in a straight column and no
    // merge thins the pile. The loop stops early if the pile ends the game.
    for (int i = 0; i < 10 && h.Gm().NowGameState == EnumGameState::Game; ++i) {
        DropKind(h, kinds[i % 2]);
        h.Frames(60);
    }
    h.Frames(120);
    float widest = 0.0f;
    for (Egg* e : h.Eggs().GetAllActiveEggList()) {
        // The held egg hangs at the dropper and is no part of the pile, though the list of active
        // eggs includes it.
        if (e == h.Gm().NowEgg) continue;
        // The distance from the middle on either side, as eggs may roll left or right.
        widest = std::max(widest, std::fabs(e->GetTransform().Position().x));
    }
    EXPECT_GT(widest, 0.5f) << "the eggs rolled off each other instead of balancing in a column";
}

TEST(EggStacks, TheSameSeedDropsTheSameWay) {
    std::vector<float> xs[2];
    for (auto& run : xs) {
        // Made inside the loop, so the second run starts from a new game with the same seed and
        // takes nothing over from the first.
        GameHarness h(11);
        h.SkipIntro();
        for (int i = 0; i < 4; ++i) {
            DropKind(h, EnumEgg::Egg1);
            h.Frames(40);
        }
        for (Egg* e : h.Eggs().GetAllActiveEggList())
            run.push_back(e->GetTransform().Position().x);
    }
    // Compared exactly, without a tolerance: the same seed and input must give the same floats, in
    // the same order of eggs.
    EXPECT_EQ(xs[0], xs[1]);
    // Two empty lists would be equal as well and prove nothing.
    ASSERT_FALSE(xs[0].empty());
}

TEST(PlayCues, TheGuideRunsFromTheHeldEggToWhereItWillLand) {
    GameHarness h;
    h.SkipIntro();
    GameManager& gm = h.Gm();
    auto* guide = h.Ctx().FindObjectOfType<DropGuide>();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->Bar, nullptr);
    h.Frames(2);
    ASSERT_TRUE(guide->Showing());
    // The bar is placed by its centre and stretched by its y scale, so its lower end lies half the
    // scale below: a centre at 1 with a scale of 4 ends at -1.
    const auto bottomOf = [&] {
        const Engine::Transform& t = guide->Bar->GetTransform();
        return t.Position().y - t.LocalScale().y * 0.5f;
    };
    const float radius = gm.NowEgg->WorldDiameter() * 0.5f;
    EXPECT_NEAR(bottomOf(), guide->FloorY, 1e-3f) << "an empty field: down to the floor";
    EXPECT_NEAR(guide->Bar->GetTransform().Position().x, gm.FirePoint->Position().x, 1e-4f);
    // An egg lying right under the dropper: the line ends where the held egg meets it.
    Egg* below = h.Place(EnumEgg::Egg4, {gm.FirePoint->Position().x, -3.6f, 0});
    ASSERT_NE(below, nullptr);
    h.Frames(90);
    // Read after the 90 frames, because the egg first has to settle on the floor and may shift a
    // little sideways.
    const Engine::Vector3 p = below->GetTransform().Position();
    const float dx = gm.FirePoint->Position().x - p.x;
    const float reach = radius + below->WorldDiameter() * 0.5f;
    // Two circles touch when their centres are reach apart. With dx of that taken up sideways, the
    // held egg's centre stops sqrt(reach * reach - dx * dx) above the lower one's, and its bottom
    // is a radius below that. With dx at 0 this is simply the top of the lower egg.
    EXPECT_NEAR(bottomOf(), p.y + std::sqrt(reach * reach - dx * dx) - radius, 0.02f);
    // Nothing is held while a dropped egg falls: no guide.
    h.Press(Engine::Key::Space);
    EXPECT_FALSE(guide->Showing());
}

TEST(PlayCues, APileNearTheDeadLineWarnsBeforeTheGameEnds) {
    GameHarness h;
    h.SkipIntro();
    auto* warning = h.Ctx().FindObjectOfType<DeadLineWarning>();
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(warning->Line, nullptr);
    h.Audio().Clear();
    h.Frames(30);
    EXPECT_FALSE(warning->Warning());
    // An egg held up just under the line, at rest there: as a pile would hold it.
    Egg* high = h.Place(EnumEgg::Egg3, {0.0f, 0.0f, 0});
    ASSERT_NE(high, nullptr);
    const float r = high->WorldDiameter() * 0.5f;
    // Puts the top of the egg half a margin below the line, inside the warning band but short of
    // the line. With the line at 2, a margin of 0.4 and a radius of 0.3, y is 1.5 and the top is
    // at 1.8.
    const float y = warning->LineY - warning->Margin * 0.5f - r;
    auto* shelf = h.Ctx().CreateGameObject("Shelf");
    // The box is 0.2 high and centred 0.1 below the egg's lowest point, so its upper face is
    // exactly where an egg resting at y would touch it.
    shelf->GetTransform().SetPosition({0.0f, y - r - 0.1f, 0});
    auto* box = shelf->AddComponent<Engine::BoxCollider2D>();
    box->Size = {1.0f, 0.2f};
    // Started 0.05 above its resting place, so that it comes down onto the shelf and makes a real
    // contact.
    high->GetTransform().SetPosition({0.0f, y + 0.05f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return warning->Warning(); }, 120));
    EXPECT_EQ(h.Gm().NowGameState, EnumGameState::Game) << "a warning, not the end";
    EXPECT_EQ(h.Audio().CountPlayed(DeadLineWarning::kSound), 1);
    bool pulsed = false;
    for (int i = 0; i < 30; ++i) {
        h.Frames(1);
        // One darker frame is enough; the colour swings, so a single look could fall on a bright
        // moment.
        pulsed = pulsed || warning->Line->GetColor().g < 0.8f;
    }
    EXPECT_TRUE(pulsed) << "the line pulses";
    EXPECT_EQ(h.Audio().CountPlayed(DeadLineWarning::kSound), 1) << "one sound as the danger begins";
    // The danger passes: the line looks as it did.
    high->Clean();
    h.Frames(2);
    EXPECT_FALSE(warning->Warning());
    EXPECT_FLOAT_EQ(warning->Line->GetColor().g, 1.0f);
}

TEST(PlayCues, TheDropperAndItsEggHideUnderThePauseMenu) {
    GameHarness h;
    h.SkipIntro();
    auto* hider = h.Ctx().FindObjectOfType<HideUnderOverlays>();
    ASSERT_NE(hider, nullptr);
    ASSERT_FALSE(hider->Looks.empty());
    Egg* held = h.Gm().NowEgg;
    ASSERT_NE(held, nullptr);
    auto* heldLook = held->GetGameObject().GetComponent<Engine::SpriteRenderer>();
    const auto shown = [&] { return hider->Looks[0]->Visible() && heldLook->Visible(); };
    EXPECT_TRUE(shown());
    h.Press(Engine::Key::Escape);
    EXPECT_FALSE(hider->Looks[0]->Visible());
    EXPECT_FALSE(heldLook->Visible());
    h.Frames(30);
    h.Press(Engine::Key::Escape);
    // The second Escape does not bring play back at once, so the test waits for the state before
    // it looks at the sprites again.
    ASSERT_TRUE(h.RunUntil([&] { return h.Gm().NowGameState == EnumGameState::Game; }, 60));
    h.Frames(1);
    EXPECT_TRUE(shown()) << "back in play, both show again";
}

TEST(PlayCues, EachMergeShowsItsPointsAndMergesInARowShowTheChain) {
    GameHarness h;
    h.SkipIntro();
    ScorePopUI* pops = h.Ui().ScorePopUI;
    ASSERT_NE(pops, nullptr);
    // Places a touching pair around x and returns the points their merge brought, taken from the
    // change in the score, so no test figure has to repeat the scoring table.
    const auto merge = [&](EnumEgg kind, float x) {
        const int before = h.Gm().UserScore();
        h.Place(kind, {x - 0.25f, -3.8f, 0});
        h.Place(kind, {x + 0.25f, -3.8f, 0});
        EXPECT_TRUE(h.RunUntil([&] { return h.Gm().UserScore() > before; }, 60));
        return h.Gm().UserScore() - before;
    };
    const int first = merge(EnumEgg::Egg1, -1.8f);
    ASSERT_NE(pops->Newest(), nullptr);
    EXPECT_EQ(pops->Newest()->Label->GetText(), "+" + std::to_string(first));
    EXPECT_TRUE(pops->Newest()->Label->GetGameObject().ActiveSelf());
    // On the far side of the field from the first merge, so the new eggs do not run into the one
    // just born, and soon enough after it to count as a chain.
    const int second = merge(EnumEgg::Egg0, 1.8f);
    EXPECT_EQ(pops->Newest()->Label->GetText(), "+" + std::to_string(second) + "\nCHAIN x2");
    // Once the chain lapses the labels fade away and the next merge starts afresh.
    h.Frames(120);
    EXPECT_EQ(pops->Chain(), 0);
    for (const ScorePopUI::Slot& s : pops->Slots)
        EXPECT_FALSE(s.Label->GetGameObject().ActiveSelf());
    // The same kind as the first merge, but after the pause: the chain must count from 1 again and
    // not go on to 3.
    merge(EnumEgg::Egg1, 1.8f);
    EXPECT_EQ(pops->Chain(), 1);
}

}  // namespace
}  // namespace GameTest
