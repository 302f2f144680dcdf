/*
 * Supplies the fixed tables behind practice by category: which tags a category holds, and the
 * label and example texts for categories, tags and difficulties. Each accessor builds its table on
 * the first call and then returns the same constant map. The tables are joined by their enum keys:
 * a category leads to its tags, a tag to its information, and a tag with the difficulty flag to
 * three further entries. A new tag therefore has to be entered in each table that concerns it, as
 * nothing here checks that they agree.
 */
#include "game/Strategy/Category/CategoryConfig.h"

#include <utility>

namespace Brindle::Strategy::Category {

namespace {

using T = TagType;
using C = CategoryType;

// The difficulty labels of the tags whose levels differ by the size of their numbers.
CategoryConfig::DifficultyInfo Digits(const char* count, const char* example) {
    // The count is text, not a number, which allows a value such as ">3". Digits("2", "12 + (-3)")
    // gives the key "{count} Digits", the single insert value "2" and the example unchanged. The
    // placeholder stays in the key, so one key serves every digit count.
    return {"{count} Digits", {count}, example};
}

std::map<std::int32_t, CategoryConfig::DifficultyInfo> ByDigits(CategoryConfig::DifficultyInfo easy,
                                                               CategoryConfig::DifficultyInfo medium,
                                                               CategoryConfig::DifficultyInfo hard) {
    // The position of the argument decides the index: easy is 0, medium 1 and hard 2. Swapping two
    // arguments compiles without complaint but puts the texts under the wrong difficulty.
    return {{0, std::move(easy)}, {1, std::move(medium)}, {2, std::move(hard)}};
}

// For tags whose difficulties are not told apart by digit count. The labels are the same for each
// such tag and only the examples vary, so the arguments are example texts and not labels.
std::map<std::int32_t, CategoryConfig::DifficultyInfo> EasyMediumHard(const char* easy, const char* medium,
                                                                     const char* hard) {
    // The empty braces mean that the label has no insert values. EasyMediumHard("1/2", "3/20",
    // "7/100") puts "Medium" with "3/20" at index 1.
    return {{0, {"Easy", {}, easy}}, {1, {"Medium", {}, medium}}, {2, {"Hard", {}, hard}}};
}

}  // namespace

// The collection loader walks this table to decide what to request, so adding a tag here also adds
// a load for each language started.
const std::map<CategoryType, std::vector<TagType>>& CategoryConfig::CategoryMap() {
    // A local static is initialized once, on the first call, even if several threads arrive
    // together. The map orders categories by enum value, not by their order in this list, while
    // each vector keeps its tags as written.
    static const std::map<CategoryType, std::vector<TagType>> map{
        {C::Addition,
         {T::Addition_1Digits, T::Addition_2Digits, T::Addition_3Digits, T::Addition_4Digits, T::Addition_5Digits,
          T::Addition_6Digits, T::Addition_MissingNumber, T::Addition_NegativeNumber}},
        {C::Subtraction,
         {T::Subtraction_1Digits, T::Subtraction_2Digits, T::Subtraction_3Digits, T::Subtraction_4Digits,
          T::Subtraction_5Digits, T::Subtraction_6Digits, T::Subtraction_MissingNumber, T::Subtraction_NegativeNumber}},
        {C::Multiplication,
         {T::Multiplication_1by1Digits, T::Multiplication_2by1Digits, T::Multiplication_2by2Digits,
          T::Multiplication_3by1Digits, T::Multiplication_3by2Digits, T::Multiplication_4by1Digits,
          T::Multiplication_4by2Digits, T::Multiplication_MissingNumber, T::Multiplication_NegativeNumber}},
        {C::Division,
         {T::Division_2Digits, T::Division_3Digits, T::Division_4Digits, T::Division_5Digits, T::Division_MissingNumber,
          T::Division_NegativeNumber}},
        {C::Exponents, {T::Exponents}},
        {C::SquareRoot, {T::SquareRoot}},
        {C::Decimals, {T::Decimals_Deciles, T::Decimals_Percentiles, T::Decimals_Thousandths}},
        {C::Fractions,
         {T::Fractions_Value, T::Fractions_Multiplication, T::Fractions_Division, T::Fractions_Addition,
          T::Fractions_Subtraction}},
        {C::Symbol, {T::Symbol_IntegersComparision, T::Symbol_FractionComparision, T::Symbol_Symbol}},
        {C::MixedOperations, {T::MixedOperations}},
        {C::Sequence, {T::Sequence}},
        {C::Equations, {T::Equations}},
        {C::Geometry, {T::Geometry}},
        {C::Other, {T::Other}},
    };
    // The reference stays valid across calls. The collection loader relies on this, as its loop
    // holds iterators into the map while its coroutine is suspended.
    return map;
}

// The values are localization keys, so they must match the translation entries exactly, including
// the space in "Square Root".
const std::map<CategoryType, std::string>& CategoryConfig::CategoryKeyMap() {
    // Some keys also appear in the tag table: "Geometry" labels both a category and its only tag,
    // and "Addition" labels both a category and a tag of the fractions. One translation has to
    // suit both uses.
    static const std::map<CategoryType, std::string> map{
        {C::Addition, "Addition"},
        {C::Subtraction, "Subtraction"},
        {C::Multiplication, "Multiplication"},
        {C::Division, "Division"},
        {C::Exponents, "Exponents"},
        {C::SquareRoot, "Square Root"},
        {C::Decimals, "Decimals"},
        {C::Fractions, "Fractions"},
        {C::Symbol, "Symbol"},
        {C::MixedOperations, "Mixed Operations"},
        {C::Sequence, "Sequence"},
        {C::Equations, "Equations"},
        {C::Geometry, "Geometry"},
        {C::Other, "Other"},
    };
    // The map is constant, so callers look up with find or at. The operator [] does not compile on
    // it, which rules out adding an entry by accident.
    return map;
}

// Covers the same 49 tags that the category table lists. A tag listed there but absent here would
// load its levels yet have no label or example to show.
const std::map<TagType, CategoryConfig::TagInfo>& CategoryConfig::TagInfoMap() {
    // Each entry gives the key, the insert values, the example and the difficulty flag, in that
    // order. The insert values follow the order of the placeholders: for
    // Multiplication_3by2Digits, "3" belongs to {count1} and "2" to {count2}. The flag is false
    // for the tags that already name a digit count and true for the other 26. If a tag were listed
    // twice, the map would silently keep the first entry.
    static const std::map<TagType, TagInfo> map{
        {T::Addition_1Digits, {"{count} Digits", {"1"}, "2 + 2", false}},
        {T::Addition_2Digits, {"{count} Digits", {"2"}, "11 + 22", false}},
        {T::Addition_3Digits, {"{count} Digits", {"3"}, "123 + 22", false}},
        {T::Addition_4Digits, {"{count} Digits", {"4"}, "1234 + 221", false}},
        {T::Addition_5Digits, {"{count} Digits", {"5"}, "12345 + 2120", false}},
        {T::Addition_6Digits, {"{count} Digits", {"6"}, "123456 + 11224", false}},
        {T::Addition_MissingNumber, {"Missing Number", {}, "1□ + 32 = 48", true}},
        {T::Addition_NegativeNumber, {"Negative Number", {}, "-2 + (-5)", true}},
        {T::Subtraction_1Digits, {"{count} Digits", {"1"}, "8 - 2", false}},
        {T::Subtraction_2Digits, {"{count} Digits", {"2"}, "21 - 12", false}},
        {T::Subtraction_3Digits, {"{count} Digits", {"3"}, "121 - 22", false}},
        {T::Subtraction_4Digits, {"{count} Digits", {"4"}, "1234 - 221", false}},
        {T::Subtraction_5Digits, {"{count} Digits", {"5"}, "12345 - 2120", false}},
        {T::Subtraction_6Digits, {"{count} Digits", {"6"}, "123456 - 11224", false}},
        {T::Subtraction_MissingNumber, {"Missing Number", {}, "8□ + 32 = 48", true}},
        {T::Subtraction_NegativeNumber, {"Negative Number", {}, "-2 - (-5)", true}},
        {T::Multiplication_1by1Digits, {"{count1} by {count2} Digits", {"1", "1"}, "2 × 2", false}},
        {T::Multiplication_2by1Digits, {"{count1} by {count2} Digits", {"2", "1"}, "12 × 2", false}},
        {T::Multiplication_2by2Digits, {"{count1} by {count2} Digits", {"2", "2"}, "12 × 21", false}},
        {T::Multiplication_3by1Digits, {"{count1} by {count2} Digits", {"3", "1"}, "123 × 2", false}},
        {T::Multiplication_3by2Digits, {"{count1} by {count2} Digits", {"3", "2"}, "123 × 21", false}},
        {T::Multiplication_4by1Digits, {"{count1} by {count2} Digits", {"4", "1"}, "1234 × 2", false}},
        {T::Multiplication_4by2Digits, {"{count1} by {count2} Digits", {"4", "2"}, "1234 × 21", false}},
        {T::Multiplication_MissingNumber, {"Missing Number", {}, "1□ × 3 = 36", true}},
        {T::Multiplication_NegativeNumber, {"Negative Number", {}, "-2 × (-1)", true}},
        {T::Division_2Digits, {"{count} Digits", {"2"}, "12 ÷ 4", false}},
        {T::Division_3Digits, {"{count} Digits", {"3"}, "121 ÷ 11", false}},
        {T::Division_4Digits, {"{count} Digits", {"4"}, "1250 ÷ 50", false}},
        {T::Division_5Digits, {"{count} Digits", {"5"}, "10920 ÷ 520", false}},
        {T::Division_MissingNumber, {"Missing Number", {}, "5□ ÷ 8 = 7", true}},
        {T::Division_NegativeNumber, {"Negative Number", {}, "-72 ÷ (-9)", true}},
        {T::Exponents, {"Exponents", {}, "23²", true}},
        {T::SquareRoot, {"Square Root", {}, "√49", true}},
        {T::Decimals_Deciles, {"Deciles", {}, "1.5 + 2.6", true}},
        {T::Decimals_Percentiles, {"Percentiles", {}, "2.21 + 1.45", true}},
        {T::Decimals_Thousandths, {"Thousandths", {}, "2.121 + 1.342", true}},
        {T::Fractions_Value, {"Value", {}, "1/2", true}},
        {T::Fractions_Multiplication, {"Multiplication", {}, "1/2 × 2/3", true}},
        {T::Fractions_Division, {"Division", {}, "1/2 ÷ 1/4", true}},
        {T::Fractions_Addition, {"Addition", {}, "1/3 + 1/6", true}},
        {T::Fractions_Subtraction, {"Subtraction", {}, "1/2 - 1/3", true}},
        {T::Symbol_IntegersComparision, {"Integers Comparision", {}, "6 + 8 □ 10", true}},
        {T::Symbol_FractionComparision, {"Fraction Comparision", {}, "1/2 + 1/3 □ 11/12", true}},
        {T::Symbol_Symbol, {"Symbol(+, -, ×, ÷)", {}, "12 □ 24 = 36", true}},
        {T::MixedOperations, {"Mixed Operations", {}, "2 × 7 - (15 ÷ 3)", true}},
        {T::Sequence, {"Sequence", {}, "2, 4, 6, 8, ...", true}},
        {T::Equations, {"Equations", {}, "x + 2 = 8", true}},
        {T::Geometry, {"Geometry", {}, "(△, □)", true}},
        {T::Other, {"Other", {}, "3 hours = □ minutes", true}},
    };
    // The examples contain characters beyond ASCII, such as □, × and √, in ordinary strings, so
    // this source must be saved in the encoding the compiler expects.
    return map;
}

// Holds exactly the 26 tags whose flag is true in the tag table. Turning a flag on needs an entry
// here as well, and a caller should check the flag or use find, since at throws for a tag such as
// Addition_1Digits.
const std::map<TagType, std::map<std::int32_t, CategoryConfig::DifficultyInfo>>& CategoryConfig::DifficultyInfoMap() {
    // The digit counts depend on the operation: the missing and negative number tags use 2, 3 and
    // >3 for addition and subtraction, 2, 3 and 4 for multiplication, and 3, 4 and 5 for division.
    // So Division_MissingNumber at index 1 gives the insert value "4" and the example "12□0 ÷ 50 =
    // 25". Ranges such as "0<X²<=900" are display text only; nothing here selects questions by
    // them.
    static const std::map<TagType, std::map<std::int32_t, DifficultyInfo>> map{
        {T::Addition_MissingNumber,
         ByDigits(Digits("2", "1□ + 36 = 48"), Digits("3", "1□3 + 225 = 368"), Digits(">3", "12□4 + 2212 = 3456"))},
        {T::Addition_NegativeNumber,
         ByDigits(Digits("2", "12 + (-3)"), Digits("3", "143 + (-211) = 48"), Digits(">3", "-1244 + 204 = 48"))},
        {T::Subtraction_MissingNumber,
         ByDigits(Digits("2", "8□ - 32 = 48"), Digits("3", "8□3 - 221 = 592"), Digits(">3", "64□2 - 2212 = 4250"))},
        {T::Subtraction_NegativeNumber,
         ByDigits(Digits("2", "16 - (-3)"), Digits("3", "123 - (-211)"), Digits(">3", "-1254 - 204"))},
        {T::Multiplication_MissingNumber,
         ByDigits(Digits("2", "1□ × 3 = 36"), Digits("3", "1□3 × 2 = 246"), Digits("4", "12□4 × 2 = 2448"))},
        {T::Multiplication_NegativeNumber,
         ByDigits(Digits("2", "16 × 3"), Digits("3", "143 × (-2)"), Digits("4", "1254 × (-5)"))},
        {T::Division_MissingNumber,
         ByDigits(Digits("3", "1□1 ÷ 11 = 11"), Digits("4", "12□0 ÷ 50 = 25"), Digits("5", "109□0 ÷ 520 = 21"))},
        {T::Division_NegativeNumber,
         ByDigits(Digits("3", "217 ÷ (-31)"), Digits("4", "2296 ÷ (-82)"), Digits("5", "30100 ÷ (-86)"))},
        {T::Exponents, EasyMediumHard("0<X²<=900", "900<X²<=10000", "10000<X²<=1000000")},
        {T::SquareRoot, EasyMediumHard("0<√X<=30", "30<√X<=100", "100<√X<=1000")},
        {T::Decimals_Deciles, EasyMediumHard("1.5 + 2.6", "12.1 + 25.3", "254.5 + 312.6")},
        {T::Decimals_Percentiles, EasyMediumHard("2.21 + 1.45", "15.21 + 21.45", "254.45 + 312.68")},
        {T::Decimals_Thousandths, EasyMediumHard("2.121 + 1.414", "12.121 + 22.414", "123.541 + 245.156")},
        {T::Fractions_Value, EasyMediumHard("1/2", "3/20", "7/100")},
        {T::Fractions_Multiplication, EasyMediumHard("1/2 × 2/3", "2/3 × 1/12", "7/24 × 8/105")},
        {T::Fractions_Division, EasyMediumHard("2/3 ÷ 1/2", "1/12 ÷ 2/3", "7/24 ÷ 35/144")},
        {T::Fractions_Addition, EasyMediumHard("1/2 + 1/4", "2/3 + 1/12", "7/24 + 7/120")},
        {T::Fractions_Subtraction, EasyMediumHard("1/2 - 1/3", "2/3 - 1/12", "7/24 - 37/120")},
        {T::Symbol_IntegersComparision, EasyMediumHard("3 □ 5", "13 + 9 □ 21", "8 + 19 □ 43 - 17")},
        {T::Symbol_FractionComparision, EasyMediumHard("1/2 □ 1/3", "1/2 + 1/3 □ 11/12", "2/5 + 3/10 □ 2/3 - 1/5")},
        {T::Symbol_Symbol, EasyMediumHard("12 □ 24 = 36", "15 □ 26 □ 13 = 28", "324 □ (120 □ 5) = 300")},
        {T::MixedOperations,
         EasyMediumHard("+, -, ×, ÷", "+, -, ×, ÷, √, X², ()", "+, -, ×, ÷, √, X², (), 0.1, 1/3")},
        {T::Sequence, EasyMediumHard("2, 4, 6, 8, ...", "22, 21, 23, 22, 24, 23, ...", "0, 1, 2, 5, 12, 29, ...")},
        {T::Equations, EasyMediumHard("x + 2 = 8", "2(x - 3) - 2 = 4", "4x - 3y + 10")},
        {T::Geometry, EasyMediumHard("basic, angle, side, ...", "rectangle, square, triangle, area, perimeter, ...",
                                     "round, polygon, calculate, pythagorean theorem, ...")},
        {T::Other, EasyMediumHard("Simple unit conversion", "Simple word problem", "complex word problem")},
    };
    // Each inner map has the keys 0, 1 and 2, because both helpers fill all three. That matches
    // difficultyCount, so a change to that constant needs a change to the helpers and to these
    // entries.
    return map;
}

}  // namespace Brindle::Strategy::Category
