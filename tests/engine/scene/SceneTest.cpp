/*
 * Checks scene loading through the context: a load swaps scenes at the end of the frame, a
 * background load can be held back, and an unknown index leaves the current scene alone. The
 * fixture registers three scenes, each building one object with a Marker, which adds the object's
 * name to gAwakes when it wakes. The tests see through Find which objects exist, and through
 * gAwakes which have woken and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

std::vector<std::string> gAwakes;

class Marker : public Component {
public:
    void Awake() override { gAwakes.push_back(GetGameObject().Name()); }
};

struct SceneTest : ::testing::Test {
    TestSupport::Harness h;
    void SetUp() override {
        // gAwakes is global and outlives a fixture, so names from an earlier test must go.
        gAwakes.clear();
        for (int i = 0; i < 3; ++i) {
            // i is captured by value because the builder runs on a later load, when the loop
            // variable is gone.
            h.Ctx().RegisterScene(i, "Scene" + std::to_string(i), [i](Context& ctx) {
                ctx.CreateGameObject("Obj" + std::to_string(i))->AddComponent<Marker>();
            });
        }
    }
};

TEST_F(SceneTest, ImmediateLoadReplacesScenesAndKeepsSurvivors) {
    h.Ctx().LoadScene(0);
    h.Frames(1);
    EXPECT_EQ(h.Ctx().ActiveSceneBuildIndex(), 0);
    GameObject* keeper = h.Ctx().CreateGameObject("Keeper");
    GameObject* child = h.Ctx().CreateGameObject("KeeperChild", &keeper->GetTransform());
    h.Ctx().DontDestroyOnLoad(child);  // marks the whole tree
    h.Ctx().LoadScene(1);
    EXPECT_NE(h.Ctx().Find("Obj0"), nullptr) << "the load waits for the end of the frame";
    h.Frames(1);
    EXPECT_EQ(h.Ctx().Find("Obj0"), nullptr);
    EXPECT_NE(h.Ctx().Find("Obj1"), nullptr);
    EXPECT_EQ(h.Ctx().Find("Keeper"), keeper);
    EXPECT_EQ(h.Ctx().Find("KeeperChild"), child);
    EXPECT_EQ(h.Ctx().ActiveSceneBuildIndex(), 1);
    // Obj0 and Obj1 woke once each; the keepers carry no Marker and leave no entry.
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"Obj0", "Obj1"}));
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    h.Ctx().LoadScene(0);
    h.Frames(1);
    auto op = h.Ctx().LoadSceneAsync(2);
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    h.Frames(3);
    // Three frames are enough to finish the preparation; progress then stays at 0.9 until
    // activation is allowed.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(h.Ctx().Find("Obj0"), nullptr) << "the old scene runs on meanwhile";
    EXPECT_EQ(h.Ctx().FindObjectOfType<Marker>(true)->GetGameObject().Name(), "Obj0")
        << "a waiting scene is not visible to lookups";
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"Obj0"})) << "nothing of it wakes early";
    LogCapture log;
    op->SetAllowSceneActivation(true);
    h.Frames(1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Scene 2 (Scene2) shown")) << "the log says when it is seen";
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(h.Ctx().Find("Obj0"), nullptr);
    EXPECT_NE(h.Ctx().Find("Obj2"), nullptr);
    EXPECT_EQ(h.Ctx().ActiveSceneBuildIndex(), 2);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndNothingChanges) {
    h.Ctx().LoadScene(0);
    h.Frames(1);
    LogCapture log;
    // Only 0, 1 and 2 are registered.
    h.Ctx().LoadScene(7);
    h.Frames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 7 is not in the build"));
    EXPECT_NE(h.Ctx().Find("Obj0"), nullptr);
}

}  // namespace
