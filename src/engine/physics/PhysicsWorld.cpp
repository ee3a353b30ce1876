/*
 * Turns uneven frame times into fixed physics steps and hands each step to the WorldState behind
 * state_. Tick adds frame time to accumulator_, calls Simulate for every whole step due and leaves
 * the remainder as alpha_. BeforeRender passes alpha_ to Interpolate, and AfterRender must follow
 * to put the objects back before game code reads them. Physics2D creates the world on demand.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld_local.h"

namespace Engine {

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<PhysicsDetail::WorldState>()) {}

// Defined here because unique_ptr needs the complete WorldState to delete it, and the public
// header only forward-declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Tick(Context& context) {
    const Time& time = context.GetTime();
    const double step = time.FixedDeltaTime();
    // Starting half a step ahead keeps a frame rate equal to the step rate at one step
    // per frame even when frame times wobble a little.
    if (!started_) {
        accumulator_ = step * 0.5;
        started_ = true;
    }
    accumulator_ += time.DeltaTime();
    for (int steps = 0; accumulator_ >= step; ++steps) {
        if (steps == maxStepsPerFrame_) {
            // Drops the whole steps still owed but keeps the fraction: with a 0.02 step, a cap of
            // 5 and 0.13 accumulated, five steps leave 0.03, fmod leaves 0.01 and alpha_ becomes
            // 0.5.
            accumulator_ = std::fmod(accumulator_, step);
            break;
        }
        Simulate(static_cast<float>(step));
        accumulator_ -= step;
    }
    alpha_ = static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0));
}

void PhysicsWorld::BeforeRender(Context& /*context*/) { state_->Interpolate(alpha_); }

void PhysicsWorld::AfterRender(Context& /*context*/) { state_->Restore(); }

void PhysicsWorld::Shutdown() { state_->DropEvents(); }

Vector2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = state_->World().GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) { state_->World().SetGravity({gravity.x, gravity.y}); }

void PhysicsWorld::SetIterations(int velocity, int position) {
    velocityIterations_ = velocity < 1 ? 1 : velocity;
    positionIterations_ = position < 1 ? 1 : position;
}

void PhysicsWorld::Simulate(float seconds) {
    // Step runs the callbacks, so a handler can get back here; the nested call returns without
    // stepping or counting.
    if (inStep_) {
        Log::Error("PhysicsWorld::Simulate called from a physics callback; step from Update instead");
        return;
    }
    inStep_ = true;
    state_->Step(seconds, velocityIterations_, positionIterations_);
    inStep_ = false;
    ++stepCount_;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) { return state_->OverlapPoint({point.x, point.y}); }

PhysicsWorld* FindPhysics2D(const Context& context) {
    // Null means either an empty stage or a system of another type; Physics2D asks again to tell
    // them apart.
    return dynamic_cast<PhysicsWorld*>(context.GetSystem(FrameStage::Physics));
}

PhysicsWorld& Physics2D(Context& context) {
    if (PhysicsWorld* world = FindPhysics2D(context)) return *world;
    if (context.GetSystem(FrameStage::Physics) != nullptr) {
        Log::Error("The Physics stage held another frame system; the physics world replaces it");
    }
    auto owned = std::make_unique<PhysicsWorld>();
    PhysicsWorld& world = *owned;
    world.State().BindContext(context);
    context.SetSystem(FrameStage::Physics, std::move(owned));
    return world;
}

}  // namespace Engine
