#pragma once
// The game's shared enumerations. A value's name is also a persistent key or a
// sound key, so names are spelled exactly and never change.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tovarin::Nestfall {

/// Egg kinds, smallest to largest. Egg_10 is the top kind and also marks a next
/// egg not chosen yet.
enum class EnumEgg : std::int32_t {
    Egg0 = 0,
    Egg1 = 1,
    Egg2 = 2,
    Egg3 = 3,
    Egg4 = 4,
    Egg5 = 5,
    Egg6 = 6,
    Egg7 = 7,
    Egg8 = 8,
    Egg9 = 9,
    Egg10 = 10,
};
inline constexpr int kEggKindCount = 11;

enum class EnumGameState : std::int32_t {
    Intro = 0,
    Game = 10,
    Menu = 11,
    Retry = 12,
    GameOver = 20,
};

enum class EnumGameMode : std::int32_t {
    Normal = 0,
    Melsa = 10,
};

/// Interface sounds; the name of each value is its clip key.
enum class EnumUISound : std::int32_t {
    SoundCommonButtonClick = 0,
    SoundInGameMenuOn = 1,
    SoundStampClear = 2,
    SoundStampCheat = 3,
    SoundRetry = 4,
    SoundSkip = 5,
};

/// Keypad direction codes passed to every panel's InputAction.
inline constexpr int kKeypadUp = 8;
inline constexpr int kKeypadDown = 2;
inline constexpr int kKeypadLeft = 4;
inline constexpr int kKeypadRight = 6;
inline constexpr int kKeypadSubmit = 0;  // the gallery's "Jump"
inline constexpr int kKeypadBack = -1;   // the gallery's "Cancel"

/// Names as text; a value outside the enumeration reads "Unknown", which is no key.
std::string_view ToString(EnumEgg value);
std::string_view ToString(EnumGameState value);
std::string_view ToString(EnumGameMode value);
std::string_view ToString(EnumUISound value);

std::optional<EnumEgg> ParseEnumEgg(std::string_view name);
std::optional<EnumUISound> ParseEnumUISound(std::string_view name);

}  // namespace Tovarin::Nestfall
