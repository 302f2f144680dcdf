// The strategy hub's calendar-day check and the contrast groups.
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "game/Strategy/Contrast/QuestionCategoryManager.h"

namespace GameTesting {
namespace {

using FrameworkTools::DateTime;

// Checks that a start or a new strategy time counts as a new day only when the calendar date
// differs, and which contrast group and region a user ends up with. The tests write stored JSON
// and set the clock before Boot, because start-up compares the stored time with the current one
// and raises the date change. The daily reward's popup flag is the visible trace of that event, so
// the tests clear it first and read it afterwards. The contrast tests also call the manager's
// static rules directly, with no game running.
class StrategyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteContent({});
    }
};

struct DayCase {
    const char* name;
    DateTime last;
    DateTime now;
    bool changed;
};

// The day is compared by calendar date, in either direction, not by 24-hour spans.
TEST_F(StrategyTest, DateChangeIsACalendarDayDifference) {
    // The first and third rows rule out a span test: 20 minutes across midnight is a change, while
    // 23 hours 58 minutes within one date is not.
    const DayCase cases[] = {
        {"across midnight, 20 minutes", DateTime::FromParts(2026, 12, 22, 23, 50), DateTime::FromParts(2026, 12, 23, 0, 10), true},
        {"clock set back a day", DateTime::FromParts(2026, 12, 23, 10, 0), DateTime::FromParts(2026, 12, 22, 10, 0), true},
        {"same day twice", DateTime::FromParts(2026, 12, 23, 0, 1), DateTime::FromParts(2026, 12, 23, 23, 59), false},
        {"a week later", DateTime::FromParts(2026, 12, 16, 9, 0), DateTime::FromParts(2026, 12, 23, 9, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case's ShutDown wrote, so that each case starts from just its
        // own three records.
        Engine::Prefs::Reset();
        Store("Brindle_Application_Version", R"({"installVersion":1,"currentVersion":1,"launchCount":1})");
        Store("Brindle_User_Strategy", nlohmann::json{{"strategyTime", c.last.ToIso8601()}}.dump());
        // The popup flag starts false, so finding it true after Boot means that the date change
        // was raised.
        Store("Brindle_User_DailyReward", R"({"strategyTime":true,"isCanShowPopup":false})");
        SetNow(c.now);
        Boot();
        EXPECT_EQ(User().DailyReward().IsCanShowPopup(), c.changed);
        // The time moves to now even without a date change: the same-day case goes from 00:01 to
        // 23:59.
        EXPECT_EQ(Brindle::SystemManager::Strategy()->StrategyTime(), c.now);
        // The record is parsed only after shutdown, so the check covers what was persisted and not
        // just the value in memory.
        ShutDown();
        DateTime stored;
        auto text = nlohmann::json::parse(Stored("Brindle_User_Strategy"))["strategyTime"].get<std::string>();
        ASSERT_TRUE(DateTime::TryParseIso8601(text, stored));
        EXPECT_EQ(stored, c.now);
    }
}

TEST_F(StrategyTest, FirstStartRaisesTheDateChangeOnceAndTheSecondStartThatDayNot) {
    Boot();
    EXPECT_TRUE(User().DailyReward().IsCanShowPopup());
    // Lowered by hand so that a second raise on the same day would show as true again.
    User().DailyReward().SetIsCanShowPopup(false);
    SetNow(DateTime::FromParts(2026, 12, 23, 18, 0));
    Relaunch();
    EXPECT_FALSE(User().DailyReward().IsCanShowPopup());
    int raised = 0;
    // Added after the relaunch, so the counter sees only the two calls below: 23 to 24 December
    // raises, midnight to noon on the 24th does not.
    Brindle::SystemManager::Strategy()->OnDateChanged().Add([&](const DateTime&) { ++raised; });
    Brindle::SystemManager::Strategy()->SetStrategyTime(DateTime::FromParts(2026, 12, 24, 0, 0));
    Brindle::SystemManager::Strategy()->SetStrategyTime(DateTime::FromParts(2026, 12, 24, 12, 0));
    EXPECT_EQ(raised, 1);
}

TEST_F(StrategyTest, ContrastGroupIsDrawnOnceAndAnswersFalse) {
    using Brindle::Strategy::Contrast::QuestionCategoryManager;
    using Brindle::Strategy::Contrast::QuestionCategoryType;
    // English with 17 passes even when the second argument is empty; 16 fails with English, and 20
    // fails with Spanish.
    EXPECT_FALSE(QuestionCategoryManager::IsContrastUser(20, "US", Language::Spanish));
    EXPECT_FALSE(QuestionCategoryManager::IsContrastUser(16, "US", Language::English));
    EXPECT_TRUE(QuestionCategoryManager::IsContrastUser(17, "", Language::English));
    EXPECT_EQ(QuestionCategoryManager::GetQuestionCategoryType(false), QuestionCategoryType::Normal);

    // A stored group is kept, and whatever it is, the variants stay off.
    Store("Brindle_User_Contrast", R"({"isInitialize":true,"isQuestionCategoryContrastUser":true,"questionCategoryType":3})");
    Boot();
    // The stored number 3 reads back as Category2Win, so start-up did not draw a new group over
    // it.
    EXPECT_EQ(User().Contrast().QuestionCategoryType(), QuestionCategoryType::Category2Win);
    auto& category = Brindle::SystemManager::Strategy()->Contrast().QuestionCategory();
    EXPECT_FALSE(category.IsCategory() || category.IsCategory2() || category.IsCategory2Score() || category.IsCategory2Win());
    // False picks the first root, "Brindle", and the path parts follow it in their given order.
    auto path = Brindle::SystemManager::Strategy()->Contrast().GetResourcePath(false, "Brindle", "BrindleContrast",
                                                                               {"Prefabs", "View", "Home"});
    EXPECT_EQ(path, (std::vector<std::string>{"Brindle", "Prefabs", "View", "Home"}));
}

TEST_F(StrategyTest, ContrastDrawGivesEveryGroupToTestUsers) {
    using Brindle::Strategy::Contrast::QuestionCategoryManager;
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) seen[static_cast<int>(QuestionCategoryManager::GetQuestionCategoryType(true))]++;
    // Checked before the loop, because a group that was never drawn has no entry in the map and
    // the loop would pass over it.
    ASSERT_EQ(seen.size(), 4u);
    // An even draw gives about 100 of 400 to each group; the bound of 60 leaves wide room for
    // chance.
    for (auto [type, count] : seen) EXPECT_GT(count, 60) << type;
}

TEST_F(StrategyTest, FreshInstallOnThisBuildIsNoTestUser) {
    Boot();
    // The record is marked as initialized even when the user is left out of the contrast.
    EXPECT_TRUE(User().Contrast().IsInitialize());
    EXPECT_FALSE(User().Contrast().IsQuestionCategoryContrastUser());
}

TEST_F(StrategyTest, RegionIsNormalForEveryLanguage) {
    Boot();
    auto& region = Brindle::SystemManager::Strategy()->Region();
    for (int i = 0; i < GameFramework::Localization::LanguageCount; ++i) {
        // The cast relies on the language values running from 0 to LanguageCount - 1 without gaps.
        auto language = static_cast<Language>(i);
        EXPECT_FALSE(region.IsEnableRegionLevel(language));
        EXPECT_EQ(region.GetRegionType(language, "BR"), RegionType::Normal);
        EXPECT_EQ(Brindle::Strategy::Region::RegionConfig::GetTagTypes(language, RegionType::Normal),
                  std::vector<TagType>{TagType::Normal});
    }
}

}  // namespace
}  // namespace GameTesting
