#pragma once
// The tutorial lessons.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle::Strategy::Guide {

enum class GuideType : std::int32_t {
    AddTimeItem = 0,
    HintItem = 1,
    Time = 2,
    Question = 3,
    QuestionAndOptions = 4,
    CategoryEdit = 5,
};

inline constexpr auto GuideTypeNames = FrameworkTools::MakeEnumNames<GuideType>({
    "AddTimeItem",
    "HintItem",
    "Time",
    "Question",
    "QuestionAndOptions",
    "CategoryEdit",
});

inline constexpr std::int32_t GuideTypeCount = static_cast<std::int32_t>(GuideTypeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(GuideType value) { return GuideTypeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, GuideType& value) {
    return GuideTypeNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(GuideType value) { return GuideTypeNames.IsDefined(value); }

}  // namespace Brindle::Strategy::Guide
