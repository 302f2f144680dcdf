#pragma once
// Question categories.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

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

inline constexpr auto CategoryTypeNames = FrameworkTools::MakeEnumNames<CategoryType>({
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
});

inline constexpr std::int32_t CategoryTypeCount = static_cast<std::int32_t>(CategoryTypeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(CategoryType value) { return CategoryTypeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, CategoryType& value) {
    return CategoryTypeNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(CategoryType value) { return CategoryTypeNames.IsDefined(value); }

}  // namespace Brindle::Strategy::Category
