#pragma once
// The back end for tests and --headless runs: no window, a sound device that only
// records, scripted input and a fixed frame time, so every run of the same script
// is the same.
#include <functional>
#include <string>

#include "engine/backends/headless/RecordingAudioDevice.h"
#include "engine/backends/headless/ScriptedInput.h"
#include "engine/platform/Platform.h"

namespace Engine {

struct HeadlessOptions {
    /// Frame time when the target frame rate is 0 or less; otherwise 1 / target.
    float FrameSeconds = 1.0f / 60.0f;
    /// Above 0: every frame takes this long whatever the target rate, as when a
    /// display's refresh paces the loop (a 144 Hz display: 1 / 144).
    float RefreshSeconds = 0.0f;
    Vector2 ScreenSize{1920.0f, 1080.0f};
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(HeadlessOptions options = {});

    ScriptedInput& Script() { return script_; }

    float NextFrameSeconds(int targetFrameRate) override;
    void PollInput(InputState& state) override;
    Vector2 CanvasSize() override { return {}; }
    void Present(const DrawList& list) override;

    Vector2 ScreenSize() const override { return screenSize_; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    void RequestResolution(int width, int height, bool fullScreen) override;
    bool FullScreen() const { return fullScreen_; }

    bool QuitRequested() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }

    bool SaveScreenshot(const std::string& path) override;

    /// It loads no pictures: ready unless a test holds it back, to see what waits on it.
    bool LoadedAhead(int /*buildIndex*/) const override { return loadedAhead_; }
    void SetLoadedAhead(bool loaded) { loadedAhead_ = loaded; }

    AudioDevice& Audio() override { return audio_; }
    /// The same device, with the record of what played.
    RecordingAudioDevice& Recorder() { return audio_; }

    long long FramesRendered() const { return framesRendered_; }
    /// Called at each frame's drawing (once Rendering(context) is set up), with the
    /// scene as it is drawn (bodies between their steps): what a test looks at in
    /// place of pixels.
    void SetPresentObserver(std::function<void()> observer) { presentObserver_ = std::move(observer); }

private:
    HeadlessOptions options_;
    ScriptedInput script_;
    RecordingAudioDevice audio_;
    Vector2 screenSize_;
    bool fullScreen_ = false;
    bool quit_ = false;
    bool loadedAhead_ = true;
    long long framesPolled_ = 0;
    long long framesRendered_ = 0;
    std::function<void()> presentObserver_;
};

}  // namespace Engine
