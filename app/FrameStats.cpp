#include "FrameStats.h"

#include <cstdio>

#include "engine/platform/Platform.h"

namespace Tovarin::Nestfall {

FrameStats::FrameStats(Engine::Context& context, double periodSeconds)
    : context_(context), period_(periodSeconds), since_(Clock::now()), mark_(since_) {
    context_.SetStageObserver([this](Engine::FrameStage stage) { Enter(stage); });
}

FrameStats::~FrameStats() { context_.SetStageObserver(nullptr); }

void FrameStats::Enter(Engine::FrameStage stage) {
    const Clock::time_point now = Clock::now();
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
    const double frames = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    auto ms = [&](Part p) { return seconds_[p] * 1000.0 / frames; };
    const Engine::DrawStats draw = context_.GetPlatform().LastDrawStats();
    std::printf(
        "stats%s: %.1f fps; ms a frame: update %.2f, physics %.2f, animation %.2f, render %.2f; "
        "draw calls %lld, overdraw %.2f, texture bytes %.1f MB\n",
        final ? " (exit)" : "", elapsed > 0.0 ? static_cast<double>(frames_) / elapsed : 0.0, ms(kUpdate),
        ms(kPhysics), ms(kAnimation), ms(kRender), draw.DrawCalls, draw.Overdraw(),
        static_cast<double>(draw.TextureBytes) / (1024.0 * 1024.0));
    std::fflush(stdout);
    since_ = now;
    frames_ = 0;
    for (double& s : seconds_)
        s = 0.0;
}

}  // namespace Tovarin::Nestfall
