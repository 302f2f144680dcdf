#pragma once
// The tutorial lessons.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Brindle::Strategy::Guide {

enum class GuideType : std::int32_t {
    AddTimeItem = 0,
    HintItem = 1,
    Time = 2,
    Question = 3,
    QuestionAndOptions = 4,
    CategoryEdit = 5,
};

inline constexpr std::int32_t GuideTypeCount = 6;

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(GuideType value) {
    constexpr std::string_view names[] = {
        "AddTimeItem",
        "HintItem",
        "Time",
        "Question",
        "QuestionAndOptions",
        "CategoryEdit",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, GuideType& value) {
    for (std::int32_t i = 0; i < GuideTypeCount; ++i) {
        if (ToString(static_cast<GuideType>(i)) == text) {
            value = static_cast<GuideType>(i);
            return true;
        }
    }
    return false;
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(GuideType value) { return !ToString(value).empty(); }

}  // namespace Brindle::Strategy::Guide
