#pragma once
// The 2D physics world of a context: a frame system in the Physics stage.
//
// Each frame it adds the scaled frame time to an accumulator and runs fixed steps of
// Time::FixedDeltaTime while a whole step is due (none while the time scale is 0),
// at most MaxStepsPerFrame of them; time beyond that is dropped, so a slow frame
// slows the game down instead of making the next frame slower still.
//
// One step:
//   1. bodies and shapes catch up with the game: transforms moved by game code move
//      their bodies, changed settings and scales rebuild shapes
//   2. the simulation advances
//   3. moving bodies write their position and rotation back to their transforms
//   4. callbacks, with the world unlocked, to every enabled component of both
//      objects of each pair: ended-since-last-step exits, OnCollisionEnter2D,
//      OnCollisionStay2D (every step, every touching pair), OnTriggerEnter2D,
//      OnTriggerStay2D (every step, every overlap, sleeping bodies included), then
//      the exits of this step. A call is skipped when either side has left the
//      simulation (deactivated, disabled, not simulated, destroyed) meanwhile,
//      so a handler may switch off or destroy either object.
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Context.h"

namespace Engine {

class Collider2D;

namespace PhysicsDetail {
class WorldState;
}  // namespace PhysicsDetail

class PhysicsWorld final : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void Tick(Context& context) override;
    void Shutdown() override;
    /// Draws moving bodies between their last two steps, so that motion is even
    /// whatever the frame rate; the scene is as the step left it again afterwards.
    void BeforeRender(Context& context) override;
    void AfterRender(Context& context) override;

    /// How far the frame's time is past the last step, in steps (0 to 1).
    float InterpolationAlpha() const { return alpha_; }

    /// World units per second squared; (0, -9.81) by default.
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    /// Solver passes per step (8 and 3 by default); more is stiffer and slower.
    int VelocityIterations() const { return velocityIterations_; }
    int PositionIterations() const { return positionIterations_; }
    void SetIterations(int velocity, int position);

    /// Cap on fixed steps in one frame (5 by default, at least 1).
    int MaxStepsPerFrame() const { return maxStepsPerFrame_; }
    void SetMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 1 ? 1 : steps; }

    /// Fixed steps run since the world was made.
    long long StepCount() const { return stepCount_; }

    /// Runs one step of `seconds` now, callbacks included. The frame does this by
    /// itself; this is for tools and benchmarks. Not allowed from a physics callback.
    void Simulate(float seconds);

    /// A collider (triggers included) whose shape contains the world point; the first
    /// one found, or nullptr.
    Collider2D* OverlapPoint(Vector2 point);

    /// The engine's side of the world; only physics code can use it.
    PhysicsDetail::WorldState& State() { return *state_; }

private:
    std::unique_ptr<PhysicsDetail::WorldState> state_;
    double accumulator_ = 0.0;
    float alpha_ = 0.0f;
    bool started_ = false;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    int maxStepsPerFrame_ = 5;
    long long stepCount_ = 0;
    bool inStep_ = false;
};

/// The physics world of the context, made and put into its Physics stage on first use.
PhysicsWorld& Physics2D(Context& context);
/// The physics world of the context, or nullptr when it has none yet.
PhysicsWorld* FindPhysics2D(const Context& context);

}  // namespace Engine
