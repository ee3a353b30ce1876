#pragma once
// --stats: frames per second, where a frame's time goes (update, physics,
// animation, render) and what the back end drew, printed every few seconds and
// at exit.
#include <chrono>

#include "engine/scene/Context.h"

namespace Tovarin::Nestfall {

class FrameStats {
public:
    explicit FrameStats(Engine::Context& context, double periodSeconds = 5.0);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    /// Call after each RunFrame.
    void EndFrame();
    /// Prints the figures since the last line; `final` marks the one at exit.
    void Print(bool final);

private:
    using Clock = std::chrono::steady_clock;
    enum Part { kUpdate, kPhysics, kAnimation, kRender, kPartCount, kNone = kPartCount };

    void Enter(Engine::FrameStage stage);

    Engine::Context& context_;
    double period_;
    Clock::time_point since_;
    Clock::time_point mark_;
    Part part_ = kNone;
    double seconds_[kPartCount]{};
    long long frames_ = 0;
    bool firstShown_ = false;
};

}  // namespace Tovarin::Nestfall
