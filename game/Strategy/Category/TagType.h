/*
 * Defines the question tags as fixed numbers and ties each to a text name, so that code and
 * records can work with the number while configuration and paths use the name. The name table is a
 * compile-time constant, and the count and the conversion helpers all read from it. The
 * enumeration and the table therefore have to be changed together.
 */
#pragma once
// Question tags; which tags belong to which category is the catalogue's business.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle::Strategy::Category {

// Renumbering would change what existing records mean: a stored 9 is Subtraction_1Digits and would
// read back as another tag. A new tag can go after Other with value 50, leaving the present values
// alone.
enum class TagType : std::int32_t {
    // Also the answer of CategoryManager's guide search when no tag is marked, so it does not
    // always stand for a real choice.
    Normal = 0,
    Addition_1Digits = 1,
    Addition_2Digits = 2,
    Addition_3Digits = 3,
    Addition_4Digits = 4,
    Addition_5Digits = 5,
    Addition_6Digits = 6,
    Addition_MissingNumber = 7,
    Addition_NegativeNumber = 8,
    Subtraction_1Digits = 9,
    Subtraction_2Digits = 10,
    Subtraction_3Digits = 11,
    Subtraction_4Digits = 12,
    Subtraction_5Digits = 13,
    Subtraction_6Digits = 14,
    Subtraction_MissingNumber = 15,
    Subtraction_NegativeNumber = 16,
    Multiplication_1by1Digits = 17,
    Multiplication_2by1Digits = 18,
    Multiplication_2by2Digits = 19,
    Multiplication_3by1Digits = 20,
    Multiplication_3by2Digits = 21,
    Multiplication_4by1Digits = 22,
    Multiplication_4by2Digits = 23,
    Multiplication_MissingNumber = 24,
    Multiplication_NegativeNumber = 25,
    Division_2Digits = 26,
    Division_3Digits = 27,
    Division_4Digits = 28,
    Division_5Digits = 29,
    Division_MissingNumber = 30,
    Division_NegativeNumber = 31,
    Exponents = 32,
    SquareRoot = 33,
    Decimals_Deciles = 34,
    Decimals_Percentiles = 35,
    Decimals_Thousandths = 36,
    Fractions_Value = 37,
    Fractions_Multiplication = 38,
    Fractions_Division = 39,
    Fractions_Addition = 40,
    Fractions_Subtraction = 41,
    // The spelling is part of the text key. TryParse matches exactly, so changing it in the name
    // table would reject any text that carries the present one.
    Symbol_IntegersComparision = 42,
    Symbol_FractionComparision = 43,
    Symbol_Symbol = 44,
    MixedOperations = 45,
    Sequence = 46,
    Equations = 47,
    Geometry = 48,
    Other = 49,
};

// The entries carry no values, so a name belongs to its tag by position alone: the tenth text,
// Subtraction_1Digits, goes with value 9. Swapping two lines or leaving one out would give tags
// the wrong names without touching the enumeration.
inline constexpr auto TagTypeNames = FrameworkTools::MakeEnumNames<TagType>({
    "Normal",
    "Addition_1Digits",
    "Addition_2Digits",
    "Addition_3Digits",
    "Addition_4Digits",
    "Addition_5Digits",
    "Addition_6Digits",
    "Addition_MissingNumber",
    "Addition_NegativeNumber",
    "Subtraction_1Digits",
    "Subtraction_2Digits",
    "Subtraction_3Digits",
    "Subtraction_4Digits",
    "Subtraction_5Digits",
    "Subtraction_6Digits",
    "Subtraction_MissingNumber",
    "Subtraction_NegativeNumber",
    "Multiplication_1by1Digits",
    "Multiplication_2by1Digits",
    "Multiplication_2by2Digits",
    "Multiplication_3by1Digits",
    "Multiplication_3by2Digits",
    "Multiplication_4by1Digits",
    "Multiplication_4by2Digits",
    "Multiplication_MissingNumber",
    "Multiplication_NegativeNumber",
    "Division_2Digits",
    "Division_3Digits",
    "Division_4Digits",
    "Division_5Digits",
    "Division_MissingNumber",
    "Division_NegativeNumber",
    "Exponents",
    "SquareRoot",
    "Decimals_Deciles",
    "Decimals_Percentiles",
    "Decimals_Thousandths",
    "Fractions_Value",
    "Fractions_Multiplication",
    "Fractions_Division",
    "Fractions_Addition",
    "Fractions_Subtraction",
    "Symbol_IntegersComparision",
    "Symbol_FractionComparision",
    "Symbol_Symbol",
    "MixedOperations",
    "Sequence",
    "Equations",
    "Geometry",
    "Other",
});

// Comes to 50, one more than the highest value, because the values run from 0 to 49 without a gap.
// A loop from 0 up to this count therefore visits every tag.
inline constexpr std::int32_t TagTypeCount = static_cast<std::int32_t>(TagTypeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(TagType value) { return TagTypeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, TagType& value) {
    return TagTypeNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(TagType value) { return TagTypeNames.IsDefined(value); }

}  // namespace Brindle::Strategy::Category
