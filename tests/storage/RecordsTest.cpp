/*
 * Pins the JSON text that storage records are written as and checks how such text is read back.
 * Records go out through Text and come in through Parse, which fills an object that already
 * exists, so members the text leaves out keep the value they had. Expected texts are literals, so
 * a renamed key, a moved member or a changed default fails here. The tests go from fresh records
 * to filled ones, date-times, missing or unreadable members, and finally to which accessors mark a
 * record as changed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "FrameworkTools/DateTime.h"
#include "StorageFixture.h"
#include "engine/core/Log.h"
#include "game/Storage/StorageSystem.h"

using namespace Brindle::Storage;
using GameFramework::Localization::Language;
using GameFramework::Storage::StorageData;
using FrameworkStorage = GameFramework::Storage::StorageSystem;
using Brindle::Strategy::Category::CategoryType;
using Brindle::Strategy::Category::TagType;

namespace {

std::string Text(const StorageData& record) { return FrameworkStorage::ToStoredText(record); }

// The ASSERT leaves only this helper, not the calling test, so the checks after a failed Parse
// still run. A text whose members are partly refused must still return true here; the tests on odd
// input rely on that.
template <typename T>
void Parse(const std::string& text, T& record) {
    ASSERT_TRUE(FrameworkStorage::ParseStoredText(text, record, {"Test"}));
}

}  // namespace

// Each default and key spelling counts, including odd ones such as "noticationEnable" and "app
// update remind Count", because reading looks for exactly these keys.
TEST(Records, FreshRecordsHaveTheirExactStoredTexts) {
    struct Case {
        // A function instead of a record lets one table hold cases of unrelated record types.
        std::function<std::string()> text;
        const char* expected;
    };
    const Case cases[] = {
        {[] { return Text(SettingsData(Language::English)); },
         R"({"language":0,"musicEnable":true,"soundEnable":true,"noticationEnable":true})"},
        {[] { return Text(SettingsData(Language::French)); },
         R"({"language":3,"musicEnable":true,"soundEnable":true,"noticationEnable":true})"},
        {[] { return Text(RateData()); }, R"({"isRateShown":false})"},
        {[] { return Text(WinningStreakData()); },
         R"({"isInitialize":false,"winningStreakCount":0,"winningStreakGroupIndex":0,"winningStreakGroup":null})"},
        {[] { return Text(PlayerData()); },
         R"({"levelDatas":{},"gemBalance":300,"gemCache":0,"addTimeItemCount":2,"hintItemCount":2,"totalLevelFailCount":0})"},
        {[] { return Text(StrategyData()); }, R"({"strategyTime":"0001-01-01T00:00:00"})"},
        {[] { return Text(DailyRewardData()); }, R"({"strategyTime":false,"isCanShowPopup":false,"rewardDay":0,"collectMap":{}})"},
        {[] { return Text(GuideData()); }, R"({"guideCompleted":[]})"},
        {[] { return Text(ContrastData()); },
         R"({"isInitialize":false,"isSymbolContrastUser":false,"symbolType":0,"isQuestionCategoryContrastUser":false,"questionCategoryType":0})"},
        {[] { return Text(OtherData()); }, R"({"app update remind Count":0})"},
        {[] { return Text(CategoryData()); }, R"({"languageSelectInfos":{}})"},
        {[] { return Text(VersionData("DE")); },
         R"({"installVersion":-1,"currentVersion":-1,"region":"DE","update config cache":"","launchCount":0})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text(), c.expected);
}

TEST(Records, FilledRecordsRoundTripThroughTheirStoredText) {
    PlayerData player;
    LevelData level;
    level.SetUnlockLevel(7);
    level.SetUnlockQuestion(2);
    level.SetCurrentLevel(6);
    level.SetHintWord("33");
    player.LevelDatas()[Language::German][TagType::Addition_2Digits] = level;
    player.SetGemBalance(1234);
    player.SetTotalLevelFailCount(3);
    // Only the levelDatas part is searched for here; the members around it are covered by the
    // round trip below.
    const std::string text = Text(player);
    EXPECT_NE(text.find(R"("levelDatas":{"German":{"Addition_2Digits":{"unlockLevel":7,"unlockQuestion":2,)"
                        R"("unlockLevelFailCount":0,"currentLevel":6,"hintWord":"33"}}})"),
              std::string::npos)
        << text;
    PlayerData back;
    Parse(text, back);
    EXPECT_EQ(back.LevelDatas(), player.LevelDatas());
    EXPECT_EQ(back.GemBalance(), 1234);
    // Writing the copy again also covers members without a check of their own, such as the total
    // fail count of 3.
    EXPECT_EQ(Text(back), text);

    CategoryData category;
    LanguageSelectInfo info;
    info.categorySelect = CategoryType::Fractions;
    TagSelectInfo tag;
    tag.levelQuestions[4].questionIndexs = {1, 5};
    tag.levelQuestions[4].difficultySelected = {0};
    // Deliberately not in ascending order: the text must keep 9 before 8.
    tag.recentUsedQuestionQueue = {9, 8};
    tag.doNotShowAgain = true;
    info.tagSelectInfos[TagType::Fractions_Value] = tag;
    category.LanguageSelectInfos()[Language::Spanish] = info;
    // Enums are written in two ways: as a map key by name ("Spanish", "Fractions_Value"), as a
    // member's value by number (Fractions is 8). The integer key 4 becomes the string "4".
    EXPECT_EQ(Text(category),
              R"({"languageSelectInfos":{"Spanish":{"categorySelect":8,"tagSelectInfos":{"Fractions_Value":)"
              R"({"levelQuestions":{"4":{"difficultySelected":[0],"questionIndexs":[1,5]}},)"
              R"("recentUsedQuestionQueue":[9,8],"difficultySelected":[],"doNotShowAgain":true}}}}})");
    CategoryData categoryBack;
    Parse(Text(category), categoryBack);
    EXPECT_EQ(categoryBack.LanguageSelectInfos(), category.LanguageSelectInfos());

    DailyRewardData reward;
    // This flag is stored under the key "strategyTime", as the expected text below shows.
    reward.SetIsEnable(true);
    reward.CollectMap()[1] = DailyRewardData::CollectState::Collected;
    reward.CollectMap()[2] = DailyRewardData::CollectState::CanCollect;
    EXPECT_EQ(Text(reward), R"({"strategyTime":true,"isCanShowPopup":false,"rewardDay":0,"collectMap":{"1":2,"2":1}})");

    WinningStreakData streak;
    // A fresh record holds null here, so the group has to be assigned before there is a list to
    // round-trip.
    streak.WinningStreakGroup() = std::vector<std::int32_t>{3, 5, 8};
    WinningStreakData streakBack;
    Parse(Text(streak), streakBack);
    EXPECT_EQ(streakBack.WinningStreakGroup(), streak.WinningStreakGroup());

    GuideData guide;
    guide.GuideComplted().push_back(Brindle::Strategy::Guide::GuideType::HintItem);
    EXPECT_EQ(Text(guide), R"({"guideCompleted":[1]})");
}

TEST(Records, DateTimesAreStoredInIso8601WithTheLocalOffset) {
    // The offsets below are Berlin's; set the zone here rather than trust the environment.
    const char* previous = std::getenv("TZ");
    // Copied because the setenv call below may invalidate the string that getenv returned.
    const std::string saved = previous ? previous : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    // Restores the zone however the test body is left. The flag keeps an unset TZ apart from one
    // set to an empty string, and tzset makes the C library take up the restored value.
    struct Restore {
        bool had;
        std::string zone;
        ~Restore() {
            if (had) ::setenv("TZ", zone.c_str(), 1);
            else ::unsetenv("TZ");
            ::tzset();
        }
    } restore{previous != nullptr, saved};
    StrategyData strategy;
    // Ten million ticks make a second, so 2,500,000 are the .25 in the text, written without
    // trailing zeros. Early March is winter time in Berlin, hence +01:00.
    auto when = FrameworkTools::DateTime::FromParts(2024, 3, 5, 14, 7, 31).AddTicks(2'500'000);
    strategy.SetStrategyTime(when);
    EXPECT_EQ(Text(strategy), R"({"strategyTime":"2024-03-05T14:07:31.25+01:00"})");
    StrategyData back;
    // The same instant given in UTC: 13:07:31.25 plus the one-hour offset is 14:07:31.25 local
    // time.
    Parse(R"({"strategyTime":"2024-03-05T13:07:31.25Z"})", back);
    EXPECT_EQ(back.StrategyTime(), when);
    // In July Berlin is at +02:00, so the clock time stays 08:00. All seven fraction digits count:
    // .1234567 is 1,234,567 ticks.
    Parse(R"({"strategyTime":"2024-07-01T08:00:00.1234567+02:00"})", back);
    EXPECT_EQ(back.StrategyTime(), FrameworkTools::DateTime::FromParts(2024, 7, 1, 8, 0, 0).AddTicks(1'234'567));

    // Far-out dates with an offset are refused (the member keeps its value), not overflowed.
    StrategyData far;
    // One object takes all four texts and is checked once at the end, against the value a fresh
    // record starts with. The last two texts carry no offset and are expected to leave it alone
    // too.
    Parse(R"({"strategyTime":"4048-03-05+01:00"})", far);
    Parse(R"({"strategyTime":"4048-03-05T10:00:00+01:00"})", far);
    Parse(R"({"strategyTime":"3221-03-05T14:07:31.01"})", far);
    Parse(R"({"strategyTime":"1819-03-05T14:07:00"})", far);
    EXPECT_EQ(far.StrategyTime(), FrameworkTools::DateTime::MinValue());
}

TEST(Records, MissingAndOddKeysReadAsDocumented) {
    PlayerData player;
    Parse(R"({"gemCache":5})", player);
    // 300 and 2 are the defaults of a fresh player, kept because the text names only gemCache.
    EXPECT_EQ(player.GemBalance(), 300);
    EXPECT_EQ(player.AddTimeItemCount(), 2);
    EXPECT_EQ(player.GemCache(), 5);

    DailyRewardData reward;
    Parse(R"({"strategyTime":true,"isEnable":false})", reward);
    // The value came from "strategyTime"; the "isEnable" key in the text is ignored.
    EXPECT_TRUE(reward.IsEnable());

    VersionData version("FR");
    Parse(R"({"installVersion":3,"currentVersion":4,"launchCount":9})", version);
    EXPECT_EQ(version.UpdateConfigCache(), "");
    // The text has no region, so the one given to the constructor stays.
    EXPECT_EQ(version.Region(), "FR");
    EXPECT_EQ(version.InstallVersionCode(), 3);
    EXPECT_EQ(version.CurrentVersionCode(), 4);

    OtherData other;
    Parse(R"({"app update remind Count":2,"appUpdateRemindCount":7})", other);
    // Only the key with spaces is read; the 7 under the other spelling has no effect.
    EXPECT_EQ(other.AppUpdateRemindCount(), 2);

    SettingsData settings(Language::Portuguese);
    Parse(R"({"musicEnable":false,"notificationEnable":false})", settings);
    EXPECT_EQ(settings.Language(), Language::Portuguese);
    EXPECT_FALSE(settings.MusicEnable());
    EXPECT_TRUE(settings.NotificationEnable()) << "only \"noticationEnable\" is the stored key";
}

// Inside an entry of a dictionary, a member that cannot be read costs that member only: the
// rest of the entry (and of the record) is kept, and the member is named in the log.
TEST(Records, AMemberThatCannotBeReadInsideAnEntryCostsOnlyThatMember) {
    // Has to exist before Parse runs, so that it catches what the parser logs.
    Engine::LogCapture log;
    PlayerData player;
    Parse(R"({"levelDatas":{"English":{"Normal":{"unlockLevel":3,"unlockQuestion":"two","unlockLevelFailCount":1,)"
          R"("currentLevel":3,"hintWord":7}}},"gemBalance":12})",
          player);
    const LevelData& level = player.LevelDatas()[Language::English][TagType::Normal];
    EXPECT_EQ(level.UnlockLevel(), 3);
    EXPECT_EQ(level.CurrentLevel(), 3);
    EXPECT_EQ(level.UnlockLevelFailCount(), 1);
    // "two" is no number and 7 is no string, so both members stay at their defaults while their
    // neighbours are read.
    EXPECT_EQ(level.UnlockQuestion(), 0);
    EXPECT_EQ(level.HintWord(), "");
    EXPECT_EQ(player.GemBalance(), 12);
    // The logged path joins the record's member, the map keys and the entry's member with dots.
    EXPECT_TRUE(log.Contains("levelDatas.English.Normal.unlockQuestion")) << log.All();
    EXPECT_TRUE(log.Contains("levelDatas.English.Normal.hintWord")) << log.All();

    CategoryData category;
    Parse(R"({"languageSelectInfos":{"French":{"categorySelect":"none","tagSelectInfos":{"Addition_1Digits":)"
          R"({"levelQuestions":{"0":{"difficultySelected":[2],"questionIndexs":{}}},"doNotShowAgain":true}}}}})",
          category);
    auto& info = category.LanguageSelectInfos()[Language::French];
    EXPECT_EQ(info.categorySelect, CategoryType::Addition) << "its default";
    auto& tag = info.tagSelectInfos[TagType::Addition_1Digits];
    EXPECT_TRUE(tag.doNotShowAgain);
    // Checked with count first, because operator[] below would create a missing entry and hide its
    // loss.
    ASSERT_EQ(tag.levelQuestions.count(0), 1u);
    EXPECT_EQ(tag.levelQuestions[0].difficultySelected, std::vector<std::int32_t>{2});
    // An object stood where a list belongs, so this list stays empty while difficultySelected
    // beside it is kept.
    EXPECT_TRUE(tag.levelQuestions[0].questionIndexs.empty());

    // An entry that is no object at all still goes.
    PlayerData odd;
    Parse(R"({"levelDatas":{"English":{"Normal":5,"Addition_1Digits":{"unlockLevel":2}}}})", odd);
    // Asked through count, since operator[] would insert the very entry that should be absent.
    EXPECT_EQ(odd.LevelDatas()[Language::English].count(TagType::Normal), 0u);
    EXPECT_EQ(odd.LevelDatas()[Language::English][TagType::Addition_1Digits].UnlockLevel(), 2);
}

// Collection getters hand out references the caller can write through, so calling one already
// marks the record, even if nothing is changed. Setters compare first: setting the reward day to
// its current 0 leaves the record unmarked, setting it to 1 marks it.
TEST(Records, CollectionGettersMarkDirtyValueGettersDoNot) {
    struct Case {
        const char* name;
        // Every case receives all five records and uses one, so a single signature fits the table.
        std::function<void(PlayerData&, DailyRewardData&, GuideData&, WinningStreakData&, CategoryData&)> touch;
        bool dirty;
    };
    const Case cases[] = {
        {"LevelDatas", [](auto& p, auto&, auto&, auto&, auto&) { (void)p.LevelDatas(); }, true},
        {"CollectMap", [](auto&, auto& d, auto&, auto&, auto&) { (void)d.CollectMap(); }, true},
        {"GuideComplted", [](auto&, auto&, auto& g, auto&, auto&) { (void)g.GuideComplted(); }, true},
        {"WinningStreakGroup", [](auto&, auto&, auto&, auto& w, auto&) { (void)w.WinningStreakGroup(); }, true},
        {"LanguageSelectInfos", [](auto&, auto&, auto&, auto&, auto& c) { (void)c.LanguageSelectInfos(); }, true},
        {"GemBalance", [](auto& p, auto&, auto&, auto&, auto&) { (void)p.GemBalance(); }, false},
        {"RewardDay unchanged", [](auto&, auto& d, auto&, auto&, auto&) { d.SetRewardDay(d.RewardDay()); }, false},
        {"RewardDay changed", [](auto&, auto& d, auto&, auto&, auto&) { d.SetRewardDay(1); }, true},
    };
    for (const auto& c : cases) {
        // New records for each case, so a mark left by one cannot reach the next. The cases that
        // expect false also show that fresh records start unmarked.
        PlayerData p;
        DailyRewardData d;
        GuideData g;
        WinningStreakData w;
        CategoryData cat;
        c.touch(p, d, g, w, cat);
        bool dirty = p.IsDirty() || d.IsDirty() || g.IsDirty() || w.IsDirty() || cat.IsDirty();
        EXPECT_EQ(dirty, c.dirty) << c.name;
    }
}
