#pragma once
// A simple bot for soak runs and demos. It plays only through the inputs a player
// has: it drags the on-screen joystick with the pointer, taps Space to drop, holds
// the pointer to skip the intro and presses Enter on the game-over screen. It looks
// at the scene to aim, as a player looks at the screen, but calls no game code.
#include <memory>
#include <string>

#include "PlatformWrapper.h"

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

struct AutoplayStats {
    int games = 0;
    int merges = 0;
    bool eggOutside = false;  // an egg was ever seen outside the field
};

/// Wraps a platform: after the real devices are polled, the bot's input is laid
/// over them.
class AutoplayPlatform : public PlatformWrapper {
public:
    explicit AutoplayPlatform(std::unique_ptr<Engine::Platform> inner);
    ~AutoplayPlatform() override;

    /// The context to look at; set once it exists.
    void Watch(Engine::Context& context);
    /// Asks to quit once this many games have ended (0: never).
    void StopAfterGames(int games);
    const AutoplayStats& Stats() const;

    void PollInput(Engine::InputState& state) override;

private:
    struct Bot;
    std::unique_ptr<Bot> bot_;
};

}  // namespace Tovarin::Nestfall
