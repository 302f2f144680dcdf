#pragma once
// The question-category A/B groups.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle::Strategy::Contrast {

enum class QuestionCategoryType : std::int32_t {
    Normal = 0,
    Category1Fixed = 1,
    Category2Score = 2,
    Category2Win = 3,
};

inline constexpr auto QuestionCategoryTypeNames = FrameworkTools::MakeEnumNames<QuestionCategoryType>({
    "Normal",
    "Category1Fixed",
    "Category2Score",
    "Category2Win",
});

inline constexpr std::int32_t QuestionCategoryTypeCount = static_cast<std::int32_t>(QuestionCategoryTypeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(QuestionCategoryType value) { return QuestionCategoryTypeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, QuestionCategoryType& value) {
    return QuestionCategoryTypeNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(QuestionCategoryType value) { return QuestionCategoryTypeNames.IsDefined(value); }

}  // namespace Brindle::Strategy::Contrast
