/*
 * Runs an Animator in a headless world frame by frame and checks which state it is in, how far it
 * has got, which events arrive and what its tracks write to the scene. Controllers are JSON text
 * parsed by the fixture's World; parameters, Play and Speed are set between frames, and the next
 * frames show the effect. The frame that enters a state shows time 0, so n further frames advance
 * it by n frame times, which is why several counts read 1 + n. Later tests swap controllers, put
 * objects to sleep and let event handlers stop the animator in mid-step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ColorTarget.h"
#include "engine/base/Log.h"
#include "engine/tween/Tween.h"

using namespace Engine;
using AnimTest::EventLog;
using AnimTest::World;

namespace {

// A figure like the heroine's: an intro jump that returns by exit time, a bool
// loop, and an any-state reaction that may restart itself.
constexpr const char* kFigure = R"({
  "parameters": [{"name": "Intro", "type": "trigger"},
                 {"name": "Loop", "type": "bool"},
                 {"name": "Hit", "type": "trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true}},
    {"name": "Jump", "clip": {"length": 0.5}},
    {"name": "Wait", "clip": {"length": 1, "loop": true}},
    {"name": "Dance", "clip": {"length": 1, "loop": true}},
    {"name": "Hit", "clip": {"length": 1, "loop": true}}
  ],
  "transitions": [
    {"from": "any", "to": "Hit", "conditions": [{"parameter": "Hit"}], "canTransitionToSelf": true},
    {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Intro"}]},
    {"from": "Jump", "to": "Wait", "exitTime": 1},
    {"from": "Wait", "to": "Dance", "conditions": [{"parameter": "Loop", "equals": true}]},
    {"from": "Dance", "to": "Wait", "conditions": [{"parameter": "Loop", "equals": false}]}
  ]})";

// Members are initialised in this order: the world makes the object, and the object gets the
// Animator. In another order, obj or anim would be built from something that does not exist yet.
struct FigureTest : ::testing::Test {
    World w;
    GameObject* obj = w.Ctx().CreateGameObject("Standing");
    Animator* anim = obj->AddComponent<Animator>(w.Controller(kFigure));
};

TEST_F(FigureTest, TriggerStartsTheJumpAndExitTimeEndsIt) {
    w.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->SetTrigger("Intro");
    w.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Jump");
    EXPECT_FALSE(anim->IsTriggerSet("Intro")) << "the transition consumes its trigger";
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f) << "a state entered shows its first frame";

    // Exit time is counted in clip lengths, not seconds: 29/60 s divided by 0.5 s gives 29/30, one
    // frame short of the 1 that leaves Jump.
    w.Frames(29);  // 29/60 s of a 0.5 s clip
    EXPECT_EQ(anim->CurrentStateName(), "Jump");
    EXPECT_NEAR(anim->NormalizedTime(), 29.0f / 30.0f, 1e-4f);
    w.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Wait") << "leaves in the step that reaches the end";
}

// Wait and Dance lead to each other on opposite values of Loop, so one of the two transitions
// holds at a time. Were the bool consumed like a trigger, Dance would fall back to Wait during the
// five frames.
TEST_F(FigureTest, BoolConditionsSwitchBothWays) {
    anim->Play("Wait");
    w.Frames(2);
    anim->SetBool("Loop", true);
    EXPECT_TRUE(anim->GetBool("Loop"));
    w.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Dance");
    w.Frames(5);
    EXPECT_EQ(anim->CurrentStateName(), "Dance") << "a bool is not consumed";
    anim->SetBool("Loop", false);
    w.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Wait");
}

// A trigger is a flag, not a counter: setting it twice before a frame gives one transition. Hit
// may be entered from itself, so a flag left standing would restart it in the following frames and
// hold StateTime near 0 instead of 10/60 s.
TEST_F(FigureTest, AnyStateTriggerFiresOnceEvenWhenSetTwice) {
    w.Frames(3);
    anim->SetTrigger("Hit");
    anim->SetTrigger("Hit");
    w.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
    w.Frames(10);
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
    EXPECT_NEAR(anim->StateTime(), 10.0f / 60.0f, 1e-5f)
        << "a consumed trigger must not restart the state every frame";
    EXPECT_FALSE(anim->IsTriggerSet("Hit"));
}

TEST_F(FigureTest, UnusedTriggerWaitsForATransitionThatTestsIt) {
    anim->Play("Wait");
    w.Frames(2);
    anim->SetTrigger("Intro");  // nothing leaves Wait on Intro
    w.Frames(5);
    EXPECT_EQ(anim->CurrentStateName(), "Wait");
    EXPECT_TRUE(anim->IsTriggerSet("Intro"));
    // Idle does have a transition on Intro, so the trigger left over from Wait is still good. Two
    // frames leave room to enter Idle and then leave it.
    anim->Play("Idle");
    w.Frames(2);
    EXPECT_EQ(anim->CurrentStateName(), "Jump");
    EXPECT_FALSE(anim->IsTriggerSet("Intro"));
}

// Parameters are looked up by name and type together: Intro exists, but not as a bool, so SetBool
// leaves it unset. The animator then starts in Idle as if the three calls had not been made.
TEST_F(FigureTest, UnknownNamesWarnAndChangeNothing) {
    LogCapture log;
    anim->SetTrigger("Nope");
    anim->SetBool("Intro", true);  // a trigger, not a bool
    anim->Play("Nowhere");
    w.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_FALSE(anim->IsTriggerSet("Intro"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on Standing has no trigger parameter \"Nope\""));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on Standing has no bool parameter \"Intro\""));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on Standing has no state \"Nowhere\""));
}

// On a looping clip an exit time of 1 comes round again with the next pass. At 1.3 s the first end
// is past and Stop was still false; with Stop set, 1.9 s is inside the second pass, and the
// seventh step reaches 2.0 s and leaves. Without a defaultState the first state listed is the
// start.
TEST(AnimatorExitTime, LoopingStateLeavesAtTheEndOfThePassInWhichTheBoolTurnsTrue) {
    World w(0.1f);
    GameObject* obj = w.Ctx().CreateGameObject("Loop");
    auto* anim = obj->AddComponent<Animator>(w.Controller(R"({
      "parameters": [{"name": "Stop", "type": "bool"}],
      "states": [{"name": "Loop", "clip": {"length": 1, "loop": true}}, {"name": "End"}],
      "transitions": [{"from": "Loop", "to": "End", "exitTime": 1,
                       "conditions": [{"parameter": "Stop", "equals": true}]}]})"));
    w.Frames(1 + 13);  // entry, then 1.3 s: the first pass ended without Stop
    EXPECT_EQ(anim->CurrentStateName(), "Loop");
    anim->SetBool("Stop", true);
    w.Frames(6);  // 1.9 s
    EXPECT_EQ(anim->CurrentStateName(), "Loop") << "waits for the end of the second pass";
    w.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "End");
}

// ----------------------------------------------------------------- events

struct PassCase {
    float frameSeconds;
    float clipLength;
    int frames;  // the first one enters the state
    const char* expected;
};

// The first frame fires Start at time 0 and the others add time. First row: 12 steps of 0.25 s
// make 3 s, so S is followed by MES three times. Last row: a frame of 0.3 s covers three passes of
// 0.1 s, so two such frames give MES six times after the first S.
TEST(AnimatorEvents, FireOncePerPassInTimeOrderWhateverTheFrameSteps) {
    // Start at 0, Mid at half, End at the end of a looping clip. The end of a pass
    // and the start of the next share the wrap and both fire there, once each.
    const PassCase cases[] = {
        {0.25f, 1.0f, 13, "SMESMESMES"},          // lands exactly on every wrap
        {1.0f / 60.0f, 1.0f, 181, "SMESMESMES"},  // 180 float steps sum to 3 s
        {0.1f, 1.0f, 31, "SMESMESMES"},           // 0.1 is not exact in binary
        {0.3f, 1.0f, 11, "SMESMESMES"},           // steps straddle the ends
        {0.125f, 1.0f, 20, "SMESMES"},            // 2.375 s: Mid of the third pass not yet
        {0.125f, 1.0f, 21, "SMESMESM"},           // 2.5 s: now
        {0.3f, 1.0f, 4, "SM"},                    // 0.9 s: short of the end
        {0.3f, 0.1f, 3, "SMESMESMESMESMESMES"},   // three passes in every frame
    };
    for (const PassCase& c : cases) {
        World w(c.frameSeconds);
        GameObject* obj = w.Ctx().CreateGameObject("CutScene");
        auto* log = obj->AddComponent<EventLog>(std::initializer_list<const char*>{"Start", "Mid", "End"});
        // The same text serves as the length and as the time of End, so both parse to the same
        // number and End is not refused as later than the clip. std::to_string writes six
        // decimals: 0.1 becomes 0.100000 and its half 0.050000.
        const std::string length = std::to_string(c.clipLength);
        const std::string half = std::to_string(c.clipLength / 2);
        // The events are listed last to first, so the expected time order cannot come from their
        // order in the JSON.
        obj->AddComponent<Animator>(w.Controller(R"({"states": [{"name": "Play", "clip": {"length": )" +
                                                 length + R"(, "loop": true, "events": [{"t": )" + length +
                                                 R"(, "name": "End"}, {"t": )" + half +
                                                 R"(, "name": "Mid"}, {"t": 0, "name": "Start"}]}}]})"));
        w.Frames(c.frames);
        EXPECT_EQ(log->Letters(), c.expected)
            << "frame " << c.frameSeconds << " s, clip " << c.clipLength << " s, " << c.frames << " frames";
    }
}

// 119 steps of 1/60 s run to nearly 2 s, about four times the clip length, so a clip that wrapped
// would leave more than two entries. EndAnim is listed first but arrives second, and an event
// without an "arg" delivers an empty string.
TEST(AnimatorEvents, ClipThatDoesNotLoopFiresEachEventOnceAndCarriesArguments) {
    World w;
    GameObject* obj = w.Ctx().CreateGameObject("Panel");
    auto* log = obj->AddComponent<EventLog>(std::initializer_list<const char*>{"PlaySESound", "EndAnim"});
    obj->AddComponent<Animator>(w.Controller(R"({"states": [{"name": "Show", "clip": {
        "length": 0.5, "events": [{"t": 0.5, "name": "EndAnim"},
                                  {"t": 0.2, "name": "PlaySESound", "arg": "Impact"}]}}]})"));
    w.Frames(120);
    ASSERT_EQ(log->entries.size(), 2u);
    EXPECT_EQ(log->entries[0].name, "PlaySESound");
    EXPECT_EQ(log->entries[0].argument, "Impact");
    EXPECT_EQ(log->entries[1].name, "EndAnim");
    EXPECT_EQ(log->entries[1].argument, "");
}

// ----------------------------------------------------------------- speed and time

constexpr const char* kSlide = R"({"states": [{"name": "Slide", "clip": {
    "length": 1, "loop": true,
    "tracks": [{"path": "Body", "property": "position.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]}],
    "events": [{"t": 0.5, "name": "Mid"}]}}]})";

// In kSlide the body's x goes from 0 to 1 in one second, so x equals the state time. 15 steps give
// 0.25 s, the 60 frames at speed 0 add nothing, 14 more reach 29/60 s, just before Mid, and the
// fifteenth lands on 0.5 s.
TEST(AnimatorSpeed, ZeroFreezesInPlaceAndOneResumesFromThere) {
    World w;
    GameObject* obj = w.Ctx().CreateGameObject("CutScene");
    GameObject* body = w.Ctx().CreateGameObject("Body", &obj->GetTransform());
    auto* log = obj->AddComponent<EventLog>(std::initializer_list<const char*>{"Mid"});
    auto* anim = obj->AddComponent<Animator>(w.Controller(kSlide));
    w.Frames(1 + 15);
    EXPECT_NEAR(body->GetTransform().LocalPosition().x, 0.25f, 1e-5f);

    anim->Speed = 0.0f;
    w.Frames(60);
    EXPECT_NEAR(body->GetTransform().LocalPosition().x, 0.25f, 1e-5f);
    EXPECT_NEAR(anim->StateTime(), 0.25f, 1e-5f);
    EXPECT_EQ(log->Count("Mid"), 0) << "a frozen animation raises no events";

    anim->Speed = 1.0f;
    w.Frames(14);
    EXPECT_EQ(log->Count("Mid"), 0);
    w.Frames(1);
    EXPECT_EQ(log->Count("Mid"), 1) << "resumes from where it stood, not from the start";
    EXPECT_NEAR(body->GetTransform().LocalPosition().x, 0.5f, 1e-5f);
}

// At speed 0 the event at time 0 is held back, not lost: ten frames pass without Start, the first
// frame at speed 1 raises it, and ten more do not repeat it. The object sleeps until Speed is set,
// so the state is entered already paused.
TEST(AnimatorSpeed, StateEnteredWhilePausedKeepsItsFirstEventsForTheResume) {
    World w;
    GameObject* obj = w.Ctx().CreateGameObject("CutScene");
    obj->SetActive(false);
    auto* log = obj->AddComponent<EventLog>(std::initializer_list<const char*>{"Start"});
    auto* anim = obj->AddComponent<Animator>(w.Controller(
        R"({"states": [{"name": "Play", "clip": {"length": 1, "loop": true,
            "events": [{"t": 0, "name": "Start"}]}}]})"));
    anim->Speed = 0.0f;  // a pooled cut scene paused by a game over
    obj->SetActive(true);
    w.Frames(10);
    EXPECT_EQ(log->Count("Start"), 0);
    anim->Speed = 1.0f;
    w.Frames(1);
    EXPECT_EQ(log->Count("Start"), 1);
    w.Frames(10);
    EXPECT_EQ(log->Count("Start"), 1);
}

// At time scale 0 the entry frame and 30 steps give the unscaled animator 30/60 = 0.5 s and the
// scaled one nothing. At scale 2, three frames add 3 * 2/60 = 0.1 s to the scaled one but 3/60 s
// to the unscaled one, hence 0.55 s.
TEST(AnimatorSpeed, UnscaledAnimatorRunsWhileTheGameIsPausedAndScaledOneWaits) {
    World w;
    GameObject* a = w.Ctx().CreateGameObject("Scaled");
    GameObject* b = w.Ctx().CreateGameObject("Unscaled");
    auto* scaled = a->AddComponent<Animator>(w.Controller(kSlide));
    auto* unscaled = b->AddComponent<Animator>(w.Controller(kSlide));
    unscaled->UpdateMode = AnimatorUpdateMode::UnscaledTime;
    w.Ctx().GetTime().SetTimeScale(0.0f);
    w.Frames(1 + 30);
    EXPECT_FLOAT_EQ(scaled->StateTime(), 0.0f);
    EXPECT_NEAR(unscaled->StateTime(), 0.5f, 1e-5f);
    w.Ctx().GetTime().SetTimeScale(2.0f);
    w.Frames(3);
    EXPECT_NEAR(scaled->StateTime(), 0.1f, 1e-5f);
    EXPECT_NEAR(unscaled->StateTime(), 0.55f, 1e-5f);
}

// ----------------------------------------------------------------- tracks

class Tint : public Component, public ColorTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color = Color::White();
};

class Fader : public Component, public AlphaTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1.0f;
};

// Track paths are relative to the animator's object: "Body/Arm" goes two levels down, and an empty
// path means the object itself, here the one with the Fader.
TEST(AnimatorTracks, MoveDescendantsAndToggleTheirActivity) {
    World w(0.125f);
    GameObject* root = w.Ctx().CreateGameObject("Figure");
    GameObject* body = w.Ctx().CreateGameObject("Body", &root->GetTransform());
    GameObject* arm = w.Ctx().CreateGameObject("Arm", &body->GetTransform());
    GameObject* spark = w.Ctx().CreateGameObject("Spark", &root->GetTransform());
    auto* tint = body->AddComponent<Tint>();
    auto* fader = root->AddComponent<Fader>();
    // Capturing starts before the Animator exists, so the warning about the missing path is caught
    // whenever the paths are looked up.
    LogCapture log;
    root->AddComponent<Animator>(w.Controller(R"({"states": [{"name": "Pose", "clip": {
      "length": 1,
      "tracks": [
        {"path": "Body/Arm", "property": "position.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 2}]},
        {"path": "Body/Arm", "property": "position.y", "keys": [{"t": 0, "v": 3}]},
        {"path": "Body/Arm", "property": "scale.x", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 3}]},
        {"path": "Body/Arm", "property": "rotation", "keys": [{"t": 0.5, "v": 0}, {"t": 1, "v": 90}]},
        {"path": "Spark", "property": "active",
         "keys": [{"t": 0, "v": false}, {"t": 0.375, "v": true}, {"t": 0.75, "v": false}]},
        {"path": "Body", "property": "color.r", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"path": "", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"path": "Nope/Gone", "property": "position.x", "keys": [{"t": 0, "v": 5}]}
      ]}}]})"));

    w.Frames(1);  // first frame
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_FLOAT_EQ(arm->GetTransform().LocalPosition().y, 3.0f);

    struct Expect {
        int frames;  // more frames of 1/8 s
        float x, scale, rotation, red;
        bool sparkActive;
    };
    // The frame counts add up to 3, 4, 6 and 10 steps after entry: 0.375, 0.5, 0.75 and 1.25 s.
    // Numbers run in a straight line between keys and hold outside them. At 0.375 s x is 2 * 0.375
    // = 0.75 and red 1 - 0.375 = 0.625, while rotation waits at 0 for its first key at 0.5 s; at
    // 0.75 s it is halfway to 90.
    const Expect table[] = {
        {3, 0.75f, 1.75f, 0.0f, 0.625f, true},  // 0.375 s: the spark turns on
        {1, 1.0f, 2.0f, 0.0f, 0.5f, true},
        {2, 1.5f, 2.5f, 45.0f, 0.25f, false},  // 0.75 s: and off again
        {4, 2.0f, 3.0f, 90.0f, 0.0f, false},   // past the end: holds the last pose
    };
    for (const Expect& e : table) {
        w.Frames(e.frames);
        const Transform& t = arm->GetTransform();
        EXPECT_NEAR(t.LocalPosition().x, e.x, 1e-5f);
        EXPECT_NEAR(t.LocalScale().x, e.scale, 1e-5f);
        EXPECT_FLOAT_EQ(t.LocalScale().y, 1.0f) << "other axes are left alone";
        EXPECT_NEAR(t.LocalRotation(), e.rotation, 1e-4f);
        EXPECT_NEAR(tint->color.r, e.red, 1e-5f);
        EXPECT_FLOAT_EQ(tint->color.g, 1.0f);
        // The alpha track has the same keys as color.r, so one column of the table serves both.
        EXPECT_NEAR(fader->alpha, e.red, 1e-5f);
        EXPECT_EQ(spark->ActiveSelf(), e.sparkActive) << "at " << w.Ctx().GetTime().TimeSinceStart();
    }
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "animates \"Nope/Gone\", which is not there"));
}

// ----------------------------------------------------------------- controllers and lifecycle

TEST(AnimatorController, SwapKeepsSharedParametersAndRestartsInTheNewDefaultState) {
    World w;
    GameObject* obj = w.Ctx().CreateGameObject("Standing");
    GameObject* body = w.Ctx().CreateGameObject("Body", &obj->GetTransform());
    auto* log = obj->AddComponent<EventLog>(std::initializer_list<const char*>{"Hello"});
    auto* anim = obj->AddComponent<Animator>(w.Controller(R"({
      "parameters": [{"name": "Loop", "type": "bool"}, {"name": "Level", "type": "int"},
                     {"name": "Intro", "type": "trigger"}],
      "states": [{"name": "Plain", "clip": {"length": 1, "loop": true, "tracks": [
                   {"path": "Body", "property": "position.y", "keys": [{"t": 0, "v": 1}]}]}},
                 {"name": "Other"}]})"));
    w.Frames(2);
    anim->SetBool("Loop", true);
    anim->SetInteger("Level", 3);
    // Both controllers have a state called Other, so standing in it at the swap shows that the
    // state does not carry over by name: the new controller begins in its defaultState, Dress.
    anim->Play("Other");
    w.Frames(2);

    anim->SetController(w.Controller(R"({
      "parameters": [{"name": "Loop", "type": "bool"}, {"name": "Level", "type": "float"},
                     {"name": "Shy", "type": "bool", "default": true}],
      "defaultState": "Dress",
      "states": [{"name": "Other"},
                 {"name": "Dress", "clip": {"length": 1, "loop": true,
                  "tracks": [{"path": "Body", "property": "position.y", "keys": [{"t": 0, "v": 2}]}],
                  "events": [{"t": 0, "name": "Hello"}]}}]})"));
    EXPECT_EQ(anim->CurrentStateName(), "Dress");
    ASSERT_EQ(anim->Parameters().size(), 3u);
    EXPECT_TRUE(anim->GetBool("Loop")) << "same name and type: kept";
    EXPECT_FLOAT_EQ(anim->GetFloat("Level"), 0.0f) << "same name, other type: the default";
    EXPECT_TRUE(anim->GetBool("Shy"));
    w.Frames(1);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 2.0f);
    EXPECT_EQ(log->Count("Hello"), 1);
}

// A failed load shows in the return value and in one logged error. The figure's controller stays
// in place, with Idle as its current state before a frame has run.
TEST(AnimatorController, LoadFailureKeepsTheOldController) {
    World w;
    GameObject* obj = w.Ctx().CreateGameObject("Standing");
    auto* anim = obj->AddComponent<Animator>(w.Controller(kFigure));
    LogCapture log;
    EXPECT_FALSE(anim->LoadController("anim/missing.json"));
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(FigureTest, ReactivationRestartsTheDefaultStateWithDefaultParameters) {
    auto* log = obj->AddComponent<EventLog>(std::initializer_list<const char*>{"Start"});
    // Replaces the fixture's controller with one whose first state raises an event on entry, so
    // that restarts can be counted. A bool condition without "equals" asks for true, so Idle stays
    // while Loop is false.
    anim->SetController(w.Controller(R"({
      "parameters": [{"name": "Loop", "type": "bool"}, {"name": "Go", "type": "trigger"}],
      "states": [{"name": "Idle", "clip": {"length": 1, "loop": true, "events": [{"t": 0, "name": "Start"}]}},
                 {"name": "Busy", "clip": {"length": 1, "loop": true}}],
      "transitions": [{"from": "Idle", "to": "Busy", "conditions": [{"parameter": "Loop"}]}]})"));
    w.Frames(1);
    anim->SetBool("Loop", true);
    w.Frames(10);
    EXPECT_EQ(anim->CurrentStateName(), "Busy");
    // No transition tests Go, so nothing consumes it and it is still set when the object goes to
    // sleep.
    anim->SetTrigger("Go");

    obj->SetActive(false);
    const float stoodAt = anim->StateTime();
    w.Frames(5);
    EXPECT_EQ(anim->StateTime(), stoodAt) << "inactive: nothing advances";
    obj->SetActive(true);
    EXPECT_FALSE(anim->GetBool("Loop")) << "parameters go back to their defaults";
    EXPECT_FALSE(anim->IsTriggerSet("Go"));
    w.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f);
    EXPECT_EQ(log->Count("Start"), 2) << "the first frame's event fires again";
}

// The counterpart to the reactivation test: parameters set before the first wake-up survive it,
// while those set before a later sleep are reset. Init is already true when the animator starts,
// and two frames are enough to enter Closed and move on to Opening.
TEST(AnimatorLifecycle, ParametersSetWhileInactiveAreKeptForTheStart) {
    World w;
    GameObject* obj = w.Ctx().CreateGameObject("Chara");
    obj->SetActive(false);
    auto* anim = obj->AddComponent<Animator>(w.Controller(R"({
      "parameters": [{"name": "Init", "type": "bool"}],
      "states": [{"name": "Closed"}, {"name": "Opening", "clip": {"length": 1}}],
      "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Init"}]}]})"));
    anim->SetBool("Init", true);
    obj->SetActive(true);
    w.Frames(2);
    EXPECT_EQ(anim->CurrentStateName(), "Opening");
}

// ----------------------------------------------------------------- handlers that change things

struct HandlerCase {
    const char* what;
    // Called from inside the First event, in the middle of the animator's step, so it acts on an
    // animator that still has work to do.
    std::function<void(GameObject&, Animator&)> onFirst;
};

// The step from 0.3 s to 0.6 s covers First and Second at 0.4 s and Third at 0.5 s, so two events
// are still due when the handler of First stops or diverts the animator, in one case by destroying
// its object. Both must be dropped, even Second, which has the same time as First.
TEST(AnimatorEvents, HandlerThatStopsTheAnimatorEndsTheStepSafely) {
    const HandlerCase cases[] = {
        {"deactivates", [](GameObject& o, Animator&) { o.SetActive(false); }},
        {"destroys", [](GameObject& o, Animator&) { o.GetContext().Destroy(&o); }},
        {"disables the animator", [](GameObject&, Animator& a) { a.SetEnabled(false); }},
        {"plays another state", [](GameObject&, Animator& a) { a.Play("Other"); }},
        {"swaps the controller", [](GameObject&, Animator& a) { a.SetController(nullptr); }},
    };
    for (const HandlerCase& c : cases) {
        World w(0.3f);
        GameObject* obj = w.Ctx().CreateGameObject("CutScene");
        std::string letters;  // outside the object: one case destroys it
        // Filled in further down, since the handlers are registered first. They capture the
        // variable by reference and so see the animator by the time frames run.
        Animator* anim = nullptr;
        auto* listener = obj->AddComponent<Component>();
        listener->RegisterEvent("First", [&](std::string_view) {
            letters += 'F';
            c.onFirst(*obj, *anim);
        });
        listener->RegisterEvent("Second", [&](std::string_view) { letters += 'S'; });
        listener->RegisterEvent("Third", [&](std::string_view) { letters += 'T'; });
        anim = obj->AddComponent<Animator>(w.Controller(R"({"states": [
          {"name": "Play", "clip": {"length": 1, "loop": true, "events": [
            {"t": 0.4, "name": "First"}, {"t": 0.4, "name": "Second"}, {"t": 0.5, "name": "Third"}]}},
          {"name": "Other"}]})"));
        w.Frames(3);  // entry, 0.3 s, 0.6 s: all three events fall in the last step
        EXPECT_EQ(letters, "F") << "handler " << c.what;
        // Five more frames would bring the clip to 2.1 s, past First again at 1.4 s, so an
        // animator still playing it would add letters.
        w.Frames(5);  // nothing stale runs later either
        EXPECT_EQ(letters, "F") << "handler " << c.what;
    }
}

// The third frame reaches 0.5 s, where the track switches the object off and After is due in the
// same step. The track wins: the event is not raised, and the system no longer counts the sleeping
// animator.
TEST(AnimatorTracks, ActivityTrackThatDeactivatesItsOwnObjectStopsCleanly) {
    World w(0.25f);
    GameObject* obj = w.Ctx().CreateGameObject("Flash");
    auto* log = obj->AddComponent<EventLog>(std::initializer_list<const char*>{"After"});
    obj->AddComponent<Animator>(w.Controller(R"({"states": [{"name": "Once", "clip": {
      "length": 1, "events": [{"t": 0.5, "name": "After"}],
      "tracks": [{"path": "", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.5, "v": false}]}]}}]})"));
    w.Frames(3);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(log->Count("After"), 0);
    EXPECT_EQ(Animation(w.Ctx()).AnimatorCount(), 0u);
}

}  // namespace
