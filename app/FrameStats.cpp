/*
 * Measures where frame time goes and how evenly frames arrive, and prints both to the console. The
 * context reports the stages of a frame through an observer, and the time between two reports is
 * charged to the part that was running. EndFrame closes the last part, records the interval since
 * the previous frame's end and prints once the period has passed. The stage times and frame count
 * start afresh at each print, while the interval figures run on for the whole run.
 */
#include "FrameStats.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/platform/Platform.h"

namespace Tovarin::Nestfall {

// mark_ copies since_, which works because since_ is declared first. The observer holds this, so
// the context must outlive the object and the destructor has to unhook it.
FrameStats::FrameStats(Engine::Context& context, double periodSeconds)
    : context_(context), period_(periodSeconds), since_(Clock::now()), mark_(since_) {
    context_.SetStageObserver([this](Engine::FrameStage stage) { Enter(stage); });
}

FrameStats::~FrameStats() { context_.SetStageObserver(nullptr); }

void FrameStats::Enter(Engine::FrameStage stage) {
    const Clock::time_point now = Clock::now();
    // Charges the time to the part now ending: physics entered at 2 ms and animation at 5 ms gives
    // physics 3 ms. kNone equals kPartCount, so without the test it would index past the array.
    if (part_ != kNone) seconds_[part_] += std::chrono::duration<double>(now - mark_).count();
    mark_ = now;
    switch (stage) {
        case Engine::FrameStage::Physics: part_ = kPhysics; break;
        case Engine::FrameStage::Animation: part_ = kAnimation; break;
        case Engine::FrameStage::Render: part_ = kRender; break;
        default: part_ = kUpdate; break;  // input, updates, routines, tweens, the flush
    }
}

void FrameStats::EndFrame() {
    const Clock::time_point now = Clock::now();
    if (part_ != kNone) seconds_[part_] += std::chrono::duration<double>(now - mark_).count();
    part_ = kNone;  // the wait for the next frame belongs to no part
    ++frames_;
    if (firstShown_) {
        const double interval = std::chrono::duration<double>(now - lastEnd_).count();
        // Asked for once, at the second frame's end, then kept. With neither a display refresh nor
        // a target rate it falls back to 1/60 s.
        if (refresh_ <= 0.0) {
            refresh_ = context_.GetPlatform().RefreshSeconds();
            const int target = context_.GetTime().TargetFrameRate();
            if (refresh_ <= 0.0) refresh_ = 1.0 / (target > 0 ? target : 60);
        }
        ++intervals_;
        // At a 16.7 ms refresh, intervals over 25 ms are slow and those from about 15.0 to 18.3 ms
        // are steady; 20 ms counts as neither.
        slow_ += interval > 1.5 * refresh_ ? 1 : 0;
        steady_ += std::fabs(interval - refresh_) <= 0.1 * refresh_ ? 1 : 0;
        // Sorted insertion: 25 into 30, 20, 0, 0, 0 takes the place of 20, which moves down,
        // giving 30, 25, 20, 0, 0. The shortest falls off the end.
        double carry = interval;  // kept in order, longest first
        for (double& w : worst_) {
            if (carry > w) std::swap(w, carry);
        }
    }
    lastEnd_ = now;
    if (!firstShown_) {
        // On the wall clock, so a script can tell how long start-up took.
        firstShown_ = true;
        const double wall =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        std::printf("stats: first frame of scene %d done at %.6f\n", context_.ActiveSceneBuildIndex(), wall);
        std::fflush(stdout);
    }
    if (std::chrono::duration<double>(now - since_).count() >= period_) Print(false);
}

void FrameStats::Print(bool final) {
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - since_).count();
    // Avoids a division by zero when no frame has ended since the last print.
    const double frames = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    auto ms = [&](Part p) { return seconds_[p] * 1000.0 / frames; };
    const Engine::DrawStats draw = context_.GetPlatform().LastDrawStats();
    std::printf(
        "stats%s: %.1f fps; ms a frame: update %.2f, physics %.2f, animation %.2f, render %.2f; "
        "draw calls %lld, overdraw %.2f, texture bytes %.1f MB, copies %.1f MB\n",
        final ? " (exit)" : "", elapsed > 0.0 ? static_cast<double>(frames_) / elapsed : 0.0, ms(kUpdate),
        ms(kPhysics), ms(kAnimation), ms(kRender), draw.DrawCalls, draw.Overdraw(),
        static_cast<double>(draw.TextureBytes) / (1024.0 * 1024.0),
        static_cast<double>(draw.CopyBytes) / (1024.0 * 1024.0));
    // Needs two finished frames; before that there is no interval to divide by.
    if (intervals_ > 0) {
        const double n = static_cast<double>(intervals_);
        // Over the whole run so far.
        std::printf("stats%s: frame intervals against a %.1f ms refresh: worst", final ? " (exit)" : "",
                    refresh_ * 1000.0);
        for (const double w : worst_) {
            if (w > 0.0) std::printf(" %.1f", w * 1000.0);
        }
        std::printf(" ms; over 1.5x the refresh %.2f%%, within 10%% of it %.2f%% (%lld frames)\n",
                    100.0 * static_cast<double>(slow_) / n, 100.0 * static_cast<double>(steady_) / n,
                    intervals_);
    }
    std::fflush(stdout);
    // Starts the next window. The interval counters and worst_ are left alone, as their line
    // covers the whole run.
    since_ = now;
    frames_ = 0;
    for (double& s : seconds_)
        s = 0.0;
}

}  // namespace Tovarin::Nestfall
