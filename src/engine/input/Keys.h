/*
 * Defines the numbering that the rest of the input code uses as array and bitset indexes. Values
 * run from 0 without gaps, and a closing Count gives the size of each set, so the order here also
 * fixes the order of the name tables.
 */
#pragma once
// Device-neutral key, pad button and pad axis codes. Back ends map their own
// codes onto these; bindings name them by the strings of KeyName and friends.
#include <optional>
#include <string_view>

namespace Engine {

enum class Key : int {
    // Has a name of its own, so KeyFromName("Unknown") returns this value and not an empty
    // optional.
    Unknown = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    KeypadEnter,
    // Must stay last: it equals the number of enumerators before it, here 65.
    Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class PadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// Valid axes start at 0, which leaves -1 free to mean no axis in InputBinding.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::optional<PadAxis> PadAxisFromName(std::string_view name);

}  // namespace Engine
