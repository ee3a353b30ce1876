/*
 * Checks how a particle system emits, ages, stops and draws its particles by stepping a small
 * world through a fixed number of frames and counting what is left. The tests fill in a
 * ParticleSystemDef, add the component to a new object, run frames and then read the particle list
 * or the draw list. A world made without an argument runs 60 frames per second, so 30 frames are
 * half a second; two tests pass a step of 0.1 s instead. Random numbers come from one generator
 * shared by the process, so the tests about seeds set its state before they build a world.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

using namespace Engine;
using AnimTest::World;

namespace {

// The 10 s lifetime outlasts each run that uses this def, so no particle dies and ParticleCount
// equals the number emitted so far.
ParticleSystemDef LongLived() {
    ParticleSystemDef def;
    def.StartLifetime = {10.0f, 10.0f};
    def.StartSpeed = {0.0f, 0.0f};
    return def;
}

struct BurstCase {
    bool looping;
    int frames;  // of 0.1 s
    int expected;
};

TEST(ParticleSystem, BurstsEmitTheirCountOncePerCycle) {
    // A burst counts as soon as its time is reached: 5 frames are 0.5 s and already give 5 + 3 =
    // 8. Looping repeats the pair every second, so 10 frames give 5 + 3 + 5 = 13 and 25 frames
    // give three fives and three threes, 24. Without looping the count stays at 8.
    const BurstCase cases[] = {
        {false, 1, 5},  {false, 4, 5},  {false, 5, 8},  {false, 10, 8},
        {false, 25, 8}, {true, 10, 13}, {true, 25, 24},  // 0, .5, 1, 1.5, 2, 2.5
    };
    for (const BurstCase& c : cases) {
        World w(0.1f);
        ParticleSystemDef def = LongLived();
        def.Duration = 1.0f;
        def.Looping = c.looping;
        def.Bursts = {{0.0f, 5}, {0.5f, 3}};
        auto* ps = w.Ctx().CreateGameObject("Burst")->AddComponent<ParticleSystem>(def);
        w.Frames(c.frames);
        EXPECT_EQ(ps->ParticleCount(), c.expected)
            << (c.looping ? "looping" : "once") << ", " << c.frames << " frames";
    }
}

TEST(ParticleSystem, RateEmitsOverTheDurationAndThenStops) {
    World w;
    ParticleSystemDef def = LongLived();
    def.RateOverTime = 20.0f;
    def.Duration = 1.0f;
    def.StartDelay = 0.5f;
    auto* ps = w.Ctx().CreateGameObject("Rate")->AddComponent<ParticleSystem>(def);
    w.Frames(30);
    EXPECT_EQ(ps->ParticleCount(), 0) << "nothing during the start delay";
    EXPECT_TRUE(ps->IsAlive()) << "a delayed system is alive while it waits";
    // One second has passed, half of it delay, so 0.5 s of emission at 20 per second makes 10.
    w.Frames(30);
    EXPECT_EQ(ps->ParticleCount(), 10);
    // Two seconds in, 1.5 s lie after the delay, but emission ends with the 1 s Duration: 20
    // particles, not 30.
    w.Frames(60);
    EXPECT_EQ(ps->ParticleCount(), 20);
    EXPECT_FALSE(ps->IsEmitting());
}

TEST(ParticleSystem, IsAliveCountsChildSystemsUntilTheirLastParticleDies) {
    World w;
    GameObject* effect = w.Ctx().CreateGameObject("Effect_Merge");
    ParticleSystemDef quiet;  // emits nothing: it only holds the children
    quiet.Duration = 0.1f;
    auto* parent = effect->AddComponent<ParticleSystem>(quiet);
    ParticleSystemDef sparks;
    sparks.Duration = 0.1f;
    sparks.Bursts = {{0.0f, 3}};
    sparks.StartLifetime = {0.5f, 0.5f};
    GameObject* child = w.Ctx().CreateGameObject("Sparks", &effect->GetTransform());
    auto* childPs = child->AddComponent<ParticleSystem>(sparks);

    w.Frames(12);  // 0.2 s
    // The argument says whether children count. The parent has no particles and its 0.1 s are
    // over, so alone it is finished, while the child's sparks live until 0.5 s.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_EQ(childPs->ParticleCount(), 3);
    w.Frames(21);  // 0.55 s: the sparks have died
    EXPECT_EQ(childPs->ParticleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST(ParticleSystem, DeactivationStopsAndClearsAndReactivationPlaysAgain) {
    World w;
    GameObject* effect = w.Ctx().CreateGameObject("Effect");
    GameObject* child = w.Ctx().CreateGameObject("Child", &effect->GetTransform());
    ParticleSystemDef def = LongLived();
    def.Bursts = {{0.0f, 10}};
    auto* ps = effect->AddComponent<ParticleSystem>(def);
    auto* childPs = child->AddComponent<ParticleSystem>(def);
    w.Frames(2);
    ASSERT_EQ(ps->ParticleCount(), 10);
    ASSERT_EQ(childPs->ParticleCount(), 10);

    effect->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(childPs->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive(true));
    // Systems on inactive objects also leave the animation system's count, the child's as well as
    // the parent's.
    EXPECT_EQ(Animation(w.Ctx()).ParticleSystemCount(), 0u);
    w.Frames(3);

    effect->SetActive(true);
    w.Frames(1);
    // Exactly 10 shows both halves of the restart: the old particles did not come back, which
    // would give 20, and the burst at time 0 fired again.
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_EQ(childPs->ParticleCount(), 10);
}

TEST(ParticleSystem, StopEndsEmissionAndTheParticlesFinishTheirLives) {
    World w(0.1f);
    ParticleSystemDef def;
    def.Looping = true;
    def.RateOverTime = 10.0f;
    def.StartLifetime = {0.55f, 0.55f};
    auto* ps = w.Ctx().CreateGameObject("Smoke")->AddComponent<ParticleSystem>(def);
    w.Frames(20);
    EXPECT_TRUE(ps->IsEmitting());
    // Each frame adds one particle, and those aged 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s are still under
    // 0.55 s, which makes six.
    EXPECT_EQ(ps->ParticleCount(), 6) << "lifetime 0.55 s at one per 0.1 s frame";
    ps->Stop();
    // After three frames without emission the six are 0.3 to 0.8 s old, so the younger ones
    // remain. Three frames later the youngest is 0.6 s old and all are gone.
    w.Frames(3);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_GT(ps->ParticleCount(), 0);
    w.Frames(3);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    w.Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 1);
}

TEST(ParticleSystem, TheBufferIsAllocatedOnceAndCapsTheCount) {
    World w;
    ParticleSystemDef def;
    def.Looping = true;
    def.RateOverTime = 200.0f;
    def.MaxParticles = 50;
    auto* ps = w.Ctx().CreateGameObject("Fountain")->AddComponent<ParticleSystem>(def);
    w.Frames(1);
    // The address is taken after the first frame and compared in each later one, so a buffer that
    // grew or moved while particles come and go would be noticed.
    const Particle* storage = ps->Particles().data();
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        w.Frames(1);
        most = std::max(most, ps->ParticleCount());
        ASSERT_EQ(ps->Particles().data(), storage) << "frame " << i;
    }
    // Equality tests two things at once: the count never passed MaxParticles, and it did reach it.
    // Two seconds at 200 per second ask for about 400 particles, far more than 50.
    EXPECT_EQ(most, 50);
}

std::vector<Vector2> RunSeeded(std::uint32_t seed) {
    // The seed has to be set before the component is added, because a system takes its random draw
    // from this generator when it is activated.
    Random::InitState(seed);
    World w;
    ParticleSystemDef def;
    def.Bursts = {{0.0f, 8}};
    def.StartSpeed = {1.0f, 3.0f};
    def.SpreadAngle = 360.0f;
    def.ShapeRadius = 0.5f;
    auto* ps = w.Ctx().CreateGameObject("Puff")->AddComponent<ParticleSystem>(def);
    w.Frames(10);
    std::vector<Vector2> out;
    for (const Particle& p : ps->Particles())
        out.push_back(p.Position);
    return out;
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    const auto a = RunSeeded(7);
    const auto b = RunSeeded(7);
    const auto c = RunSeeded(8);
    // The size check keeps the comparison below from passing on two empty lists.
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ParticleSystem, EmittingMovesTheGamesRandomSequenceByOneDrawPerActivation) {
    Random::InitState(3);
    // One draw is thrown away and the next one kept. After reseeding, the system must use up
    // exactly one draw for the game's next number to equal it, however many particles it emits in
    // 30 frames.
    Random::NextUInt32();
    const std::uint32_t second = Random::NextUInt32();
    Random::InitState(3);
    World w;
    ParticleSystemDef def;
    def.Looping = true;
    def.RateOverTime = 600.0f;
    def.SpreadAngle = 360.0f;
    w.Ctx().CreateGameObject("Fountain")->AddComponent<ParticleSystem>(def);
    w.Frames(30);
    EXPECT_EQ(Random::NextUInt32(), second) << "the next egg must not depend on the frame rate";
}

TEST(ParticleSystem, ColourSizeAndGravityFollowTheLifeInWorldSpace) {
    World w;
    GameObject* emitter = w.Ctx().CreateGameObject("Drop");
    emitter->GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
    ParticleSystemDef def;
    // With automatic play off, the single Emit call is the one source of particles, so the
    // particle's age is known exactly.
    def.PlayOnAwake = false;
    def.StartSpeed = {0.0f, 0.0f};
    def.StartLifetime = {1.0f, 1.0f};
    def.StartSize = {2.0f, 2.0f};
    def.SizeEnd = 0.0f;
    def.EndColor = {1.0f, 0.0f, 1.0f, 0.0f};
    def.GravityModifier = 1.0f;
    auto* ps = emitter->AddComponent<ParticleSystem>(def);
    ps->Emit(1);
    emitter->GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});  // the particle stays behind
    // Half of the 1 s lifetime: alpha and green go from 1 to 0 and stand at 0.5, and size goes
    // from 2 to 0 and stands at 1.
    w.Frames(30);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.Tint.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.Tint.g, 0.5f, 1e-3f);
    EXPECT_NEAR(p.Size, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.Position.x, 2.0f);
    // The formula is the exact fall, about 1.23 units. Stepping at 60 frames per second can differ
    // from it by 0.5 * 9.81 * 0.5 / 60, about 0.04, which the tolerance of 0.06 allows.
    EXPECT_NEAR(p.Position.y, 1.0f - 0.5f * 9.81f * 0.25f, 0.06f) << "fell for half a second";
}

TEST(ParticleSystem, UnscaledSystemRunsThroughAPauseAndScaledOneWaits) {
    World w;
    ParticleSystemDef def = LongLived();
    def.Looping = true;
    def.RateOverTime = 60.0f;
    auto* scaled = w.Ctx().CreateGameObject("Scaled")->AddComponent<ParticleSystem>(def);
    // The same def serves both systems with this one field changed, so they differ in nothing but
    // the clock they follow.
    def.UnscaledTime = true;
    auto* unscaled = w.Ctx().CreateGameObject("Unscaled")->AddComponent<ParticleSystem>(def);
    w.Ctx().GetTime().SetTimeScale(0.0f);
    w.Frames(30);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_EQ(unscaled->ParticleCount(), 30);
}

TEST(ParticleSystem, LiveParticlesDrawWithTheirColourWhereTheCameraSeesThem) {
    World w;
    w.Ctx().CreateGameObject("Camera")->AddComponent<Camera>(CameraDef{.OrthographicSize = 5.4f});
    ParticleSystemDef def = LongLived();
    def.Bursts = {{0.0f, 3}};
    def.StartSize = {1.0f, 1.0f};
    def.StartColor = {1.0f, 0.5f, 0.0f, 1.0f};
    // Equal start and end colours keep the tint constant over life, so the drawn colour can be
    // compared exactly after a frame has passed.
    def.EndColor = def.StartColor;
    w.Ctx().CreateGameObject("Sparks")->AddComponent<ParticleSystem>(def);
    w.Frames(1);
    DrawList list;
    BuildDrawList(w.Ctx(), {1920.0f, 1080.0f}, list);
    ASSERT_EQ(list.Passes().size(), 1u);
    const auto& commands = list.Passes()[0].Commands;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].Kind, DrawKind::Rect) << "no sprite: a filled square";
    EXPECT_EQ(commands[0].Color, def.StartColor);
    EXPECT_NEAR(commands[0].Center.x, 960.0f, 0.5f);
    EXPECT_NEAR(commands[0].Size.x, 100.0f, 0.5f) << "1 unit at 1080 / 10.8 pixels per unit";
}

}  // namespace
