/*
 * Turns raw keyboard, pad, mouse and touch state into named axes and buttons. A JSON document is
 * parsed into a list of bindings, and a new list replaces the current one only after the whole of
 * it has been accepted. Once a frame BeginFrame evaluates the bindings against the raw state and
 * keeps each result beside that of the frame before; the Down and Up queries compare the two. The
 * raw state therefore has to be filled before BeginFrame, and queries by name answer from what it
 * last computed.
 */
#include "engine/input/Input.h"

#include <algorithm>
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

// On an unknown name, `bad` gets the name and `error` says what it is.
bool ReadKeys(const Json& list, std::vector<Key>& out, std::string& error, std::string& bad) {
    for (const Json& item : list.Items()) {
        auto key = KeyFromName(item.AsString());
        if (!key) {
            bad = item.AsString();
            error = "unknown key \"" + bad + "\"";
            return false;
        }
        // Names read before a failing one stay in `out`, so a caller has to discard the list when
        // false comes back.
        out.push_back(*key);
    }
    return true;
}

bool ReadPad(const Json& list, std::vector<PadButton>& out, std::string& error, std::string& bad) {
    for (const Json& item : list.Items()) {
        auto button = PadButtonFromName(item.AsString());
        if (!button) {
            bad = item.AsString();
            error = "unknown pad button \"" + bad + "\"";
            return false;
        }
        out.push_back(*button);
    }
    return true;
}

}  // namespace

// Assigning a fresh state resets the touch list and FocusLost along with the rest, and covers
// fields added later.
void InputState::Clear() { *this = InputState{}; }

// Uses the same path as a file, so bindings_ and values_ already match in size before the first
// BeginFrame.
Input::Input() { LoadBindings(kFallbackBindings); }

namespace {

// The 1-based line of the first place `name` stands quoted in `text`, or 0.
int LineOf(std::string_view text, const std::string& name) {
    // The quotes are part of the search, so F1 does not stop at "F10". With two newlines before
    // the match the result is 1 + 2 = 3.
    const std::size_t at = text.find("\"" + name + "\"");
    if (at == std::string_view::npos) return 0;
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Appends to `bindings` as it goes, so after a failure the list may hold part of the document;
// both callers pass a local list and drop it then.
bool ParseBindings(std::string_view json, std::vector<InputBinding>& bindings, std::string& error) {
    auto doc = Json::Parse(json, &error);
    if (!doc) return false;
    std::string bad;  // the name that was not understood
    const auto readKeys = [&](const Json& list, std::vector<Key>& out) {
        return ReadKeys(list, out, error, bad);
    };
    const auto readPad = [&](const Json& list, std::vector<PadButton>& out) {
        return ReadPad(list, out, error, bad);
    };
    for (const Json& a : doc->Get("axes").Items()) {
        InputBinding b;
        b.Name = a.GetString("name", "");
        b.IsAxis = true;
        b.InvertPadAxis = a.GetBool("invert", false);
        b.DeadZone = static_cast<float>(a.GetNumber("deadZone", 0.5));
        // The chain stops at the first list that fails, which keeps `error` and `bad` on the first
        // unknown name.
        if (!readKeys(a.Get("positive"), b.PositiveKeys) || !readKeys(a.Get("negative"), b.NegativeKeys) ||
            !readPad(a.Get("padPositive"), b.PositivePad) || !readPad(a.Get("padNegative"), b.NegativePad)) {
            // Leaves by break rather than return, so that the code after the loops can add the
            // line number to the message.
            break;
        }
        // Without this entry PadAxis stays -1 and Evaluate skips the stick.
        if (a.Has("padAxis")) {
            auto axis = PadAxisFromName(a.GetString("padAxis", ""));
            if (!axis) {
                bad = a.GetString("padAxis", "");
                error = "unknown pad axis \"" + bad + "\"";
                break;
            }
            b.PadAxis = static_cast<int>(*axis);
        }
        bindings.push_back(std::move(b));
    }
    for (const Json& a : doc->Get("buttons").Items()) {
        // The breaks above leave only the axes loop; this keeps a later button from overwriting
        // their error.
        if (!error.empty()) break;
        InputBinding b;
        b.Name = a.GetString("name", "");
        // IsAxis stays false and the negative lists stay empty, so Evaluate gives 0 or 1 for a
        // button.
        if (!readKeys(a.Get("keys"), b.PositiveKeys) || !readPad(a.Get("pad"), b.PositivePad)) break;
        bindings.push_back(std::move(b));
    }
    if (!bad.empty()) {
        if (const int line = LineOf(json, bad); line > 0) error += " on line " + std::to_string(line);
        return false;
    }
    for (const auto& b : bindings) {
        if (b.Name.empty() && error.empty()) error = "a binding has no name";
    }
    // Also refuses an unknown name that is itself empty: `bad` is then empty and the block above
    // is passed by, but `error` is set.
    return error.empty();
}

}  // namespace

bool Input::LoadBindings(std::string_view json, std::string_view source) {
    std::vector<InputBinding> bindings;
    std::string error;
    if (!ParseBindings(json, bindings, error)) {
        if (source.empty()) {
            Log::Error("Input bindings not loaded: {0}", error);
        } else {
            Log::Error("Input bindings not loaded from {0}: {1}", source, error);
        }
        return false;
    }
    bindings_ = std::move(bindings);
    // values_[i] belongs to bindings_[i], so both change together. Values restart at 0: a button
    // held across the change counts as going down at the next BeginFrame.
    values_.assign(bindings_.size(), Named{});
    return true;
}

bool Input::OverrideBindings(std::string_view json, std::string_view source) {
    std::vector<InputBinding> bindings;
    std::string error;
    if (ParseBindings(json, bindings, error)) {
        // Leaving out an input the game reads would leave it without a control.
        for (const InputBinding& old : bindings_) {
            // Only names are compared, so the new binding may use quite different keys.
            const bool kept = std::any_of(bindings.begin(), bindings.end(),
                                          [&](const InputBinding& b) { return b.Name == old.Name; });
            if (!kept) {
                error = "\"" + old.Name + "\" is missing";
                break;
            }
        }
    }
    // Covers both a parse failure and a missing name; bindings_ has not been touched yet in either
    // case.
    if (!error.empty()) {
        Log::Error("Input bindings not loaded from {0}: {1}; the shipped bindings stay", source, error);
        return false;
    }
    Log::Info("Input bindings from {0}", source);
    bindings_ = std::move(bindings);
    values_.assign(bindings_.size(), Named{});
    return true;
}

// Sums +1 and -1 for each active source, then reduces the sum to its sign. Two positive keys
// against one negative give 2 - 1 = 1, while Left with D gives -1 + 1 = 0.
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
        // The stick counts as one whole press, however far it is pushed. The comparison is strict:
        // with a dead zone of 0.5, a reading of 0.5 adds nothing and 0.6 adds 1.
        if (std::fabs(a) > b.DeadZone) v += a > 0 ? 1.0f : -1.0f;
    }
    if (!b.IsAxis) return v > 0.0f ? 1.0f : 0.0f;
    // Opposite directions held together cancel out, like a pad's d-pad.
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

