// Effect pools and lifetimes, with small effect templates of the test's own beside
// the game's, and the merge burst that stands on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/EffectManager.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Log.h"
#include "game/GameHarness.h"

using namespace GameTest;

namespace {

// Particles live `particleSeconds`; 0: an effect without particles.
void RegisterTestEffect(Engine::Context& ctx, const std::string& name, float particleSeconds,
                        bool forceDuration, float duration, const char* controller = nullptr) {
    // The builder is stored here and runs later, when the template is instantiated, so it captures
    // by value: references to these parameters would dangle by then. The controller is copied as a
    // bare pointer, so its text must outlive the context; the callers below pass string literals.
    ctx.GetResources().RegisterPrefab("Effect/" + name, [=](Engine::GameObject& root) {
        auto* effect = root.AddComponent<Effect>();
        effect->ForceUseDuration = forceDuration;
        effect->Duration = duration;
        if (particleSeconds > 0.0f) {
            Engine::ParticleSystemDef def;
            def.PlayOnAwake = false;
            def.Duration = 0.05f;
            // Both ends of the lifetime range are equal and the four particles come in one burst
            // at time 0, so they die together, particleSeconds after the system starts. That makes
            // the end of the effect predictable to the frame.
            def.StartLifetime = {particleSeconds, particleSeconds};
            def.Bursts = {{0.0f, 4}};
            // The particles sit on a child: "alive" must look there too.
            root.GetContext()
                .CreateGameObject("Sparks", &root.GetTransform())
                ->AddComponent<Engine::ParticleSystem>(def);
        }
        // Without controller text the template gets no Animator at all, so Test_Particles,
        // Test_Forced and Test_Plain also cover effects that have nothing to trigger.
        if (controller != nullptr) {
            root.AddComponent<Engine::Animator>(
                Engine::Animation(root.GetContext()).ParseController(controller, name));
        }
    });
}

// Fixture with a running game scene and five small templates beside the game's own. The templates
// are registered before the scene is loaded, and the manager is fetched only once the game reports
// that it is initialised, so a test body can request effects at once.
struct Effects : ::testing::Test {
    GameHarness h{3, false};
    EffectManager* fx = nullptr;
    void SetUp() override {
        // The 9 s duration is a decoy: an effect that ends at about 0.5 s can only have followed
        // its particles. Test_Forced turns this round, with particles of 2 s and a forced duration
        // of 0.5 s.
        RegisterTestEffect(h.Ctx(), "Test_Particles", 0.5f, false, 9.0f);
        RegisterTestEffect(h.Ctx(), "Test_Forced", 2.0f, true, 0.5f);
        RegisterTestEffect(h.Ctx(), "Test_Plain", 0.0f, false, 0.5f);
        RegisterTestEffect(h.Ctx(), "Test_Action", 0.0f, false, 0.5f,
                           R"({"parameters": [{"name": "Action", "type": "trigger"}],
                               "states": [{"name": "Idle", "clip": {"length": 1, "loop": true}}]})");
        RegisterTestEffect(h.Ctx(), "Test_NoAction", 0.0f, false, 0.5f,
                           R"({"parameters": [{"name": "Other", "type": "trigger"}],
                               "states": [{"name": "Idle", "clip": {"length": 1, "loop": true}}]})");
        h.Ctx().LoadScene(Content::kGameScene);
        h.Frames(1);
        ASSERT_TRUE(h.RunUntil([&] { return h.Gm().IsInit(); }, 300));
        fx = EffectManager::Instance();
        ASSERT_NE(fx, nullptr);
        ASSERT_TRUE(fx->IsInit());
    }
    // Counts every instance made for the key, running or ended, so it shows growth of the pool;
    // LiveCount takes only those whose object is active.
    int PoolSize(const std::string& key) { return static_cast<int>(fx->ListDic().Instances(key).size()); }
    int LiveCount(const std::string& key) {
        int n = 0;
        for (const auto& ref : fx->ListDic().Instances(key))
            n += ref.Get() != nullptr && ref.Get()->GetGameObject().ActiveSelf();
        return n;
    }
};

