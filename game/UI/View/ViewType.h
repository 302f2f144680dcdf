#pragma once
// The screens and popups of the view system.
// Values are what the code compares; names are what resource paths carry.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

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
};

// The enumerator's name; empty for a value that has none (6 has none).
inline constexpr std::string_view ToString(ViewType value) {
    constexpr std::string_view names[] = {
        "Loading", "Home", "Game", "Failed", "Recovery", "Win", "", "FreeDiamonds", "DailyReward", "Rate",
        "Guide", "Pause", "Settings", "Quit", "Language", "AllComplete", "AppUpdate", "Level",
        "CategoryDifficultySelect",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

inline constexpr bool TryParse(std::string_view text, ViewType& value) {
    if (text.empty()) return false;
    for (std::int32_t i = 0; i <= 18; ++i) {
        if (ToString(static_cast<ViewType>(i)) == text) {
            value = static_cast<ViewType>(i);
            return true;
        }
    }
    return false;
}

inline constexpr bool IsDefined(ViewType value) { return !ToString(value).empty(); }

}  // namespace Brindle::UI::View
