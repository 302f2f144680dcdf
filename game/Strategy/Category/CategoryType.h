#pragma once
// Question categories.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Brindle::Strategy::Category {

enum class CategoryType : std::int32_t {
    Normal = 0,
    Addition = 1,
    Subtraction = 2,
    Multiplication = 3,
    Division = 4,
    Exponents = 5,
    SquareRoot = 6,
    Decimals = 7,
    Fractions = 8,
    Symbol = 9,
    MixedOperations = 10,
    Sequence = 11,
    Equations = 12,
    Geometry = 13,
    Other = 14,
};

inline constexpr std::int32_t CategoryTypeCount = 15;

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(CategoryType value) {
    constexpr std::string_view names[] = {
        "Normal",
        "Addition",
        "Subtraction",
        "Multiplication",
        "Division",
        "Exponents",
        "SquareRoot",
        "Decimals",
        "Fractions",
        "Symbol",
        "MixedOperations",
        "Sequence",
        "Equations",
        "Geometry",
        "Other",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, CategoryType& value) {
    for (std::int32_t i = 0; i < CategoryTypeCount; ++i) {
        if (ToString(static_cast<CategoryType>(i)) == text) {
            value = static_cast<CategoryType>(i);
            return true;
        }
    }
    return false;
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(CategoryType value) { return !ToString(value).empty(); }

}  // namespace Brindle::Strategy::Category
