#pragma once
// The screens and popups of the view system.
// Values are what the code compares; names are what resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle::UI::View {

enum class ViewType : std::int32_t {
    Loading = 0,
    Home = 1,
    Game = 2,
    Failed = 3,
    Recovery = 4,
    Win = 5,
    FreeDiamonds = 7,
    DailyReward = 8,
    Rate = 9,
    Guide = 10,
    Pause = 11,
    Settings = 12,
    Quit = 13,
    Language = 14,
    AllComplete = 15,
    AppUpdate = 16,
    Level = 17,
    CategoryDifficultySelect = 18,
    Progress = 19,
};

inline constexpr auto ViewTypeNames = FrameworkTools::MakeEnumNames<ViewType>({
    "Loading",
    "Home",
    "Game",
    "Failed",
    "Recovery",
    "Win",
    "",
    "FreeDiamonds",
    "DailyReward",
    "Rate",
    "Guide",
    "Pause",
    "Settings",
    "Quit",
    "Language",
    "AllComplete",
    "AppUpdate",
    "Level",
    "CategoryDifficultySelect",
    "Progress",
});

// The enumerator's name; empty for a value that has none (6 has none).
inline constexpr std::string_view ToString(ViewType value) { return ViewTypeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, ViewType& value) {
    return ViewTypeNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(ViewType value) { return ViewTypeNames.IsDefined(value); }

}  // namespace Brindle::UI::View
