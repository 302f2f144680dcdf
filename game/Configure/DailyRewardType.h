#pragma once
// The days of the daily-reward cycle.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Brindle::Configure {

enum class DailyRewardType : std::int32_t {
    Day1 = 0,
    Day2 = 1,
    Day3 = 2,
    Day4 = 3,
    Day5 = 4,
    Day6 = 5,
    Day7 = 6,
};

inline constexpr std::int32_t DailyRewardTypeCount = 7;

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(DailyRewardType value) {
    constexpr std::string_view names[] = {
        "Day1",
        "Day2",
        "Day3",
        "Day4",
        "Day5",
        "Day6",
        "Day7",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, DailyRewardType& value) {
    for (std::int32_t i = 0; i < DailyRewardTypeCount; ++i) {
        if (ToString(static_cast<DailyRewardType>(i)) == text) {
            value = static_cast<DailyRewardType>(i);
            return true;
        }
    }
    return false;
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(DailyRewardType value) { return !ToString(value).empty(); }

}  // namespace Brindle::Configure
