#pragma once
// A simple bot for soak runs and demos. It plays only through the inputs a player
// has: by default it drags the on-screen joystick with the pointer, taps Space to
// drop, holds the pointer to skip the intro and presses Enter on the game-over
// screen; it can also play by the keyboard alone or by a gamepad alone. It looks
// at the scene to aim, as a player looks at the screen, but calls no game code.
#include <memory>
#include <string>

#include "PlatformWrapper.h"

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

/// What the bot plays with: the on-screen joystick and pointer, the keyboard alone, or
/// a gamepad alone.
enum class AutoplayControl { Joystick, Keys, Pad };

struct AutoplayStats {
    long long Games = 0;
    long long Merges = 0;
    bool EggOutside = false;       // an egg stayed outside the field longer than a frame
    long long EggsSentBack = 0;    // eggs the game itself returned from outside the field
    long long DropWaitsEnded = 0;  // drops whose dropper the game freed after the wait limit
    long long Lockups = 0;         // games that ran past the frame bound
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
    void StopAfterGames(long long games);
    /// A game still going after this many frames is a lock-up: it is reported and
    /// the run stops.
    void SetLockupFrames(long long frames);
    void SetControl(AutoplayControl control);
    const AutoplayStats& Stats() const;

    void PollInput(Engine::InputState& state) override;

private:
    struct Bot;
    std::unique_ptr<Bot> bot_;
};

}  // namespace Tovarin::Nestfall
