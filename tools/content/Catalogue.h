#pragma once
// The languages and tags that the content covers, by their enumerator names, in the order
// of their numeric values.
#include <array>
#include <string>
#include <string_view>

namespace ContentTool {

struct LanguageEntry {
    std::string_view name;         // enumerator name, also the folder name
    std::string_view displayName;  // in the language itself
    std::string_view iso;          // ISO 639-1
};

inline constexpr std::array<LanguageEntry, 5> kLanguages{{
    {"English", "English", "en"},
    {"Spanish", "Español", "es"},
    {"Portuguese", "Português (Brasil)", "pt"},
    {"French", "Français", "fr"},
    {"German", "Deutsch", "de"},
}};

struct TagEntry {
    std::string_view name;
    bool hasDifficulty;
};

inline constexpr std::array<TagEntry, 50> kTags{{
    {"Normal", false},
    {"Addition_1Digits", false}, {"Addition_2Digits", false}, {"Addition_3Digits", false},
    {"Addition_4Digits", false}, {"Addition_5Digits", false}, {"Addition_6Digits", false},
    {"Addition_MissingNumber", true}, {"Addition_NegativeNumber", true},
    {"Subtraction_1Digits", false}, {"Subtraction_2Digits", false}, {"Subtraction_3Digits", false},
    {"Subtraction_4Digits", false}, {"Subtraction_5Digits", false}, {"Subtraction_6Digits", false},
    {"Subtraction_MissingNumber", true}, {"Subtraction_NegativeNumber", true},
    {"Multiplication_1by1Digits", false}, {"Multiplication_2by1Digits", false},
    {"Multiplication_2by2Digits", false}, {"Multiplication_3by1Digits", false},
    {"Multiplication_3by2Digits", false}, {"Multiplication_4by1Digits", false},
    {"Multiplication_4by2Digits", false}, {"Multiplication_MissingNumber", true},
    {"Multiplication_NegativeNumber", true},
    {"Division_2Digits", false}, {"Division_3Digits", false}, {"Division_4Digits", false},
    {"Division_5Digits", false}, {"Division_MissingNumber", true}, {"Division_NegativeNumber", true},
    {"Exponents", true}, {"SquareRoot", true},
    {"Decimals_Deciles", true}, {"Decimals_Percentiles", true}, {"Decimals_Thousandths", true},
    {"Fractions_Value", true}, {"Fractions_Multiplication", true}, {"Fractions_Division", true},
    {"Fractions_Addition", true}, {"Fractions_Subtraction", true},
    {"Symbol_IntegersComparision", true}, {"Symbol_FractionComparision", true}, {"Symbol_Symbol", true},
    {"MixedOperations", true}, {"Sequence", true}, {"Equations", true}, {"Geometry", true}, {"Other", true},
}};

// Levels per collection.
inline constexpr int kNormalLevels = 1024;
inline constexpr int kTagLevelsPerDifficulty = 20;  // tags with a difficulty choice
inline constexpr int kTagLevelsPlain = 24;          // tags without one
inline constexpr int kChapterLevels = 4;

// Levels of each difficulty of a tag. Tags whose easiest questions are few (single digits,
// squares up to 30²) get fewer levels, so that no question repeats.
inline int TagLevelsPerDifficulty(std::string_view tag) {
    if (tag == "Subtraction_1Digits" || tag == "Exponents" || tag == "SquareRoot" || tag == "Fractions_Value")
        return 10;
    if (tag == "Addition_1Digits" || tag == "Multiplication_1by1Digits") return 20;
    for (const auto& t : kTags)
        if (t.name == tag) return t.hasDifficulty ? kTagLevelsPerDifficulty : kTagLevelsPlain;
    return kTagLevelsPlain;
}
inline constexpr int kLevelQuestions = 3;

inline std::string LevelResourcePath(std::string_view language, std::string_view tag) {
    return "Brindle/Levels/" + std::string(language) + "/Normal/" + std::string(tag) + "/Level";
}

}  // namespace ContentTool
