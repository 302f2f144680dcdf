#pragma once
// The question-category A/B groups.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Brindle::Strategy::Contrast {

enum class QuestionCategoryType : std::int32_t {
    Normal = 0,
    Category1Fixed = 1,
    Category2Score = 2,
    Category2Win = 3,
};

inline constexpr std::int32_t QuestionCategoryTypeCount = 4;

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(QuestionCategoryType value) {
    constexpr std::string_view names[] = {
        "Normal",
        "Category1Fixed",
        "Category2Score",
        "Category2Win",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, QuestionCategoryType& value) {
    for (std::int32_t i = 0; i < QuestionCategoryTypeCount; ++i) {
        if (ToString(static_cast<QuestionCategoryType>(i)) == text) {
            value = static_cast<QuestionCategoryType>(i);
            return true;
        }
    }
    return false;
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(QuestionCategoryType value) { return !ToString(value).empty(); }

}  // namespace Brindle::Strategy::Contrast
