/*
 * Turns enumeration values into their names and names back into values. Eggs and interface sounds
 * are numbered from 0 without gaps, so their values index a table, and the parsers search that
 * same table. Game states and modes have gaps in their numbers and go through a switch instead.
 */
#include "common/Enums.h"

#include <array>

namespace Tovarin::Nestfall {
namespace {

// Position is the value. A surplus name fails to compile, but a missing one would leave an empty
// entry at the end.
constexpr std::array<std::string_view, kEggKindCount> kEggNames = {
    "Egg_0", "Egg_1", "Egg_2", "Egg_3", "Egg_4", "Egg_5", "Egg_6", "Egg_7", "Egg_8", "Egg_9", "Egg_10"};

// Must keep the order of EnumUISound, and the size must grow with it.
constexpr std::array<std::string_view, 6> kUISoundNames = {
    "Sound_CommonButtonClick", "Sound_InGameMenuOn", "Sound_StampClear",
    "Sound_StampCheat",        "Sound_Retry",        "Sound_Skip"};

}  // namespace

std::string_view ToString(EnumEgg value) {
    const auto i = static_cast<std::int32_t>(value);
    // The signed test comes before the cast to size_t, where -1 would become a huge index.
    return (i >= 0 && i < kEggKindCount) ? kEggNames[static_cast<std::size_t>(i)] : "Unknown";
}

std::string_view ToString(EnumGameState value) {
    // Numbers between the states, such as 5, match no case and reach "Unknown" below.
    switch (value) {
        case EnumGameState::Intro: return "Intro";
        case EnumGameState::Game: return "Game";
        case EnumGameState::Menu: return "Menu";
        case EnumGameState::Retry: return "Retry";
        case EnumGameState::GameOver: return "GameOver";
    }
    return "Unknown";
}

std::string_view ToString(EnumGameMode value) {
    switch (value) {
        case EnumGameMode::Normal: return "Normal";
        case EnumGameMode::Melsa: return "Melsa";
    }
    return "Unknown";
}

std::string_view ToString(EnumUISound value) {
    const auto i = static_cast<std::int32_t>(value);
    return (i >= 0 && i < static_cast<std::int32_t>(kUISoundNames.size()))
               ? kUISoundNames[static_cast<std::size_t>(i)]
               : "Unknown";
}

// The match is exact: "Egg_3" gives Egg3, while "egg_3" and "Unknown" give nullopt.
std::optional<EnumEgg> ParseEnumEgg(std::string_view name) {
    for (std::size_t i = 0; i < kEggNames.size(); ++i) {
        if (kEggNames[i] == name) return static_cast<EnumEgg>(i);
    }
    return std::nullopt;
}

std::optional<EnumUISound> ParseEnumUISound(std::string_view name) {
    for (std::size_t i = 0; i < kUISoundNames.size(); ++i) {
        if (kUISoundNames[i] == name) return static_cast<EnumUISound>(i);
    }
    return std::nullopt;
}

}  // namespace Tovarin::Nestfall
