#pragma once
// The sound effects. Values are what the code compares; names are the sounds' resource names.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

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

inline constexpr auto SoundTypeNames = FrameworkTools::MakeEnumNames<SoundType>({
    "ButtonClick",
    "OptionRight",
    "OptionMistake",
    "LevelComplete",
    "ItemHint",
    "LevelProgress",
    "LevelUp",
    "ViewEnter",
    "ViewQuit",
    "AddGem",
    "Countdown",
});

inline constexpr std::int32_t SoundTypeCount = static_cast<std::int32_t>(SoundTypeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(SoundType value) { return SoundTypeNames.ToString(value); }

}  // namespace Brindle::Audio
