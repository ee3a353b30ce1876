#pragma once
// Frame time. Scaled time stops when the time scale is 0; unscaled time never does.

namespace Engine {

class Time {
public:
    /// Scaled seconds of this frame (unscaled delta times the time scale).
    float DeltaTime() const { return deltaTime_; }
    /// Real seconds of this frame, clamped to MaximumDeltaTime.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Scaled seconds since the first frame.
    double TimeSinceStart() const { return time_; }
    /// Real seconds since the first frame.
    double UnscaledTime() const { return unscaledTime_; }
    long long FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    /// Negative values are taken as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    /// Frames per second the loop aims for; 0 or less means as fast as possible.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Length of one physics step in scaled seconds.
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0f ? dt : fixedDeltaTime_; }

    /// A frame longer than this (a stall, a debugger) counts as this long.
    float MaximumDeltaTime() const { return maximumDeltaTime_; }

    /// Called by the context once per frame, before anything else of the frame.
    void BeginFrame(float realSeconds) {
        if (realSeconds < 0.0f) realSeconds = 0.0f;
        if (realSeconds > maximumDeltaTime_) realSeconds = maximumDeltaTime_;
        unscaledDeltaTime_ = realSeconds;
        deltaTime_ = realSeconds * timeScale_;
        unscaledTime_ += unscaledDeltaTime_;
        time_ += deltaTime_;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    long long frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
    float fixedDeltaTime_ = 1.0f / 60.0f;  // one step per frame at 60 fps: no stutter
    float maximumDeltaTime_ = 1.0f / 3.0f;
};

}  // namespace Engine
