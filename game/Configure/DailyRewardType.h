#pragma once
// The days of the daily-reward cycle.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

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

inline constexpr auto DailyRewardTypeNames = FrameworkTools::MakeEnumNames<DailyRewardType>({
    "Day1",
    "Day2",
    "Day3",
    "Day4",
    "Day5",
    "Day6",
    "Day7",
});

inline constexpr std::int32_t DailyRewardTypeCount = static_cast<std::int32_t>(DailyRewardTypeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(DailyRewardType value) { return DailyRewardTypeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, DailyRewardType& value) {
    return DailyRewardTypeNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(DailyRewardType value) { return DailyRewardTypeNames.IsDefined(value); }

}  // namespace Brindle::Configure
