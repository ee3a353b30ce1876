// One game frame (update, physics, contacts, animation, tweens) with 150 eggs at rest
// in the field, alone and with 10 stacked cut scenes and 30 live effects on show,
// against a bare Box2D step of a copy of the game's world; and the heap allocations
// per frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BusyScreen.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld_local.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/Egg.h"
#include "game/EggMachine.h"
#include "game/GameManager.h"

namespace {

std::atomic<long long> gAllocations{0};
// NF_BENCH_TRAP=N prints the call stack of every allocation in N steady frames.
volatile bool gTrap = false;

void TraceAllocation() {
    gTrap = false;  // backtrace may allocate itself
    void* frames[12];
    const int n = backtrace(frames, 12);
    backtrace_symbols_fd(frames, n, 2);
    // Nothing to do if the trace line cannot be written.
    [[maybe_unused]] const ssize_t written = write(2, "----\n", 5);
    gTrap = true;
}

}  // namespace

// Counting replacements of the global allocation functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTrap) TraceAllocation();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace Tovarin::Nestfall;
using Bench::Field;
using Bench::RestingField;

// One measured frame; a function of its own so a profiler can single out the steady
// frames (valgrind --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame(RestingField& f) { f.ctx->RunFrame(); }

void TrapFrames(RestingField& f) {
    const char* env = std::getenv("NF_BENCH_TRAP");
    if (env == nullptr) return;
    const int frames = std::max(1, std::atoi(env));
    gTrap = true;
    f.Run(frames);
    gTrap = false;
}

// Dynamic bodies in the simulation that are awake.
int AwakeBodies(b2World& world) {
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake();
    return awake;
}

// What a world holds in a steady frame, counted the same way for both benchmarks.
void CountWorld(benchmark::State& state, b2World& world) {
    int bodies = 0;
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext())
        bodies += b->GetType() == b2_dynamicBody && b->IsEnabled();
    int contacts = 0;
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext())
        contacts += c->IsTouching();
    state.counters["bodies"] = bodies;
    state.counters["awake"] = AwakeBodies(world);
    state.counters["contacts"] = contacts;
}

b2World& GameWorld(RestingField& f) { return Engine::Physics2D(*f.ctx).State().World(); }

// Every egg in play woken, so that the pile is solved as a moving one.
void WakeAll(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(true);
    }
}

