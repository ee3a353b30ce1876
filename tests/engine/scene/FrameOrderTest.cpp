/*
 * Runs one frame and compares a trace of it with the expected order of stages. The stage observer,
 * the Recorder systems, the Updater with its routine and a tween's callback all append to one
 * vector, so an entry's place shows when it ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Context.h"
#include "engine/tween/Tween.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

class Recorder : public FrameSystem {
public:
    Recorder(std::vector<std::string>& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void Tick(Context&) override { trace_.push_back(name_); }

private:
    std::vector<std::string>& trace_;
    std::string name_;
};

class Updater : public Component {
public:
    explicit Updater(std::vector<std::string>& trace) : trace_(trace) {}
    void Update() override { trace_.push_back("update"); }
    void OnDestroy() override { trace_.push_back("destroyed"); }
    // The await hands control back until the next frame; without it the loop would never return.
    // One "routine" entry therefore stands for one frame.
    Routine Loop() {
        for (;;) {
            trace_.push_back("routine");
            co_await NextFrame{};
        }
    }

private:
    std::vector<std::string>& trace_;
};

TEST(FrameOrder, StagesRunInTheDocumentedOrder) {
    TestSupport::Harness h;
    std::vector<std::string> trace;
    h.Ctx().SetSystem(FrameStage::Physics, std::make_unique<Recorder>(trace, "physics"));
    h.Ctx().SetSystem(FrameStage::Animation, std::make_unique<Recorder>(trace, "animation"));
    GameObject* obj = h.Ctx().CreateGameObject("U");
    auto* u = obj->AddComponent<Updater>(trace);
    h.Frames(1);  // Start happens; the routine begins below
    u->StartRoutine(u->Loop());
    // With a duration of zero the tween completes the first time tweens are run, inside the
    // observed frame.
    Tweens(h.Ctx()).MoveLocalX(obj->GetTransform(), 1.0f, 0.0f).OnComplete([&] { trace.push_back("tween"); });
    trace.clear();
    h.Ctx().SetStageObserver([&](FrameStage s) { trace.push_back(FrameStageName(s)); });
    // Destruction waits for the Flush stage, so the object still gets its update, routine and
    // tween before "destroyed" is noted.
    h.Ctx().Destroy(obj);
    h.Frames(1);
    const std::vector<std::string> expected = {"Input",   "Update",  "update",    "Routines",  "routine",
                                               "Physics", "physics", "Animation", "animation", "Tweens",
                                               "tween",   "Flush",   "destroyed", "Render"};
    EXPECT_EQ(trace, expected);
    // One frame for start-up and one observed.
    EXPECT_EQ(h.platform.FramesRendered(), 2);
}

}  // namespace
