#pragma once
// Internals of the SDL back end: SDL events to the engine's InputState.
#include <SDL.h>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "engine/input/Input.h"

namespace Engine {

/// Maps window coordinates to the logical pixels the game draws at.
struct ScreenMapping {
    Vector2 WindowSize{1, 1};  // screen coordinates of the window (mouse events use them)
    Vector2 OutputSize{1, 1};  // drawable pixels of the window
    Vector2 LogicalSize{1, 1};
    /// Where the canvas lands in output pixels (x, y of the top-left corner).
    Rect Letterbox{0, 0, 1, 1};

    /// Recomputes the letterbox: the largest rectangle of the logical shape that
    /// fits the output, centred. A side under one pixel gives an empty letterbox.
    void Update(Vector2 window, Vector2 output, Vector2 logical);
    Vector2 WindowToLogical(Vector2 window) const;
    /// Touch coordinates are 0..1 over the window.
    Vector2 NormalizedToLogical(Vector2 normalized) const;
};

std::optional<Key> KeyFromScancode(SDL_Scancode code);
std::optional<PadButton> PadButtonFromSdl(int button);
std::optional<PadAxis> PadAxisFromSdl(int axis);

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Starts a poll: what went down and up during the last poll is released now,
    /// so a tap shorter than a frame is still seen for one frame.
    void BeginPoll();
    void Handle(const SDL_Event& event, const ScreenMapping& mapping);
    void Write(InputState& out) const;
    /// Keys and mouse buttons (focus lost: the key-up events go elsewhere).
    void ReleaseKeysAndMouse();
    int PadCount() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        SDL_GameController* Controller = nullptr;
        SDL_JoystickID Id = -1;
        std::bitset<kPadButtonCount> Buttons;
        std::bitset<kPadButtonCount> DownThisPoll;
        std::bitset<kPadButtonCount> ReleaseNext;
        std::array<float, kPadAxisCount> Axes{};
    };
    Pad* FindPad(SDL_JoystickID id);
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);
    void SetKey(Key key, bool down);
    void SetMouse(int button, bool down);

    std::bitset<kKeyCount> keys_;
    std::bitset<kKeyCount> keysDownThisPoll_;
    std::bitset<kKeyCount> keysReleaseNext_;
    std::array<bool, 3> mouse_{};
    std::array<bool, 3> mouseDownThisPoll_{};
    std::array<bool, 3> mouseReleaseNext_{};
    Vector2 mousePosition_{};
    struct Finger {
        SDL_FingerID Id = 0;
        Vector2 Position{};
        bool DownThisPoll = false;
        bool ReleaseNext = false;
    };
    std::vector<Finger> fingers_;  // in the order they went down
    std::vector<Pad> pads_;
};

}  // namespace Engine
