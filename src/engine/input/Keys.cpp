/*
 * Holds the text names of keys, pad buttons and pad axes and converts between them and the enum
 * codes. Each table is indexed by the enum's numeric value, so code to name is an array access and
 * name to code is a linear search whose index becomes the code. The binding parser relies on the
 * search direction, and an empty optional is how it learns that a name is unknown.
 */
#include "engine/input/Keys.h"

#include <array>

namespace Engine {
namespace {

// The order must be that of Key: "A" at index 1 is Key::A and "0" at index 27 is Key::Num0. A name
// too few still compiles and leaves an empty last entry, so a new key needs its name added at the
// same position.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "Unknown", "A",          "B",          "C",        "D",         "E",       "F",        "G",     "H",
    "I",       "J",          "K",          "L",        "M",         "N",       "O",        "P",     "Q",
    "R",       "S",          "T",          "U",        "V",         "W",       "X",        "Y",     "Z",
    "0",       "1",          "2",          "3",        "4",         "5",       "6",        "7",     "8",
    "9",       "Space",      "Enter",      "Escape",   "Backspace", "Tab",     "Left",     "Right", "Up",
    "Down",    "LeftShift",  "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1",    "F2",
    "F3",      "F4",         "F5",         "F6",       "F7",        "F8",      "F9",       "F10",   "F11",
    "F12",     "KeypadEnter"};

constexpr std::array<std::string_view, kPadButtonCount> kPadNames = {"A",
                                                                     "B",
                                                                     "X",
                                                                     "Y",
                                                                     "Back",
                                                                     "Guide",
                                                                     "Start",
                                                                     "LeftStick",
                                                                     "RightStick",
                                                                     "LeftShoulder",
                                                                     "RightShoulder",
                                                                     "DpadUp",
                                                                     "DpadDown",
                                                                     "DpadLeft",
                                                                     "DpadRight"};

constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {"LeftX",  "LeftY",       "RightX",
                                                                    "RightY", "TriggerLeft", "TriggerRight"};

// The match is exact and case-sensitive: "Space" gives index 37, "space" gives nothing. E cannot
// be deduced from the arguments, so callers name it.
template <typename E, std::size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // A negative code turns into a huge unsigned number, so this one test catches both ends of the
    // range.
    return i < kKeyNames.size() ? kKeyNames[i] : "Unknown";
}

std::optional<Key> KeyFromName(std::string_view name) { return Lookup<Key>(kKeyNames, name); }

std::string_view PadButtonName(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    // "?" is not in the table, so this fallback does not convert back to a button.
    return i < kPadNames.size() ? kPadNames[i] : "?";
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    return Lookup<PadButton>(kPadNames, name);
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) { return Lookup<PadAxis>(kAxisNames, name); }

}  // namespace Engine
