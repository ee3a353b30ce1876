#pragma once
// A simple bot for soak runs and demos. It plays only through the inputs a player
// has: it drags the on-screen joystick with the pointer, taps Space to drop, holds
// the pointer to skip the intro and presses Enter on the game-over screen. It looks
// at the scene to aim, as a player looks at the screen, but calls no game code.
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

struct AutoplayStats {
    int Games = 0;
    int Merges = 0;
    bool EggOutside = false;  // an egg was ever seen outside the field
};

/// Wraps a platform: after the real devices are polled, the bot's input is laid
/// over them.
class AutoplayPlatform : public Engine::Platform {
public:
    explicit AutoplayPlatform(std::unique_ptr<Engine::Platform> inner);
    ~AutoplayPlatform() override;

    /// The context to look at; set once it exists.
    void Watch(Engine::Context& context);
    /// Asks to quit once this many games have ended (0: never).
    void StopAfterGames(int games);
    const AutoplayStats& Stats() const;
    Engine::Platform* Inner() const { return inner_.get(); }

    float NextFrameSeconds(int targetFrameRate) override { return inner_->NextFrameSeconds(targetFrameRate); }
    void PollInput(Engine::InputState& state) override;
    Engine::Vector2 CanvasSize() override { return inner_->CanvasSize(); }
    void Present(const Engine::DrawList& list) override { inner_->Present(list); }
    Engine::AudioDevice& Audio() override { return inner_->Audio(); }
    Engine::Vector2 ScreenSize() const override { return inner_->ScreenSize(); }
    void RequestResolution(int w, int h, bool full) override { inner_->RequestResolution(w, h, full); }
    bool QuitRequested() const override { return inner_->QuitRequested(); }
    void RequestQuit() override { inner_->RequestQuit(); }
    bool SaveScreenshot(const std::string& path) override { return inner_->SaveScreenshot(path); }

private:
    struct Bot;
    std::unique_ptr<Engine::Platform> inner_;
    std::unique_ptr<Bot> bot_;
};

}  // namespace Tovarin::Nestfall
