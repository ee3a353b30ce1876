/*
 * Hands platform calls on to an inner platform that it owns, so a derived class overrides just the
 * calls it changes and reaches the inner ones through Inner(). A wrapper is itself a platform and
 * can therefore be wrapped again.
 */
#pragma once
// A platform laid over another: everything goes to the inner one unless a
// wrapper (the autoplay bot, recording, replay) overrides it.
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace Tovarin::Nestfall {

class PlatformWrapper : public Engine::Platform {
public:
    // Takes ownership. The pointer must not be null, since the forwarding methods use it
    // unchecked.
    explicit PlatformWrapper(std::unique_ptr<Engine::Platform> inner) : inner_(std::move(inner)) {}
    // Borrowed: the pointer is valid as long as this wrapper lives.
    Engine::Platform* Inner() const { return inner_.get(); }

    float NextFrameSeconds(int targetFrameRate) override { return inner_->NextFrameSeconds(targetFrameRate); }
    void PollInput(Engine::InputState& state) override { inner_->PollInput(state); }
    Engine::Vector2 CanvasSize() override { return inner_->CanvasSize(); }
    void Present(const Engine::DrawList& list) override { inner_->Present(list); }
    Engine::AudioDevice& Audio() override { return inner_->Audio(); }
    // Overriding this changes what callers of the wrapper see, not what the inner platform works
    // with: CanvasSize still asks the inner one.
    Engine::Vector2 ScreenSize() const override { return inner_->ScreenSize(); }
    void RequestResolution(int w, int h, bool full) override { inner_->RequestResolution(w, h, full); }
    bool QuitRequested() const override { return inner_->QuitRequested(); }
    void RequestQuit() override { inner_->RequestQuit(); }
    bool SaveScreenshot(const std::string& path) override { return inner_->SaveScreenshot(path); }
    Engine::DrawStats LastDrawStats() const override { return inner_->LastDrawStats(); }
    double RefreshSeconds() const override { return inner_->RefreshSeconds(); }
    Engine::UserFolders Folders(const std::string& org, const std::string& app) override {
        return inner_->Folders(org, app);
    }
    int AddControllerMappings(const std::string& path) override {
        return inner_->AddControllerMappings(path);
    }

private:
    std::unique_ptr<Engine::Platform> inner_;
};

}  // namespace Tovarin::Nestfall
