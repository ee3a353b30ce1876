/*
 * Gathers the script's calls into one lasting state and copies it out for each polled frame. Apply
 * runs the due actions first, so what they hold or tap can count in that same frame, and then
 * presses the tapped keys just for the copy.
 */
#include "engine/backends/headless/ScriptedInput.h"

#include <algorithm>
#include <utility>

namespace Engine {

void ScriptedInput::Tap(Key key) { taps_.push_back(key); }

void ScriptedInput::HoldMouse(int button) {
    if (button >= 0 && button < 3) state_.MouseButtons[button] = true;
}

void ScriptedInput::ReleaseMouse(int button) {
    if (button >= 0 && button < 3) state_.MouseButtons[button] = false;
}

void ScriptedInput::TouchDown(long long id, Vector2 screenPixels) {
    // Dropping an id that is already down keeps one touch per id.
    TouchUp(id);
    state_.Touches.push_back({id, screenPixels});
}

void ScriptedInput::TouchMove(long long id, Vector2 screenPixels) {
    for (auto& t : state_.Touches) {
        if (t.Id == id) t.Position = screenPixels;
    }
}

void ScriptedInput::TouchUp(long long id) {
    auto& ts = state_.Touches;
    ts.erase(std::remove_if(ts.begin(), ts.end(), [&](const auto& t) { return t.Id == id; }), ts.end());
}

void ScriptedInput::ReleaseAll() {
    const Vector2 mouse = state_.MousePosition;
    state_.Clear();
    state_.MousePosition = mouse;
    taps_.clear();
    lastTapped_.clear();
}

void ScriptedInput::LoseFocus() {
    ReleaseAll();
    focusLost_ = true;
}

void ScriptedInput::At(long long frame, std::function<void(ScriptedInput&)> action) {
    schedule_.emplace(frame, std::move(action));
}

void ScriptedInput::Apply(long long frame, InputState& out) {
    while (!schedule_.empty() && schedule_.begin()->first <= frame) {
        // Taken out of the schedule before it runs, so an action may call At itself; one added for
        // this frame or earlier runs in this same loop.
        auto action = std::move(schedule_.begin()->second);
        schedule_.erase(schedule_.begin());
        action(*this);
    }
    // A tap lasts exactly one frame; one that follows a tap of the same key waits a
    // frame so the key is seen going up in between.
    std::vector<Key> now;
    std::vector<Key> later;
    for (Key k : taps_) {
        // Space tapped before frame 5 and again before frame 6 is down in 5, up in 6 and down in
        // 7.
        const bool justDown = std::find(lastTapped_.begin(), lastTapped_.end(), k) != lastTapped_.end();
        (justDown ? later : now).push_back(k);
    }
    for (Key k : now)
        Hold(k);
    out = state_;
    out.FocusLost = std::exchange(focusLost_, false);
    for (Key k : now)
        Release(k);
    lastTapped_ = std::move(now);
    taps_ = std::move(later);
}

}  // namespace Engine
