#pragma once
// Input for tests and the headless back end: held keys, buttons, pointer and
// touches set by a script, frame by frame.
//
//   script.Tap(Key::Space);                         // down for the next frame only
//   script.At(30, [](ScriptedInput& s) { s.Hold(Key::Right); });
#include <functional>
#include <map>
#include <vector>

#include "engine/input/Input.h"

namespace Engine {

class ScriptedInput {
public:
    void Hold(Key key) { state_.Keys.set(static_cast<std::size_t>(key)); }
    void Release(Key key) { state_.Keys.reset(static_cast<std::size_t>(key)); }
    /// Held during the next polled frame, released after it. A key tapped again
    /// right after a tap is first seen up for one frame, so every tap is a press.
    void Tap(Key key);
    void HoldPad(PadButton b) { state_.PadButtons.set(static_cast<std::size_t>(b)); }
    void ReleasePad(PadButton b) { state_.PadButtons.reset(static_cast<std::size_t>(b)); }
    void SetPadAxis(PadAxis axis, float value) { state_.PadAxes[static_cast<std::size_t>(axis)] = value; }
    void SetMousePosition(Vector2 screenPixels) { state_.MousePosition = screenPixels; }
    void HoldMouse(int button = 0);
    void ReleaseMouse(int button = 0);
    void TouchDown(long long id, Vector2 screenPixels);
    void TouchMove(long long id, Vector2 screenPixels);
    void TouchUp(long long id);
    /// Releases everything (a pad pulled out, focus lost).
    void ReleaseAll();
    /// The window loses the focus: keys and buttons go up, and the next frame
    /// reports the focus loss once.
    void LoseFocus();

    /// Runs `action` just before frame `frame` (1-based, as Time::FrameCount) is polled.
    void At(long long frame, std::function<void(ScriptedInput&)> action);

    /// Writes the state for frame `frame` into `out`.
    void Apply(long long frame, InputState& out);

private:
    InputState state_;
    std::vector<Key> taps_;        // asked for, not yet sent
    std::vector<Key> lastTapped_;  // down in the last frame sent
    bool focusLost_ = false;       // to report in the next frame sent
    std::multimap<long long, std::function<void(ScriptedInput&)>> schedule_;
};

}  // namespace Engine
