/*
 * Checks the easing formulas and the tweens that move, scale and fade objects over time. The
 * TweenTest cases start tweens through the context's TweenManager, run a set number of frames at
 * 60 to the second and compare the target's value with the eased one. The returned handle sets the
 * ease and the callback, and can end the tween early by Kill or Complete.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Context.h"
#include "engine/tween/Tween.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, MatchesTheFormulas) {
    const float pi = 3.14159265f;
    // The expected values are worked out here and not through Evaluate: OutQuad at 0.25 is 1 -
    // 0.75 * 0.75 = 0.4375.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::OutQuad, 0.25f, 1 - 0.75f * 0.75f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutSine, 0.5f, std::sin(0.5f * pi / 2)},
        {Ease::OutCirc, 0.5f, std::sqrt(1 - 0.25f)},
        {Ease::OutCirc, 0.0f, 0.0f},
        {Ease::OutSine, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

class Fader : public Component, public AlphaTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1.0f;
};

struct TweenTest : ::testing::Test {
    // The order of these members matters: obj needs h, tr needs obj, and tweens needs h.
    TestSupport::Harness h;
    GameObject* obj = h.Ctx().CreateGameObject("T");
    Transform& tr = obj->GetTransform();
    TweenManager& tweens = Tweens(h.Ctx());
};

TEST_F(TweenTest, MovesOneAxisWithTheDefaultEase) {
    tr.SetLocalPosition({0, 7, 0});
    int completed = 0;
    tweens.MoveLocalX(tr, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    h.Frames(30);  // half of the second at 60 fps
    // Half way through, OutQuad already gives 0.75, so x is 7.5 and not 5.
    EXPECT_NEAR(tr.LocalPosition().x, 10.0f * Evaluate(Ease::OutQuad, 0.5f), 1e-3f);
    EXPECT_FLOAT_EQ(tr.LocalPosition().y, 7.0f) << "other axes are left alone";
    h.Frames(30);
    EXPECT_FLOAT_EQ(tr.LocalPosition().x, 10.0f);
    EXPECT_EQ(completed, 1);
    h.Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, WorldAxisUnderAParent) {
    GameObject* parent = h.Ctx().CreateGameObject("P");
    parent->GetTransform().SetLocalPosition({100, 0, 0});
    tr.SetParent(&parent->GetTransform());
    tweens.MoveY(tr, 50.0f, 0.5f).SetEase(Ease::Linear);
    h.Frames(30);
    EXPECT_NEAR(tr.Position().y, 50.0f, 1e-3f);
    EXPECT_NEAR(tr.Position().x, 100.0f, 1e-3f);
}

TEST_F(TweenTest, UnscaledRunsWhileTimeStandsStill) {
    h.Ctx().GetTime().SetTimeScale(0.0f);
    tweens.ScaleTo(tr, {0, 0, 1}, 0.35f).SetEase(Ease::OutCirc).SetUnscaled();
    auto frozen = tweens.MoveLocalX(tr, 9.0f, 0.1f);
    h.Frames(12);  // 0.2 s
    // 12 / 60 / 0.35 is about 0.571, where OutCirc gives about 0.904, leaving a scale near 0.096.
    EXPECT_NEAR(tr.LocalScale().x, 1.0f - Evaluate(Ease::OutCirc, 12.0f / 60.0f / 0.35f), 1e-3f);
    EXPECT_FLOAT_EQ(tr.LocalPosition().x, 0.0f);
    EXPECT_TRUE(frozen.IsActive());
    // That makes 22 frames, about 0.367 s, which is past the 0.35 s end.
    h.Frames(10);
    EXPECT_FLOAT_EQ(tr.LocalScale().x, 0.0f);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndCompleteJumpsToTheEnd) {
    int completed = 0;
    auto a = tweens.MoveLocalX(tr, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    h.Frames(6);
    const float where = tr.LocalPosition().x;
    // Kill leaves x where the sixth frame put it, and the handle counts as done though the
    // callback did not run.
    a.Kill();
    h.Frames(6);
    EXPECT_FLOAT_EQ(tr.LocalPosition().x, where);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(a.IsDone());

    auto b = tweens.MoveLocalY(tr, 4.0f, 1.0f).OnComplete([&] { ++completed; });
    // Complete sets the end value and runs the callback inside the call; no frame is needed.
    b.Complete();
    EXPECT_FLOAT_EQ(tr.LocalPosition().y, 4.0f);
    EXPECT_EQ(completed, 1);
    b.Complete();
    b.Kill();
    EXPECT_EQ(completed, 1) << "a finished tween's handle does nothing";
}

TEST_F(TweenTest, FadesAlphaAndDiesWithItsTarget) {
    auto* f = obj->AddComponent<Fader>();
    tweens.Fade(*f, 0.0f, 3.5f).SetEase(Ease::Linear);
    h.Frames(105);  // 1.75 s
    EXPECT_NEAR(f->alpha, 0.5f, 1e-3f);
    tweens.KillTweensOf(tr);
    EXPECT_EQ(tweens.ActiveCount(), 1) << "killing transform tweens leaves the fade";
    // The fade still has 1.75 s to run, so its end here comes from the destroyed target.
    h.Ctx().Destroy(obj);
    h.Frames(2);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
