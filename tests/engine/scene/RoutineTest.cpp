/*
 * Checks when a component's routines run, wait, resume and stop, counted in exact frames. Host's
 * routines append entries such as "b@2" to its trace, the step's name and the frame it ran in, so
 * one comparison checks both order and timing. The tests start routines through StartRoutine, move
 * time on with h.Frames and read the trace or the returned handle. The expected numbers rest on 60
 * frames to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Context.h"
#include "engine/tween/Tween.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

class Host : public Component {
public:
    std::vector<std::string> trace;
    long long Frame() const { return GetContext().GetTime().FrameCount(); }
    void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(Frame())); }

    Routine Steps() {
        Mark("a");
        co_await NextFrame{};
        Mark("b");
        co_await WaitSeconds{0.1f};
        Mark("c");
    }
    Routine Realtime() {
        co_await WaitSecondsRealtime{0.05f};
        Mark("real");
    }
    Routine Scaled() {
        co_await WaitSeconds{0.05f};
        Mark("scaled");
    }
    // n picks the path: 0 ends without suspending, 1 gives up one frame between the two marks. As
    // a value parameter n is copied into the coroutine, so it is still there after the wait.
    Routine Inner(int n) {
        Mark("inner" + std::to_string(n));
        if (n > 0) co_await NextFrame{};
        Mark("innerEnd" + std::to_string(n));
    }
    Routine Outer() {
        Mark("outer");
        co_await Inner(0);  // ends in its first step: no frame lost
        co_await Inner(1);
        Mark("outerEnd");
    }
    bool flag = false;
    Routine Until() {
        co_await WaitUntil{[this] { return flag; }};
        Mark("until");
    }
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
    RoutineHandle other;
    Routine WaitOther() {
        // other must hold its handle before this routine starts, since the first step runs inside
        // StartRoutine.
        co_await other;
        Mark("otherDone");
    }
};

struct RoutineTest : ::testing::Test {
    TestSupport::Harness h;
    Host* host = h.Ctx().CreateGameObject("Host")->AddComponent<Host>();
    using Trace = std::vector<std::string>;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenFrameAndScaledWaits) {
    h.Frames(1);
    host->StartRoutine(host->Steps());
    EXPECT_EQ(host->trace, (Trace{"a@1"}));
    h.Frames(1);
    EXPECT_EQ(host->trace, (Trace{"a@1", "b@2"}));
    h.Frames(5);  // 0.1 s at 60 fps is six frames after frame 2
    EXPECT_EQ(host->trace.size(), 2u);
    h.Frames(1);
    EXPECT_EQ(host->trace, (Trace{"a@1", "b@2", "c@8"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    h.Ctx().GetTime().SetTimeScale(0.0f);
    host->StartRoutine(host->Scaled());
    host->StartRoutine(host->Realtime());
    h.Frames(10);
    // 0.05 s is three frames, so the real-time wait ends at frame 3 while the scaled one makes no
    // progress in ten. Once the scale is 1 it still needs its full three: 10 + 3 = 13.
    EXPECT_EQ(host->trace, (Trace{"real@3"}));
    h.Ctx().GetTime().SetTimeScale(1.0f);
    h.Frames(3);
    EXPECT_EQ(host->trace, (Trace{"real@3", "scaled@13"}));
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndResumeTheirCaller) {
    h.Frames(1);
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->trace, (Trace{"outer@1", "inner0@1", "innerEnd0@1", "inner1@1"}));
    // The end of Inner and the caller's next line fall in the same frame, so nesting costs no
    // frame beyond the inner waits.
    h.Frames(1);
    EXPECT_EQ(host->trace,
              (Trace{"outer@1", "inner0@1", "innerEnd0@1", "inner1@1", "innerEnd1@2", "outerEnd@2"}));
}

TEST_F(RoutineTest, WaitUntilAndWaitForAnotherRoutine) {
    h.Frames(1);
    host->StartRoutine(host->Until());
    host->other = host->StartRoutine(host->Steps());
    host->StartRoutine(host->WaitOther());
    h.Frames(3);
    EXPECT_TRUE(host->other.IsRunning());
    host->flag = true;
    // Runs frames 5 to 9. The flag set after frame 4 is seen in frame 5; Steps ends at 2 + 6 = 8,
    // and its waiter goes on in that same frame.
    h.Frames(5);
    EXPECT_FALSE(host->other.IsRunning());
    EXPECT_EQ(host->trace, (Trace{"a@1", "b@2", "until@5", "c@8", "otherDone@8"}));
}

TEST_F(RoutineTest, StopByHandleDeactivationAndDestruction) {
    h.Frames(1);
    RoutineHandle handle = host->StartRoutine(host->Forever());
    h.Frames(1);
    host->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    h.Frames(2);
    EXPECT_EQ(host->trace, (Trace{"tick@1", "tick@2"}));

    host->trace.clear();
    host->StartRoutine(host->Forever());
    host->GetGameObject().SetActive(false);
    host->GetGameObject().SetActive(true);
    h.Frames(2);
    EXPECT_EQ(host->trace, (Trace{"tick@4"})) << "deactivation stops routines for good";
    EXPECT_EQ(h.Ctx().Routines().Count(), 0);

    host->StartRoutine(host->Forever());
    EXPECT_EQ(h.Ctx().Routines().Count(), 1);
    h.Ctx().Destroy(&host->GetGameObject());
    h.Frames(2);
    EXPECT_EQ(h.Ctx().Routines().Count(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    host->GetGameObject().SetActive(false);
    RoutineHandle handle = host->StartRoutine(host->Forever());
    // The empty trace shows that calling Forever() runs none of its body: the first step is
    // StartRoutine's work, which it declines here.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(host->trace.empty());
}

TEST_F(RoutineTest, WaitsForATween) {
    struct Waiter : Component {
        TweenHandle tween;
        bool done = false;
        Routine Run() {
            co_await tween;
            done = true;
        }
    };
    auto* w = host->GetGameObject().AddComponent<Waiter>();
    w->tween = Tweens(h.Ctx()).MoveLocalX(host->GetTransform(), 5.0f, 0.1f);
    w->StartRoutine(w->Run());
    // The tween's 0.1 s is six frames. Looking after five and seven leaves a frame of room for the
    // order in which tween and routine are updated.
    h.Frames(5);
    EXPECT_FALSE(w->done);
    h.Frames(2);
    EXPECT_TRUE(w->done);
    EXPECT_FLOAT_EQ(host->GetTransform().LocalPosition().x, 5.0f);
}

}  // namespace
