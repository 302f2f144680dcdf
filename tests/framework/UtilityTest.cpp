/*
 * Checks the small helpers shared by the game: weighted random choice, bounds-checked list access,
 * a guarded evaluation and the enum name table. Each test calls its helper directly, mostly over a
 * table of cases, and needs no running engine beyond a seeded random source. What happens on bad
 * input is pinned as closely as the good results, since the helpers differ in what they leave in
 * the output argument when they fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "FrameworkTools/EnumNames.h"
#include "FrameworkTools/ListExtension.h"
#include "FrameworkTools/Tools.h"
#include "GameFramework/Runtime/MathUtility.h"
#include "engine/core/Random.h"

using FrameworkTools::ListExtension;
using GameFramework::MathUtility;

namespace {

enum class Pick { None = 0, A, B };

TEST(MathUtilityTest, WeightedChoice) {
    Engine::Random::Seed(7);
    for (int i = 0; i < 500; ++i) {
        // An entry of weight 0 must not be drawn at all, even when it comes first in the list.
        EXPECT_EQ(MathUtility::GetRandomValueWithWeight<Pick>({{Pick::A, 0}, {Pick::B, 1}}), Pick::B);
    }
    int a = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) a += MathUtility::GetRandomValueWithWeight<Pick>({{Pick::A, 1}, {Pick::B, 3}}) == Pick::A;
    // A has weight 1 of 4 in total, so about 5000 of the 20000 draws should be A. The tolerance of
    // 0.02 allows 400 draws either way, over six standard deviations.
    EXPECT_NEAR(a / double(n), 0.25, 0.02);
    EXPECT_EQ(MathUtility::GetRandomValueWithWeight<Pick>({}), Pick::None);
    // With a weight sum of 0 nothing can be drawn, so the result is the enum's zero value, just as
    // for an empty list.
    EXPECT_EQ(MathUtility::GetRandomValueWithWeight<Pick>({{Pick::A, 0}, {Pick::B, 0}}), Pick::None);
}

TEST(ListExtensionTest, TryGetValueBounds) {
    std::vector<int> list{5, 6, 7};
    struct Case {
        const std::vector<int>* list;
        long long index;
        bool ok;
        int value;
    } cases[] = {
        {&list, 0, true, 5}, {&list, 2, true, 7}, {&list, -1, false, 0}, {&list, 3, false, 0}, {nullptr, 0, false, 0},
    };
    for (auto& c : cases) {
        // The marker -99 shows that a failed lookup still writes: the output must come back as 0,
        // not untouched.
        int v = -99;
        EXPECT_EQ(ListExtension::TryGetValue(c.list, c.index, v), c.ok) << c.index;
        EXPECT_EQ(v, c.value) << c.index;
    }
}

TEST(ToolsTest, TryOutValue) {
    int v = -1;
    EXPECT_TRUE(FrameworkTools::Tools::TryOutValue<int>([] { return true; }, [] { return 3; }, v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(FrameworkTools::Tools::TryOutValue<int>([] { return false; }, [] { return 3; }, v));
    // The 3 from the call before must be overwritten, so a failed condition resets the output.
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(FrameworkTools::Tools::TryOutValue<int>(nullptr, [] { return 3; }, v));
    EXPECT_FALSE(FrameworkTools::Tools::TryOutValue<int>([] { return true; }, nullptr, v));
}


// Value 2 has no enumerator: it reads empty, is not defined, and no text parses to it.
enum class Gapped : std::int32_t { Zero = 0, One = 1, Three = 3 };
constexpr auto GappedNames = FrameworkTools::MakeEnumNames<Gapped>({"Zero", "One", "", "Three"});
static_assert(GappedNames.ToString(Gapped::Three) == "Three");
// The table has four slots but counts three, because the gap at 2 is not a name.
static_assert(GappedNames.Count() == 3);

TEST(EnumNamesTest, ValuesWithAndWithoutNames) {
    struct Case {
        std::int32_t value;
        std::string_view name;
    };
    // 4 and -1 lie just outside the table on either side, so they test the range check rather than
    // the gap.
    const Case cases[] = {{0, "Zero"}, {1, "One"}, {2, ""}, {3, "Three"}, {4, ""}, {-1, ""}};
    for (const auto& c : cases) {
        auto value = static_cast<Gapped>(c.value);
        EXPECT_EQ(GappedNames.ToString(value), c.name) << c.value;
        EXPECT_EQ(GappedNames.IsDefined(value), !c.name.empty()) << c.value;
    }
}

TEST(EnumNamesTest, TryParseIsExact) {
    Gapped value = Gapped::Zero;
    EXPECT_TRUE(GappedNames.TryParse("Three", value));
    EXPECT_EQ(value, Gapped::Three);
    for (std::string_view text : {"", "three", "Three ", "Two"}) {
        // Set anew for each text, because a failed parse must leave the output as it was, unlike
        // TryGetValue above.
        value = Gapped::One;
        EXPECT_FALSE(GappedNames.TryParse(text, value)) << text;
        EXPECT_EQ(value, Gapped::One) << text;
    }
}

}  // namespace