// Runs each case to a time when the effect must still be active and then to one when it must be
// gone. Both bounds lie close to the expected end, so ending early fails as well as ending late.
TEST_F(Effects, EachLifeEndsOnTime) {
    // Frames are 1/60 s. A followed object that goes away at 0.1 s ends a duration
    // effect at its next step, but a particle effect lives on where it stood.
    struct Case {
        const char* what;
        const char* key;
        bool follow;
        float aliveAt;
        float goneBy;
    };
    // Times are rounded up to whole frames: 0.45 s is 27 frames, 0.53 s is 32, and 0.14 s is 9.
    // The last two cases use keys of earlier ones, so they may be served by instances that have
    // already lived once.
    const std::vector<Case> cases = {
        {"ends when its particles die", "Test_Particles", false, 0.45f, 0.55f},
        {"ends after its duration though its particles last", "Test_Forced", false, 0.45f, 0.53f},
        {"without particles, ends after its duration", "Test_Plain", false, 0.45f, 0.53f},
        {"duration: ends when the followed object goes", "Test_Plain", true, 0.05f, 0.14f},
        {"particles: outlives the followed object", "Test_Particles", true, 0.45f, 0.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::GameObject* target = h.Ctx().CreateGameObject("Target");
        target->GetTransform().SetPosition({1, 1, 0});
        Effect* e = fx->SetEffect(c.key, {0, 0, 0});
        ASSERT_NE(e, nullptr);
        if (c.follow) {
            e->FollowTarget = target;
            e->Adder = {0.5f, 0, 0};
        }
        float t = 0.0f;
        bool movedWithTarget = false;
        // Steps whole frames until t reaches the limit. The 1e-4 margin absorbs the error of
        // adding 1/60 repeatedly; without it a sum just under 0.45 would cost a 28th frame.
        auto runTo = [&](float until) {
            while (t < until - 1e-4f) {
                if (c.follow && t >= 0.1f) target->SetActive(false);
                h.Frames(1);
                t += 1.0f / 60.0f;
                // Overwritten on every frame before 0.1 s, so it holds the last reading taken
                // while the target was there. The target stands at x = 1 and the offset is 0.5,
                // and 1.5 is exact in a float, so equality is fine.
                if (c.follow && t < 0.1f) movedWithTarget = e->GetTransform().Position().x == 1.5f;
            }
        };
        runTo(c.aliveAt);
        EXPECT_TRUE(e->GetGameObject().ActiveSelf()) << "at " << c.aliveAt << " s";
        if (c.follow) {
            EXPECT_TRUE(movedWithTarget) << "followed at the offset while the target was there";
        }
        runTo(c.goneBy);
        EXPECT_FALSE(e->GetGameObject().ActiveSelf()) << "by " << c.goneBy << " s";
        // An ended effect goes back to its pool, so it must drop its target and offset; otherwise
        // the next user of the instance would see it follow an object it never asked for.
        EXPECT_EQ(e->FollowTarget.Get(), nullptr);
        EXPECT_EQ(e->Adder.x, 0.0f);
        h.Ctx().Destroy(target);
        h.Frames(1);
    }
}

// Requests without an angle grow a pool by three, those with an angle by six, and only when no
// ended instance is left to take.
TEST_F(Effects, PoolsGrowByThreeOrBySixAndReuseWhatEnded) {
    struct Case {
        const char* key;
        bool rotated;
        int requests;
        int poolAfter;
    };
    // Four plain requests use up the first three instances and add three more, giving 6; seven
    // rotated ones use up six and add six, giving 12. Each key appears once, so every pool starts
    // empty.
    for (const Case& c : std::vector<Case>{{"Test_Plain", false, 1, 3},
                                           {"Test_Forced", false, 4, 6},
                                           {"Test_Particles", true, 1, 6},
                                           {"Test_Action", true, 7, 12}}) {
        SCOPED_TRACE(c.key);
        for (int i = 0; i < c.requests; ++i) {
            Effect* e = c.rotated ? fx->SetEffect(c.key, {0, 0, 0}, 30.0f) : fx->SetEffect(c.key, {0, 0, 0});
            ASSERT_NE(e, nullptr);
        }
        EXPECT_EQ(PoolSize(c.key), c.poolAfter);
        EXPECT_EQ(LiveCount(c.key), c.requests);
    }
    // Once an effect has ended, the next request takes it again: no growth.
    h.Frames(60);
    // Sixty frames are one second, twice the 0.5 s duration of Test_Plain, so its single live
    // instance has ended.
    EXPECT_EQ(LiveCount("Test_Plain"), 0);
    fx->SetEffect("Test_Plain", {0, 0, 0});
    EXPECT_EQ(PoolSize("Test_Plain"), 3);

    fx->CleanGame();
    for (const char* key : {"Test_Forced", "Test_Particles", "Test_Action"})
        EXPECT_EQ(LiveCount(key), 0) << key;

    Engine::LogCapture log;
    EXPECT_EQ(fx->SetEffect("Nope", {0, 0, 0}), nullptr);
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Warning, "없는 이름으로 Effect 생성 : Nope (no effect of that name)"));
}