// The timed loop both frame benchmarks share, with the allocations it made; `awake`
// wakes the pile before every frame.
void MeasureFrames(benchmark::State& state, RestingField& f, bool awake = false) {
    TrapFrames(f);
    b2World& world = GameWorld(f);
    if (awake) WakeAll(world);
    const long long before = gAllocations.load();
    for (auto _ : state) {
        if (awake) WakeAll(world);
        MeasuredFrame(f);
    }
    const long long allocs = gAllocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

// The pile at rest (awake:0), and the same pile woken before every frame (awake:1).
void BM_GameFrame(benchmark::State& state) {
    RestingField& f = Field();
    f.Run(60);
    MeasureFrames(state, f, state.range(0) != 0);
    state.counters["eggs"] = f.Active();
    CountWorld(state, GameWorld(f));
    // Back to rest for whatever runs next.
    if (state.range(0) != 0) f.Run(120);
}
BENCHMARK(BM_GameFrame)->ArgName("awake")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The busy screen: the same pile with 10 cut scenes stacked on show (the newest
// playing, the rest frozen beneath it) and 30 merge effects alive around the field.
void BM_GameFrameFull(benchmark::State& state) {
    RestingField& f = Field();
    int scenes = 0;
    int effects = 0;
    f.MakeBusy(&scenes, &effects);
    MeasureFrames(state, f);
    state.counters["eggs"] = f.Active();
    state.counters["cut_scenes"] = scenes;
    state.counters["effects"] = effects;
    // Leave the field as the other benchmarks expect it.
    f.ClearBusy();
}
BENCHMARK(BM_GameFrameFull)->Unit(benchmark::kMicrosecond);

// A bare copy of a Box2D world: every body with its pose, velocity, mass and
// settings, every fixture with its shape and material, in the same list order
// (Box2D puts new bodies and fixtures in front, so they are made back to front).
std::unique_ptr<b2World> CopyWorld(b2World& from) {
    auto world = std::make_unique<b2World>(from.GetGravity());
    world->SetAllowSleeping(from.GetAllowSleeping());
    world->SetWarmStarting(from.GetWarmStarting());
    world->SetContinuousPhysics(from.GetContinuousPhysics());
    world->SetSubStepping(from.GetSubStepping());
    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b != nullptr; b = b->GetNext())
        bodies.push_back(b);
    std::vector<b2Fixture*> fixtures;
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body& b = **it;
        b2BodyDef def;
        def.type = b.GetType();
        def.position = b.GetPosition();
        def.angle = b.GetAngle();
        def.linearVelocity = b.GetLinearVelocity();
        def.angularVelocity = b.GetAngularVelocity();
        def.linearDamping = b.GetLinearDamping();
        def.angularDamping = b.GetAngularDamping();
        def.allowSleep = b.IsSleepingAllowed();
        // Awake, so that its contacts are found and it comes to rest by itself: two
        // sleeping bodies never start touching.
        def.awake = true;
        def.fixedRotation = b.IsFixedRotation();
        def.bullet = b.IsBullet();
        def.enabled = b.IsEnabled();
        def.gravityScale = b.GetGravityScale();
        b2Body* copy = world->CreateBody(&def);
        fixtures.clear();
        for (b2Fixture* f = b.GetFixtureList(); f != nullptr; f = f->GetNext())
            fixtures.push_back(f);
        for (auto ft = fixtures.rbegin(); ft != fixtures.rend(); ++ft) {
            const b2Fixture& f = **ft;
            b2FixtureDef fd;
            fd.shape = f.GetShape();
            fd.density = f.GetDensity();
            fd.friction = f.GetFriction();
            fd.restitution = f.GetRestitution();
            fd.restitutionThreshold = f.GetRestitutionThreshold();
            fd.isSensor = f.IsSensor();
            fd.filter = f.GetFilterData();
            copy->CreateFixture(&fd);
        }
        if (def.type == b2_dynamicBody) {
            b2MassData md;
            b.GetMassData(&md);
            copy->SetMassData(&md);
        }
    }
    return world;
}

// The game's world copied into a bare Box2D world (floor, walls, every egg in play
// and every pooled one, with their masses, materials and damping), left to come to
// rest as the game's pile has, then stepped with the contact walk the game also
// does: the floor for the physics alone; awake:1 wakes every body before each step, as
// the game frame's awake run does. Both benchmarks count bodies, awake bodies
// and touching contacts the same way, so a run shows whether the two match.
void BM_Box2DStep(benchmark::State& state) {
    RestingField& f = Field();
    std::unique_ptr<b2World> world = CopyWorld(GameWorld(f));
    const float dt = f.ctx->GetTime().FixedDeltaTime();
    const int velocity = Engine::Physics2D(*f.ctx).VelocityIterations();
    const int position = Engine::Physics2D(*f.ctx).PositionIterations();
    // A fresh world has no contacts yet and no warm start: let it find its rest, as
    // many steps as that takes (thousands for a pile started awake), but no fewer
    // bodies awake than the game's world has.
    const int gameAwake = AwakeBodies(GameWorld(f));
    for (int i = 0; i < 600 || (AwakeBodies(*world) > gameAwake && i < 60000); ++i)
        world->Step(dt, velocity, position);
    const bool awake = state.range(0) != 0;
    if (awake) WakeAll(*world);
    for (auto _ : state) {
        if (awake) WakeAll(*world);
        world->Step(dt, velocity, position);
        int touching = 0;
        for (b2Contact* c = world->GetContactList(); c != nullptr; c = c->GetNext())
            touching += c->IsTouching();
        benchmark::DoNotOptimize(touching);
    }
    CountWorld(state, *world);
}
BENCHMARK(BM_Box2DStep)->ArgName("awake")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
