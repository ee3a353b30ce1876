#include "engine/input/Input.h"

#include <cmath>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

// Used until a bindings file is loaded, so a missing file still leaves the game
// playable from the keyboard and a pad.
constexpr std::string_view kFallbackBindings = R"({
  "axes": [
    {"name": "Horizontal", "negative": ["Left", "A"], "positive": ["Right", "D"],
     "padNegative": ["DpadLeft"], "padPositive": ["DpadRight"], "padAxis": "LeftX"},
    {"name": "Vertical", "negative": ["Down", "S"], "positive": ["Up", "W"],
     "padNegative": ["DpadDown"], "padPositive": ["DpadUp"], "padAxis": "LeftY"}
  ],
  "buttons": [
    {"name": "Jump", "keys": ["Space"], "pad": ["A"]},
    {"name": "Submit", "keys": ["Space", "Enter", "KeypadEnter"], "pad": ["A"]},
    {"name": "Cancel", "keys": ["Escape"], "pad": ["B", "Start"]}
  ]
})";

bool ReadKeys(const Json& list, std::vector<Key>& out, std::string& error) {
    for (const Json& item : list.Items()) {
        auto key = KeyFromName(item.AsString());
        if (!key) {
            error = "unknown key \"" + item.AsString() + "\"";
            return false;
        }
        out.push_back(*key);
    }
    return true;
}

bool ReadPad(const Json& list, std::vector<PadButton>& out, std::string& error) {
    for (const Json& item : list.Items()) {
        auto button = PadButtonFromName(item.AsString());
        if (!button) {
            error = "unknown pad button \"" + item.AsString() + "\"";
            return false;
        }
        out.push_back(*button);
    }
    return true;
}

}  // namespace

void InputState::Clear() { *this = InputState{}; }

Input::Input() { LoadBindings(kFallbackBindings); }

bool Input::LoadBindings(std::string_view json) {
    std::string error;
    auto doc = Json::Parse(json, &error);
    std::vector<InputBinding> bindings;
    if (doc) {
        for (const Json& a : doc->Get("axes").Items()) {
            InputBinding b;
            b.Name = a.GetString("name", "");
            b.IsAxis = true;
            b.InvertPadAxis = a.GetBool("invert", false);
            b.DeadZone = static_cast<float>(a.GetNumber("deadZone", 0.5));
            if (!ReadKeys(a.Get("positive"), b.PositiveKeys, error) ||
                !ReadKeys(a.Get("negative"), b.NegativeKeys, error) ||
                !ReadPad(a.Get("padPositive"), b.PositivePad, error) ||
                !ReadPad(a.Get("padNegative"), b.NegativePad, error)) {
                break;
            }
            if (a.Has("padAxis")) {
                auto axis = PadAxisFromName(a.GetString("padAxis", ""));
                if (!axis) {
                    error = "unknown pad axis \"" + a.GetString("padAxis", "") + "\"";
                    break;
                }
                b.PadAxis = static_cast<int>(*axis);
            }
            bindings.push_back(std::move(b));
        }
        for (const Json& a : doc->Get("buttons").Items()) {
            if (!error.empty()) break;
            InputBinding b;
            b.Name = a.GetString("name", "");
            if (!ReadKeys(a.Get("keys"), b.PositiveKeys, error) ||
                !ReadPad(a.Get("pad"), b.PositivePad, error)) {
                break;
            }
            bindings.push_back(std::move(b));
        }
        for (const auto& b : bindings) {
            if (b.Name.empty() && error.empty()) error = "a binding has no name";
        }
    }
    if (!error.empty()) {
        Log::Error("Input bindings not loaded: {0}", error);
        return false;
    }
    bindings_ = std::move(bindings);
    values_.assign(bindings_.size(), Named{});
    return true;
}

float Input::Evaluate(const InputBinding& b, const InputState& s) const {
    float v = 0.0f;
    for (Key k : b.PositiveKeys) {
        if (s.Keys.test(static_cast<std::size_t>(k))) v += 1.0f;
    }
    for (Key k : b.NegativeKeys) {
        if (s.Keys.test(static_cast<std::size_t>(k))) v -= 1.0f;
    }
    for (PadButton p : b.PositivePad) {
        if (s.PadButtons.test(static_cast<std::size_t>(p))) v += 1.0f;
    }
    for (PadButton p : b.NegativePad) {
        if (s.PadButtons.test(static_cast<std::size_t>(p))) v -= 1.0f;
    }
    if (b.PadAxis >= 0) {
        float a = s.PadAxes[static_cast<std::size_t>(b.PadAxis)];
        if (b.InvertPadAxis) a = -a;
        if (std::fabs(a) > b.DeadZone) v += a > 0 ? 1.0f : -1.0f;
    }
    if (!b.IsAxis) return v > 0.0f ? 1.0f : 0.0f;
    // Opposite directions held together cancel out, like a pad's d-pad.
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

void Input::BeginFrame(const Time& /*time*/) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        values_[i].Previous = values_[i].Value;
        values_[i].Value = Evaluate(bindings_[i], raw_);
    }
    for (int b = 0; b < 3; ++b) {
        previousPointer_[b] = pointer_[b];
        pointer_[b] = raw_.MouseButtons[b] || (b == 0 && !raw_.Touches.empty());
    }
    keysDown_ = raw_.Keys & ~previousKeys_;
    padDown_ = raw_.PadButtons & ~previousPad_;
    previousKeys_ = raw_.Keys;
    previousPad_ = raw_.PadButtons;
}

int Input::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

float Input::GetAxisRaw(std::string_view name) const {
    const int i = IndexOf(name);
    if (i < 0) {
        bool seen = false;
        for (const auto& r : reported_)
            seen = seen || r == name;
        if (!seen) {
            reported_.emplace_back(name);
            Log::Error("Input {0} is not set up", name);
        }
        return 0.0f;
    }
    return values_[static_cast<std::size_t>(i)].Value;
}

bool Input::GetButton(std::string_view name) const { return GetAxisRaw(name) != 0.0f; }

bool Input::GetButtonDown(std::string_view name) const {
    const int i = IndexOf(name);
    if (i < 0) return GetAxisRaw(name) != 0.0f;  // logs the error
    const Named& n = values_[static_cast<std::size_t>(i)];
    return n.Value != 0.0f && n.Value != n.Previous;
}

bool Input::GetButtonUp(std::string_view name) const {
    const int i = IndexOf(name);
    if (i < 0) return GetAxisRaw(name) != 0.0f;
    const Named& n = values_[static_cast<std::size_t>(i)];
    return n.Value == 0.0f && n.Previous != 0.0f;
}

bool Input::GetKeyDown(Key key) const { return keysDown_.test(static_cast<std::size_t>(key)); }

bool Input::GetMouseButton(int button) const { return button >= 0 && button < 3 && pointer_[button]; }

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && pointer_[button] && !previousPointer_[button];
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && !pointer_[button] && previousPointer_[button];
}

Vector2 Input::PointerPosition() const {
    return raw_.Touches.empty() ? raw_.MousePosition : raw_.Touches.front().Position;
}

bool Input::AnyKey() const {
    return raw_.Keys.any() || raw_.PadButtons.any() || pointer_[0] || pointer_[1] || pointer_[2];
}

bool Input::AnyKeyDown() const {
    return keysDown_.any() || padDown_.any() || GetMouseButtonDown(0) || GetMouseButtonDown(1) ||
           GetMouseButtonDown(2);
}

}  // namespace Engine
