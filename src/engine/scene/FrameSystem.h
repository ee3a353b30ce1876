#pragma once
// The stages of a frame and the interface of a module that runs in one of them.
// Modules (physics, animation, tweens) include this, not all of Context.h.
namespace Engine {

class Context;

enum class FrameStage { Input, Update, Routines, Physics, Animation, Tweens, Flush, Render };
inline constexpr int kFrameStageCount = 8;
const char* FrameStageName(FrameStage stage);

/// A per-frame system plugged into one stage (physics, animation, tweens).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Tick(Context& context) = 0;
    /// Around the frame's drawing: a system may show the scene as it looks between
    /// its updates (interpolated bodies) and must put it back afterwards.
    virtual void BeforeRender(Context& /*context*/) {}
    virtual void AfterRender(Context& /*context*/) {}
    /// Called first when the context starts to destroy every object, before any
    /// routine stops or any object is disabled.
    virtual void BeginShutdown() {}
    /// Called when the context is about to destroy every object (shutdown).
    virtual void Shutdown() {}
};

}  // namespace Engine