void Input::BeginFrame(const Time& /*time*/) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        // The old value has to be saved before it is overwritten, or no change would ever show.
        values_[i].Previous = values_[i].Value;
        values_[i].Value = Evaluate(bindings_[i], raw_);
    }
    for (int b = 0; b < 3; ++b) {
        previousPointer_[b] = pointer_[b];
        pointer_[b] = raw_.MouseButtons[b] || (b == 0 && !raw_.Touches.empty());
    }
    // A bit survives only if it is set now and was clear last frame: 1 & ~0 = 1 on the press, 1 &
    // ~1 = 0 while held. The previous sets may be updated only after this.
    keysDown_ = raw_.Keys & ~previousKeys_;
    padDown_ = raw_.PadButtons & ~previousPad_;
    previousKeys_ = raw_.Keys;
    previousPad_ = raw_.PadButtons;
}

// With duplicate names the first binding wins. The result indexes values_ as well.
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
        // Queries run every frame, so a name is remembered once logged; reported_ is mutable to
        // allow that in a const method.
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
    // An axis going from -1 to 1 between frames counts as a new press, since both values are
    // non-zero but differ.
    return n.Value != 0.0f && n.Value != n.Previous;
}

bool Input::GetButtonUp(std::string_view name) const {
    const int i = IndexOf(name);
    if (i < 0) return GetAxisRaw(name) != 0.0f;
    const Named& n = values_[static_cast<std::size_t>(i)];
    // Needs a return to 0, so an axis that flips from -1 to 1 is not reported as released.
    return n.Value == 0.0f && n.Previous != 0.0f;
}

bool Input::GetKeyDown(Key key) const { return keysDown_.test(static_cast<std::size_t>(key)); }

// The range test comes first and keeps an out-of-range button from indexing the array; such a
// button reads false.
bool Input::GetMouseButton(int button) const { return button >= 0 && button < 3 && pointer_[button]; }

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && pointer_[button] && !previousPointer_[button];
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && !pointer_[button] && previousPointer_[button];
}

Vector2 Input::PointerPosition() const {
    // Reads the raw state directly, so it follows writes made since the last BeginFrame, unlike
    // the button queries.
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
