#pragma once
// Named inputs over raw device state. The platform fills an InputState each frame;
// Input turns it into the named axes ("Horizontal", "Vertical") and buttons
// ("Jump", "Cancel", "Submit") of the bindings, plus pointer and any-key queries.
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Keys.h"

namespace Engine {

class Time;

/// What the devices report this frame. Positions are in screen pixels, y down.
struct InputState {
    std::bitset<kKeyCount> Keys;
    std::bitset<kPadButtonCount> PadButtons;     // any connected pad
    std::array<float, kPadAxisCount> PadAxes{};  // sticks -1..1 (y up), triggers 0..1
    bool MouseButtons[3] = {false, false, false};
    Vector2 MousePosition{};
    struct Touch {
        long long Id = 0;
        Vector2 Position{};
    };
    std::vector<Touch> Touches;  // in the order the fingers went down
    bool FocusLost = false;      // the window lost the keyboard focus since the last poll
    void Clear();
};

/// One named axis or button and what drives it.
struct InputBinding {
    std::string Name;
    bool IsAxis = false;
    std::vector<Key> PositiveKeys;  // buttons use these as their keys
    std::vector<Key> NegativeKeys;
    std::vector<PadButton> PositivePad;
    std::vector<PadButton> NegativePad;
    int PadAxis = -1;  // PadAxis index or -1
    bool InvertPadAxis = false;
    float DeadZone = 0.5f;
};

class Input {
public:
    Input();

    /// Replaces the bindings from a JSON document:
    /// {"axes":[{"name","positive":[keys],"negative":[keys],"padPositive":[buttons],
    ///  "padNegative":[buttons],"padAxis":"LeftX","invert":false,"deadZone":0.5}],
    ///  "buttons":[{"name","keys":[keys],"pad":[buttons]}]}
    /// On an error the old bindings stay and false is returned with an error line
    /// that names `source` (a file name), what was wrong, and for an unknown key,
    /// pad button or axis its line.
    bool LoadBindings(std::string_view json, std::string_view source = {});
    /// The player's own bindings over the loaded ones: as LoadBindings, and also
    /// refused when it leaves out an input the loaded bindings have.
    bool OverrideBindings(std::string_view json, std::string_view source);
    const std::vector<InputBinding>& Bindings() const { return bindings_; }

    /// The platform writes here before BeginFrame.
    InputState& RawState() { return raw_; }
    const InputState& Raw() const { return raw_; }
    /// Computes this frame's named values from the raw state.
    void BeginFrame(const Time& time);

    /// -1, 0 or 1. Unknown names log an error once and read 0.
    float GetAxisRaw(std::string_view name) const;
    /// Held: a button held, or an axis away from 0.
    bool GetButton(std::string_view name) const;
    /// Went down this frame (an axis: left 0 or flipped sign this frame).
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    bool GetKey(Key key) const { return raw_.Keys.test(static_cast<std::size_t>(key)); }
    bool GetKeyDown(Key key) const;

    /// Mouse button 0 also reads the first finger on a touch screen.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// Position of the primary pointer (mouse, or first finger) in screen pixels.
    Vector2 PointerPosition() const;
    bool HasTouch() const { return !raw_.Touches.empty(); }

    /// Any key, pad button or mouse button held / pressed this frame.
    bool AnyKey() const;
    bool AnyKeyDown() const;

    /// The window lost the keyboard focus this frame (the player looked away).
    bool FocusLost() const { return raw_.FocusLost; }

private:
    struct Named {
        float Value = 0.0f;
        float Previous = 0.0f;
    };
    int IndexOf(std::string_view name) const;
    float Evaluate(const InputBinding& b, const InputState& s) const;

    std::vector<InputBinding> bindings_;
    std::vector<Named> values_;
    InputState raw_;
    std::bitset<kKeyCount> previousKeys_;
    std::bitset<kKeyCount> keysDown_;
    std::bitset<kPadButtonCount> previousPad_;
    std::bitset<kPadButtonCount> padDown_;
    mutable std::vector<std::string> reported_;  // unknown names already logged
    bool previousPointer_[3] = {false, false, false};
    bool pointer_[3] = {false, false, false};
};

}  // namespace Engine
