/*
 * Runs frames without a display: frame times come from the options, input from the script, and
 * presenting a frame counts it and calls the observer if one is set.
 */
#include "engine/backends/headless/HeadlessPlatform.h"

#include "engine/base/Log.h"

namespace Engine {

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : options_(options), screenSize_(options.ScreenSize) {}

float HeadlessPlatform::NextFrameSeconds(int targetFrameRate) {
    if (options_.RefreshSeconds > 0.0f) return options_.RefreshSeconds;
    return targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : options_.FrameSeconds;
}

// The count goes up before use, so the first poll is frame 1, matching the numbering of
// ScriptedInput::At.
void HeadlessPlatform::PollInput(InputState& state) { script_.Apply(++framesPolled_, state); }

void HeadlessPlatform::Present(const DrawList& /*list*/) {
    ++framesRendered_;
    // Counted first, so an observer reading FramesRendered() finds its own frame included.
    if (presentObserver_) presentObserver_();
}

void HeadlessPlatform::RequestResolution(int width, int height, bool fullScreen) {
    // No display to change: the requested size becomes the screen.
    screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
    fullScreen_ = fullScreen;
}

bool HeadlessPlatform::SaveScreenshot(const std::string& path) {
    Log::Error("Screenshot {0} not written: this back end has no renderer", path);
    return false;
}

}  // namespace Engine
