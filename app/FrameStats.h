#pragma once
// --stats: frames per second, where a frame's time goes (update, physics,
// animation, render), how evenly frames come (the worst intervals, the share over
// 1.5 refreshes) and what the back end drew, printed every few seconds and at exit.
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
    // Pacing: the time from one frame's end to the next, against the display's
    // refresh (or the target frame rate where there is no display), over the whole
    // run. The first frame, start-up, is left out.
    static constexpr int kWorstKept = 5;
    double refresh_ = 0.0;
    Clock::time_point lastEnd_{};
    double worst_[kWorstKept]{};  // longest first
    long long intervals_ = 0;
    long long slow_ = 0;    // over 1.5 refreshes
    long long steady_ = 0;  // within 10% of a refresh
};

}  // namespace Tovarin::Nestfall
