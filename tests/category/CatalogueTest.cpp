// The category catalogue against its tables: categories and their tags in list order, the
// label, insert values and example of every tag, and the three difficulties of the tags that
// offer the choice.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Strategy/Category/CategoryConfig.h"
#include "game/Strategy/Category/CategoryManager.h"

namespace {

using Brindle::Strategy::Category::CategoryConfig;
using Brindle::Strategy::Category::CategoryManager;
using C = Brindle::Strategy::Category::CategoryType;
using T = Brindle::Strategy::Category::TagType;

// Holds the expected catalogue as plain tables and compares the category manager and its static
// configuration with them. The category, tag and difficulty rows are each looked up through the
// manager, then the sizes of the configuration maps are pinned, so that an entry too many is
// noticed as well as a wrong one. Further tests ask for entries that do not exist and match the
// labels with the English localization file. The tables depend on each other: a tag marked as
// having difficulties needs a row in the difficulty table, and a tag without the mark must have
// none.
struct CategoryRow {
    C category;
    const char* key;
    std::vector<T> tags;
};
// One row per tag, whichever category lists it; the category table alone decides the grouping and
// the order.
struct TagRow {
    T tag;
    const char* key;
    // Fill the placeholders of the label in order: {"2", "1"} with "{count1} by {count2} Digits"
    // stands for 2 by 1 digits. A label without placeholders has an empty list.
    std::vector<std::string> insertValues;
    const char* example;
    // True exactly for the tags that have a row in kDifficulties; the test compares the two sets.
    bool hasDifficulty;
};
struct DifficultyCell {
    const char* insertValue;  // empty for the Easy, Medium, Hard labels
    const char* example;
};
struct DifficultyRow {
    T tag;
    // The position is the difficulty index: 0, 1 and 2 are Easy, Medium and Hard, or three digit
    // counts for the tags that TakesDigits picks.
    DifficultyCell cells[3];
};

// Category, label key, tags in list order.
const CategoryRow kCategories[] = {
    {C::Addition, "Addition", {T::Addition_1Digits, T::Addition_2Digits, T::Addition_3Digits, T::Addition_4Digits, T::Addition_5Digits, T::Addition_6Digits, T::Addition_MissingNumber, T::Addition_NegativeNumber}},
    {C::Subtraction, "Subtraction", {T::Subtraction_1Digits, T::Subtraction_2Digits, T::Subtraction_3Digits, T::Subtraction_4Digits, T::Subtraction_5Digits, T::Subtraction_6Digits, T::Subtraction_MissingNumber, T::Subtraction_NegativeNumber}},
    {C::Multiplication, "Multiplication", {T::Multiplication_1by1Digits, T::Multiplication_2by1Digits, T::Multiplication_2by2Digits, T::Multiplication_3by1Digits, T::Multiplication_3by2Digits, T::Multiplication_4by1Digits, T::Multiplication_4by2Digits, T::Multiplication_MissingNumber, T::Multiplication_NegativeNumber}},
    {C::Division, "Division", {T::Division_2Digits, T::Division_3Digits, T::Division_4Digits, T::Division_5Digits, T::Division_MissingNumber, T::Division_NegativeNumber}},
    {C::Exponents, "Exponents", {T::Exponents}},
    {C::SquareRoot, "Square Root", {T::SquareRoot}},
    {C::Decimals, "Decimals", {T::Decimals_Deciles, T::Decimals_Percentiles, T::Decimals_Thousandths}},
    {C::Fractions, "Fractions", {T::Fractions_Value, T::Fractions_Multiplication, T::Fractions_Division, T::Fractions_Addition, T::Fractions_Subtraction}},
    {C::Symbol, "Symbol", {T::Symbol_IntegersComparision, T::Symbol_FractionComparision, T::Symbol_Symbol}},
    {C::MixedOperations, "Mixed Operations", {T::MixedOperations}},
    {C::Sequence, "Sequence", {T::Sequence}},
    {C::Equations, "Equations", {T::Equations}},
    {C::Geometry, "Geometry", {T::Geometry}},
    {C::Other, "Other", {T::Other}},
};
// Tag, label key, insert values, example, has difficulty.
const TagRow kTags[] = {
    {T::Addition_1Digits, "{count} Digits", {"1"}, "2 + 2", false},
    {T::Addition_2Digits, "{count} Digits", {"2"}, "11 + 22", false},
    {T::Addition_3Digits, "{count} Digits", {"3"}, "123 + 22", false},
    {T::Addition_4Digits, "{count} Digits", {"4"}, "1234 + 221", false},
    {T::Addition_5Digits, "{count} Digits", {"5"}, "12345 + 2120", false},
    {T::Addition_6Digits, "{count} Digits", {"6"}, "123456 + 11224", false},
    {T::Addition_MissingNumber, "Missing Number", {}, "1□ + 32 = 48", true},
    {T::Addition_NegativeNumber, "Negative Number", {}, "-2 + (-5)", true},
    {T::Subtraction_1Digits, "{count} Digits", {"1"}, "8 - 2", false},
    {T::Subtraction_2Digits, "{count} Digits", {"2"}, "21 - 12", false},
    {T::Subtraction_3Digits, "{count} Digits", {"3"}, "121 - 22", false},
    {T::Subtraction_4Digits, "{count} Digits", {"4"}, "1234 - 221", false},
    {T::Subtraction_5Digits, "{count} Digits", {"5"}, "12345 - 2120", false},
    {T::Subtraction_6Digits, "{count} Digits", {"6"}, "123456 - 11224", false},
    {T::Subtraction_MissingNumber, "Missing Number", {}, "8□ + 32 = 48", true},
    {T::Subtraction_NegativeNumber, "Negative Number", {}, "-2 - (-5)", true},
    {T::Multiplication_1by1Digits, "{count1} by {count2} Digits", {"1", "1"}, "2 × 2", false},
    {T::Multiplication_2by1Digits, "{count1} by {count2} Digits", {"2", "1"}, "12 × 2", false},
    {T::Multiplication_2by2Digits, "{count1} by {count2} Digits", {"2", "2"}, "12 × 21", false},
    {T::Multiplication_3by1Digits, "{count1} by {count2} Digits", {"3", "1"}, "123 × 2", false},
    {T::Multiplication_3by2Digits, "{count1} by {count2} Digits", {"3", "2"}, "123 × 21", false},
    {T::Multiplication_4by1Digits, "{count1} by {count2} Digits", {"4", "1"}, "1234 × 2", false},
    {T::Multiplication_4by2Digits, "{count1} by {count2} Digits", {"4", "2"}, "1234 × 21", false},
    {T::Multiplication_MissingNumber, "Missing Number", {}, "1□ × 3 = 36", true},
    {T::Multiplication_NegativeNumber, "Negative Number", {}, "-2 × (-1)", true},
    {T::Division_2Digits, "{count} Digits", {"2"}, "12 ÷ 4", false},
    {T::Division_3Digits, "{count} Digits", {"3"}, "121 ÷ 11", false},
    {T::Division_4Digits, "{count} Digits", {"4"}, "1250 ÷ 50", false},
    {T::Division_5Digits, "{count} Digits", {"5"}, "10920 ÷ 520", false},
    {T::Division_MissingNumber, "Missing Number", {}, "5□ ÷ 8 = 7", true},
    {T::Division_NegativeNumber, "Negative Number", {}, "-72 ÷ (-9)", true},
    {T::Exponents, "Exponents", {}, "23²", true},
    {T::SquareRoot, "Square Root", {}, "√49", true},
    {T::Decimals_Deciles, "Deciles", {}, "1.5 + 2.6", true},
    {T::Decimals_Percentiles, "Percentiles", {}, "2.21 + 1.45", true},
    {T::Decimals_Thousandths, "Thousandths", {}, "2.121 + 1.342", true},
    {T::Fractions_Value, "Value", {}, "1/2", true},
    {T::Fractions_Multiplication, "Multiplication", {}, "1/2 × 2/3", true},
    {T::Fractions_Division, "Division", {}, "1/2 ÷ 1/4", true},
    {T::Fractions_Addition, "Addition", {}, "1/3 + 1/6", true},
    {T::Fractions_Subtraction, "Subtraction", {}, "1/2 - 1/3", true},
    {T::Symbol_IntegersComparision, "Integers Comparision", {}, "6 + 8 □ 10", true},
    {T::Symbol_FractionComparision, "Fraction Comparision", {}, "1/2 + 1/3 □ 11/12", true},
    {T::Symbol_Symbol, "Symbol(+, -, ×, ÷)", {}, "12 □ 24 = 36", true},
    {T::MixedOperations, "Mixed Operations", {}, "2 × 7 - (15 ÷ 3)", true},
    {T::Sequence, "Sequence", {}, "2, 4, 6, 8, ...", true},
    {T::Equations, "Equations", {}, "x + 2 = 8", true},
    {T::Geometry, "Geometry", {}, "(△, □)", true},
    {T::Other, "Other", {}, "3 hours = □ minutes", true},
};
// Tag, then per difficulty index the insert value (none for Easy/Medium/Hard) and example.
const DifficultyRow kDifficulties[] = {
    {T::Addition_MissingNumber, {{"2", "1□ + 36 = 48"}, {"3", "1□3 + 225 = 368"}, {">3", "12□4 + 2212 = 3456"}}},
    {T::Addition_NegativeNumber, {{"2", "12 + (-3)"}, {"3", "143 + (-211) = 48"}, {">3", "-1244 + 204 = 48"}}},
    {T::Subtraction_MissingNumber, {{"2", "8□ - 32 = 48"}, {"3", "8□3 - 221 = 592"}, {">3", "64□2 - 2212 = 4250"}}},
    {T::Subtraction_NegativeNumber, {{"2", "16 - (-3)"}, {"3", "123 - (-211)"}, {">3", "-1254 - 204"}}},
    {T::Multiplication_MissingNumber, {{"2", "1□ × 3 = 36"}, {"3", "1□3 × 2 = 246"}, {"4", "12□4 × 2 = 2448"}}},
    {T::Multiplication_NegativeNumber, {{"2", "16 × 3"}, {"3", "143 × (-2)"}, {"4", "1254 × (-5)"}}},
    {T::Division_MissingNumber, {{"3", "1□1 ÷ 11 = 11"}, {"4", "12□0 ÷ 50 = 25"}, {"5", "109□0 ÷ 520 = 21"}}},
    {T::Division_NegativeNumber, {{"3", "217 ÷ (-31)"}, {"4", "2296 ÷ (-82)"}, {"5", "30100 ÷ (-86)"}}},
    {T::Exponents, {{"", "0<X²<=900"}, {"", "900<X²<=10000"}, {"", "10000<X²<=1000000"}}},
    {T::SquareRoot, {{"", "0<√X<=30"}, {"", "30<√X<=100"}, {"", "100<√X<=1000"}}},
    {T::Decimals_Deciles, {{"", "1.5 + 2.6"}, {"", "12.1 + 25.3"}, {"", "254.5 + 312.6"}}},
    {T::Decimals_Percentiles, {{"", "2.21 + 1.45"}, {"", "15.21 + 21.45"}, {"", "254.45 + 312.68"}}},
    {T::Decimals_Thousandths, {{"", "2.121 + 1.414"}, {"", "12.121 + 22.414"}, {"", "123.541 + 245.156"}}},
    {T::Fractions_Value, {{"", "1/2"}, {"", "3/20"}, {"", "7/100"}}},
    {T::Fractions_Multiplication, {{"", "1/2 × 2/3"}, {"", "2/3 × 1/12"}, {"", "7/24 × 8/105"}}},
    {T::Fractions_Division, {{"", "2/3 ÷ 1/2"}, {"", "1/12 ÷ 2/3"}, {"", "7/24 ÷ 35/144"}}},
    {T::Fractions_Addition, {{"", "1/2 + 1/4"}, {"", "2/3 + 1/12"}, {"", "7/24 + 7/120"}}},
    {T::Fractions_Subtraction, {{"", "1/2 - 1/3"}, {"", "2/3 - 1/12"}, {"", "7/24 - 37/120"}}},
    {T::Symbol_IntegersComparision, {{"", "3 □ 5"}, {"", "13 + 9 □ 21"}, {"", "8 + 19 □ 43 - 17"}}},
    {T::Symbol_FractionComparision, {{"", "1/2 □ 1/3"}, {"", "1/2 + 1/3 □ 11/12"}, {"", "2/5 + 3/10 □ 2/3 - 1/5"}}},
    {T::Symbol_Symbol, {{"", "12 □ 24 = 36"}, {"", "15 □ 26 □ 13 = 28"}, {"", "324 □ (120 □ 5) = 300"}}},
    {T::MixedOperations, {{"", "+, -, ×, ÷"}, {"", "+, -, ×, ÷, √, X², ()"}, {"", "+, -, ×, ÷, √, X², (), 0.1, 1/3"}}},
    {T::Sequence, {{"", "2, 4, 6, 8, ..."}, {"", "22, 21, 23, 22, 24, 23, ..."}, {"", "0, 1, 2, 5, 12, 29, ..."}}},
    {T::Equations, {{"", "x + 2 = 8"}, {"", "2(x - 3) - 2 = 4"}, {"", "4x - 3y + 10"}}},
    {T::Geometry, {{"", "basic, angle, side, ..."}, {"", "rectangle, square, triangle, area, perimeter, ..."}, {"", "round, polygon, calculate, pythagorean theorem, ..."}}},
    {T::Other, {{"", "Simple unit conversion"}, {"", "Simple word problem"}, {"", "complex word problem"}}},
};

// Tells from the tag's name whether its difficulties are digit counts or the Easy, Medium and Hard
// labels. Addition_MissingNumber gives true; Exponents gives false, and so does Addition_2Digits,
// which has no difficulties. A tag renamed to or from one of these endings changes the label that
// the test expects.
bool TakesDigits(T tag) {
    const std::string name(ToString(tag));
    return name.ends_with("_MissingNumber") || name.ends_with("_NegativeNumber");
}

// The number of "{0}", "{1}", ... placeholders of a localized text.
int Placeholders(const std::string& text) {
    // Serves as both the count so far and the next index to look for. A text with {0} and {1}
    // gives 2, one with {0} and {2} stops at the gap and gives 1, and a repeated {0} counts once.
    int n = 0;
    while (text.find(std::string("{").append(std::to_string(n)).append("}")) != std::string::npos) ++n;
    return n;
}

// Works in both directions: each table row must be answered by the manager, and the map sizes must
// equal the row counts, so a new category or tag needs its row and its number here.
TEST(CategoryCatalogue, MatchesItsTables) {
    // Built on its own, with no game started, so the answers cannot depend on saved choices or
    // loaded content.
    CategoryManager manager;

    // Keyed by category, so the order of the rows in kCategories has no effect on the comparison,
    // while the order of the tags within a row does.
    std::map<C, std::vector<T>> categories;
    for (const auto& row : kCategories) {
        SCOPED_TRACE(std::string(ToString(row.category)));
        categories[row.category] = row.tags;
        EXPECT_EQ(manager.GetCategoryLocalizationKey(row.category), row.key);
    }
    EXPECT_EQ(manager.GetUsedCategorys(), categories);
    // The loop only asks for the 14 known categories; the size shows that the map holds no others.
    EXPECT_EQ(CategoryConfig::CategoryKeyMap().size(), 14u);

    // Every tag but Normal sits in exactly one category.
    std::multiset<T> listed;
    // A multiset keeps duplicates. With a plain set, a tag listed in two categories would go
    // unnoticed.
    for (const auto& [category, tags] : categories) listed.insert(tags.begin(), tags.end());
    // The lists add up as 8 + 8 + 9 + 6 for the four basic operations, 3 + 5 + 3 for decimals,
    // fractions and symbols, and 7 categories with a single tag.
    EXPECT_EQ(listed.size(), 49u);
    // Walks the numeric values from 1 up to the count, which leaves out Normal. A tag that is
    // counted in the enum but listed nowhere fails here with its number.
    for (int t = 1; t < Brindle::Strategy::Category::TagTypeCount; ++t) EXPECT_EQ(listed.count(static_cast<T>(t)), 1u) << t;

    std::set<T> withDifficulty;
    // The same 49 as the listed tags, so the tag table and the configuration map can be compared
    // entry by entry without leftovers.
    ASSERT_EQ(std::size(kTags), 49u);
    EXPECT_EQ(CategoryConfig::TagInfoMap().size(), 49u);
    for (const auto& row : kTags) {
        SCOPED_TRACE(std::string(ToString(row.tag)));
        const auto info = manager.GetTagInfos(row.tag);
        EXPECT_EQ(info.localizationKey, row.key);
        EXPECT_EQ(info.insertValues, row.insertValues);
        EXPECT_EQ(info.example, row.example);
        EXPECT_EQ(info.hasDifficulty, row.hasDifficulty);
        // Gathered here for the comparison with the tags of the difficulty table at the end.
        if (row.hasDifficulty) withDifficulty.insert(row.tag);
    }

    // Exactly the tags with the choice have difficulties, each with indexes 0, 1 and 2.
    std::set<T> described;
    for (const auto& row : kDifficulties) {
        SCOPED_TRACE(std::string(ToString(row.tag)));
        described.insert(row.tag);
        // Three entries, together with an answer for each of 0, 1 and 2 below, leave no room for
        // another index. It is an ASSERT because the loop that follows relies on all three levels.
        ASSERT_EQ(CategoryConfig::DifficultyInfoMap().at(row.tag).size(), 3u);
        static const char* const kLevels[] = {"Easy", "Medium", "Hard"};
        for (int d = 0; d < 3; ++d) {
            const auto info = manager.GetDifficultyInfos(row.tag, d);
            const std::string insert = row.cells[d].insertValue;
            // Addition_MissingNumber at index 2 expects "{count} Digits" with the value ">3";
            // Exponents at index 2 expects "Hard" and no value.
            EXPECT_EQ(info.localizationKey, TakesDigits(row.tag) ? "{count} Digits" : kLevels[d]) << d;
            // An empty cell stands for a list with no values, not for a list holding one empty
            // string. The number of values matters, as the localization test compares it with the
            // placeholders of the text.
            EXPECT_EQ(info.insertValues, insert.empty() ? std::vector<std::string>{} : std::vector<std::string>{insert}) << d;
            EXPECT_EQ(info.example, row.cells[d].example) << d;
        }
    }
    // 8 tags with digit counts, 13 from exponents, square root, decimals, fractions and symbols,
    // and 5 from the last categories.
    EXPECT_EQ(described.size(), 26u);
    // Fails if a tag has the mark without levels or levels without the mark.
    EXPECT_EQ(described, withDifficulty);
    EXPECT_EQ(CategoryConfig::DifficultyInfoMap().size(), 26u);
}

// A lookup that finds nothing returns an empty text or a default-constructed info and does not
// throw, so callers can ask about a value without checking first that it exists.
TEST(CategoryCatalogue, MissingEntriesAnswerEmpty) {
    CategoryManager manager;
    // A key that does exist comes first, to show that the empty answers below are not those of an
    // empty map.
    EXPECT_EQ(manager.GetCategoryLocalizationKey(C::SquareRoot), "Square Root");
    EXPECT_EQ(manager.GetCategoryLocalizationKey(C::Normal), "");
    // A number outside the enum is treated like a category with no entry.
    EXPECT_EQ(manager.GetCategoryLocalizationKey(static_cast<C>(99)), "");
    EXPECT_EQ(manager.GetTagInfos(T::Normal), CategoryConfig::TagInfo{});
    EXPECT_FALSE(manager.GetTagInfos(T::Normal).hasDifficulty);
    // An existing tag without the difficulty choice has no levels, not even at index 0.
    EXPECT_EQ(manager.GetDifficultyInfos(T::Addition_1Digits, 0), CategoryConfig::DifficultyInfo{});
    // Index 3 and index -1 lie just outside the valid range of 0 to 2, one at each end.
    EXPECT_EQ(manager.GetDifficultyInfos(T::Exponents, 3), CategoryConfig::DifficultyInfo{});
    EXPECT_EQ(manager.GetDifficultyInfos(T::Exponents, -1), CategoryConfig::DifficultyInfo{});
    EXPECT_EQ(manager.GetDifficultyInfos(T::Normal, 0), CategoryConfig::DifficultyInfo{});
}

// Every label the catalogue shows is a key of the localization tables, and its text takes as
// many insert values as the catalogue gives it.
TEST(CategoryCatalogue, LabelsAreLocalizationKeysTakingTheirInsertValues) {
    // Reads the table straight from the source tree, so no built content or running game is
    // needed.
    std::ifstream in(std::string(BRINDLE_SOURCE_DIR) + "/content/localization/English.json");
    // Stops here if the file did not open; parsing the unopened stream would end in an exception
    // with a less helpful message.
    ASSERT_TRUE(in) << "no English table";
    const auto texts = nlohmann::json::parse(in).at("localization");
    // An ASSERT in a lambda leaves only the lambda, so a missing key is reported and the next
    // label is still checked.
    auto check = [&texts](const std::string& key, std::size_t inserts) {
        ASSERT_TRUE(texts.contains(key)) << key;
        // The key has named placeholders but its text has numbered ones: "{count1} by {count2}
        // Digits" comes with two values, so its text must contain {0} and {1}.
        EXPECT_EQ(static_cast<std::size_t>(Placeholders(texts.at(key).get<std::string>())), inserts) << key;
    };
    // Categories have no insert values, so their texts must not contain {0}.
    for (const auto& [category, key] : CategoryConfig::CategoryKeyMap()) check(key, 0);
    for (const auto& [tag, info] : CategoryConfig::TagInfoMap()) check(info.localizationKey, info.insertValues.size());
    for (const auto& [tag, levels] : CategoryConfig::DifficultyInfoMap()) {
        // One value for the digit labels and none for Easy, Medium and Hard.
        for (const auto& [index, info] : levels) check(info.localizationKey, info.insertValues.size());
    }
}

}  // namespace
