// Displays of 30 to 144 Hz pace the loop at their own rate. The physics runs fixed
// steps whatever the rate, so a falling egg goes the same way at every rate; it is
// drawn between its last two steps, so it moves on screen by nearly the same amount
// every frame instead of jumping on the frames that got a step.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SceneRenderer.h"
#include "game/GameHarness.h"

namespace GameTest {
namespace {

struct Fall {
    std::map<long long, Engine::Vector3> stepped;  // where the egg is, by steps since its release
    std::vector<float> drawnY;                     // where it is drawn in each frame of its fall
};

Fall DropAt(int hz) {
    Engine::HeadlessOptions options;
    options.RefreshSeconds = 1.0f / static_cast<float>(hz);
    GameHarness h(options, 7);
    h.SkipIntro();
    Engine::PhysicsWorld& physics = Engine::Physics2D(h.Ctx());
    Egg* egg = h.Place(EnumEgg::Egg3, {1.5f, 2.5f, 0.0f});
    EXPECT_NE(egg, nullptr);
    Fall fall;
    if (egg == nullptr) return fall;
    const long long released = physics.StepCount();
    bool landed = false;
    Engine::Rendering(h.Ctx());
    h.platform.SetPresentObserver([&] {
        const long long steps = physics.StepCount() - released;
        if (steps < 1) return;
        // Free fall only: once it meets the floor the motion is not even anyway.
        landed = landed || egg->Rb->Velocity().y > -0.01f;
        if (!landed && steps >= 10 && steps < 50) fall.drawnY.push_back(egg->GetTransform().Position().y);
    });
    while (physics.StepCount() - released < 90) {
        h.Frames(1);
        fall.stepped[physics.StepCount() - released] = egg->GetTransform().Position();
    }
    h.platform.SetPresentObserver(nullptr);
    return fall;
}

TEST(FrameRates, TheGameIsTheSameAndAFallingEggIsDrawnMovingEvenly) {
    std::vector<Fall> falls;
    for (int hz : {30, 60, 75, 120, 144}) {
        SCOPED_TRACE(hz);
        falls.push_back(DropAt(hz));
        const Fall& fall = falls.back();
        ASSERT_GE(fall.drawnY.size(), 10u);
        for (std::size_t i = 3; i < fall.drawnY.size(); ++i) {
            const float before = fall.drawnY[i - 3] - fall.drawnY[i - 2];
            const float now = fall.drawnY[i - 2] - fall.drawnY[i - 1];
            const float after = fall.drawnY[i - 1] - fall.drawnY[i];
            ASSERT_GT(now, 0.0f) << "frame " << i << " shows no movement";
            // Falling speeds up evenly: each frame's move is the mean of its neighbours'.
            EXPECT_NEAR(now, (before + after) * 0.5f, 0.15f * now) << "frame " << i;
        }
    }
    // The same release, the same steps: the same path at every rate, to the bit.
    for (std::size_t r = 1; r < falls.size(); ++r) {
        int compared = 0;
        for (const auto& [steps, at] : falls[r].stepped) {
            auto other = falls[0].stepped.find(steps);
            if (other == falls[0].stepped.end()) continue;
            ++compared;
            ASSERT_EQ(at.x, other->second.x) << "step " << steps;
            ASSERT_EQ(at.y, other->second.y) << "step " << steps;
        }
        EXPECT_GE(compared, 40);
    }
}

}  // namespace
}  // namespace GameTest