// Both controllers have a trigger, but only one of them is named Action. No frame runs between the
// requests and the checks, so a trigger that was set is still pending when it is read.
TEST_F(Effects, TheActionTriggerFiresOnlyWhereTheAnimatorHasIt) {
    Engine::LogCapture log;
    Effect* with = fx->SetEffect("Test_Action", {0, 0, 0});
    Effect* without = fx->SetEffect("Test_NoAction", {0, 0, 0});
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);
    // The request for Test_NoAction has to pass over the missing trigger quietly, so neither
    // effect may leave a warning in the log.
    for (const auto& l : log.Lines())
        EXPECT_NE(l.Level, Engine::LogLevel::Warning) << l.Text;
    EXPECT_TRUE(with->GetGameObject().GetComponent<Engine::Animator>()->IsTriggerSet("Action"));
    // The trigger that does exist must stay unset too: the effect looks for Action by name and
    // does not fire whatever it finds.
    EXPECT_FALSE(without->GetGameObject().GetComponent<Engine::Animator>()->IsTriggerSet("Other"));
    EXPECT_TRUE(without->GetGameObject().ActiveSelf()) << "it starts all the same";
}

TEST_F(Effects, TheMergeBurstGrowsWithTheNewEgg) {
    // Sizes of the first particles, in world units, of a small and a large merge.
    auto burstSize = [&](EnumEgg made) {
        h.SkipIntro();
        Egg* born = h.Eggs().GetEgg(made);
        const float d = born->WorldDiameter();
        // The egg's diameter is passed as the effect's scale in x and y, which is what should make
        // the burst grow with the egg.
        Effect* e = fx->SetEffect("Effect_Merge", {0, 0, 0}, Engine::Vector3{d, d, 1});
        h.Frames(2);
        float widest = 0.0f;
        std::vector<Engine::ParticleSystem*> systems;
        e->GetGameObject().GetComponentsInChildren(systems, true);
        for (auto* ps : systems) {
            // Takes the largest particle over all the effect's systems. With no particles the
            // result stays 0, and the comparisons with the egg's diameter below then fail.
            for (const auto& p : ps->Particles())
                widest = std::max(widest, p.Size);
        }
        // Ends this burst before the next size is measured.
        fx->CleanGame();
        return std::pair{d, widest};
    };
    const auto [small, smallBurst] = burstSize(EnumEgg::Egg1);
    const auto [large, largeBurst] = burstSize(EnumEgg::Egg9);
    EXPECT_GT(smallBurst, small) << "the ring stands outside the egg";
    EXPECT_GT(largeBurst, large);
    // Compares ratios, not sizes, with a tolerance of a tenth of the expected ratio: if the large
    // egg were 4 times as wide, its burst could be 3.6 to 4.4 times as wide.
    EXPECT_NEAR(largeBurst / smallBurst, large / small, 0.1f * large / small);
}

}  // namespace
