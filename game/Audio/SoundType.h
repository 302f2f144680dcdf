#pragma once
// The sound effects. Values are what the code compares; names are the sounds' resource names.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Brindle::Audio {

enum class SoundType : std::int32_t {
    ButtonClick = 0,
    OptionRight = 1,
    OptionMistake = 2,
    LevelComplete = 3,
    ItemHint = 4,
    LevelProgress = 5,
    LevelUp = 6,
    ViewEnter = 7,
    ViewQuit = 8,
    AddGem = 9,
    Countdown = 10,
};

inline constexpr std::int32_t SoundTypeCount = 11;

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(SoundType value) {
    constexpr std::string_view names[] = {
        "ButtonClick", "OptionRight", "OptionMistake", "LevelComplete", "ItemHint", "LevelProgress",
        "LevelUp",     "ViewEnter",   "ViewQuit",      "AddGem",        "Countdown",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

}  // namespace Brindle::Audio
