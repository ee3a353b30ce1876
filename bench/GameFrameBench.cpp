// One game frame (update, physics, contacts, animation, tweens) with 150 eggs at rest
// in the field, alone and with 10 stacked cut scenes and 30 live effects on show,
// against a bare Box2D step of the same bodies; and the heap allocations per frame.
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
    write(2, "----\n", 5);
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
using Bench::kFieldHalfWidth;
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

// The timed loop both frame benchmarks share, with the allocations it made.
void MeasureFrames(benchmark::State& state, RestingField& f) {
    TrapFrames(f);
    const long long before = gAllocations.load();
    for (auto _ : state)
        MeasuredFrame(f);
    const long long allocs = gAllocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void BM_GameFrame(benchmark::State& state) {
    RestingField& f = Field();
    f.Run(60);
    MeasureFrames(state, f);
    state.counters["eggs"] = f.Active();
    state.counters["awake"] = f.Awake();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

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

// The same bodies in a bare Box2D world: the floor for the physics alone.
void BM_Box2DStep(benchmark::State& state) {
    RestingField& f = Field();
    b2World world(b2Vec2(0.0f, Engine::Physics2D(*f.ctx).Gravity().y));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape box;
    box.SetAsBox(kFieldHalfWidth + 0.5f, 0.3f, b2Vec2(0.0f, -4.65f), 0.0f);
    ground->CreateFixture(&box, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        box.SetAsBox(0.25f, 6.0f, b2Vec2(side * (kFieldHalfWidth + 0.25f), 0.0f), 0.0f);
        ground->CreateFixture(&box, 0.0f);
    }
    for (Egg* e : GameManager::Instance()->EggMachine->GetAllActiveEggList()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const Engine::Vector3 p = e->GetTransform().Position();
        def.position.Set(p.x, p.y);
        def.linearDamping = e->Rb->LinearDamping;
        def.angularDamping = e->Rb->AngularDamping;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        auto* collider = e->GetGameObject().GetComponent<Engine::CircleCollider2D>();
        circle.m_radius = collider->Radius * e->GetTransform().LossyScale().x;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.friction = collider->Friction;
        fixture.restitution = collider->Bounciness;
        body->CreateFixture(&fixture);
    }
    const float dt = f.ctx->GetTime().FixedDeltaTime();
    for (int i = 0; i < 600; ++i)
        world.Step(dt, 8, 3);  // rest as the game's pile does
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext())
        awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
    state.counters["awake"] = awake;
    for (auto _ : state) {
        world.Step(dt, 8, 3);
        // Contact walk the game also does each step.
        int touching = 0;
        for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext())
            touching += c->IsTouching();
        benchmark::DoNotOptimize(touching);
    }
    state.counters["bodies"] = world.GetBodyCount() - 1;
}
BENCHMARK(BM_Box2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
