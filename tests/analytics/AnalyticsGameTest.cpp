// What the running game reports: a level played through the screens in two languages (read
// back from the event file), the level and recovery events at their group boundaries, and
// the item events of the game screen.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameHarness.h"
#include "CapturingAnalytics.h"
#include "GameSandbox.h"
#include "PlayFixture.h"
#include "app/AutoplayBot.h"
#include "engine/platform/Analytics.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/ConstValue.h"
#include "game/Test/LogManager.h"

namespace {

using AnalyticsTesting::SentEvent;
using Brindle::UI::Game::GameTemplates;
using GameFramework::Localization::Language;

// (event, params) of every line of the event file, params as "key=value" joined by ",".
std::vector<std::string> EventFile() {
    // Writes out what is still buffered; without it the last events could be absent from the file.
    Engine::Analytics::Flush();
    std::vector<std::string> out;
    // If the file does not exist, the loop does not run and the result is empty, which the test
    // catches with its own check.
    std::ifstream in(Engine::Analytics::FilePath(Engine::Paths::DataDir()));
    for (std::string line; std::getline(in, line);) {
        // The ordered variant keeps the parameters as they stand in the file; plain json would
        // sort the keys. A line reads, for example, "LevelPassed_EN_question group1=1-1". Values
        // must be strings, or get throws.
        auto j = nlohmann::ordered_json::parse(line);
        std::string text = j.at("event").get<std::string>();
        for (const auto& [key, value] : j.at("params").items()) text += " " + key + "=" + value.get<std::string>();
        out.push_back(text);
    }
    return out;
}

struct LanguageCase {
    Language language;
    // Appears inside the event names and also names the test.
    const char* code;
};

// Boots the whole game once per language, in a data folder of its own.
class LevelEventsTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        // The date is fixed, and the seed below too, so that a run does not depend on the day it
        // is made. The sandbox is entered before anything of the game starts.
        root = TestSupport::GameSandbox::Enter("brindle-analytics", FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        Engine::Paths::SetResourcesDir(BRINDLE_TEST_RESOURCES);
        Brindle::RegisterScreenTemplates();
        // Copied into a local for the callback given to Boot, which sets the language before the
        // scene exists, so that the first screen already uses it.
        const Language language = GetParam().language;
        game.Boot({.dataDir = root / "data",
                   .waitForContent = false,
                   .seed = 11,
                   .beforeScene = [language] { Brindle::Localization::LocalizationSystem::SetFirstStartLanguage(language); }});
        driver = &game.Driver();
    }
    void TearDown() override {
        // Stops the game while its sandbox is still in place, as its data folder lies under
        // `root`.
        game.ShutDown();
        TestSupport::GameSandbox::Leave(root);
    }
    std::filesystem::path root;
    App::GameHarness game{"analytics"};
    Engine::TestDriver* driver = nullptr;
};

// Lets the bot win the first level, then compares the level events in the file, in order, with the
// full expected list.
TEST_P(LevelEventsTest, AWonFirstLevelReportsEveryQuestionAndTheLevel) {
    const std::string code = GetParam().code;
    const std::string version = "V" + std::to_string(Engine::Platform::VersionCode());
    auto result = App::AutoplayBot(*driver, 1.0, 3).PlayLevel();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->outcome, App::AutoplayBot::Outcome::Won);

    auto events = EventFile();
    ASSERT_FALSE(events.empty());
    // The loading screen's device check comes first, whatever the machine's network is.
    EXPECT_TRUE(events[0] == "NetworkConnect state=on" || events[0] == "NetworkConnect state=off") << events[0];
    std::vector<std::string> level;
    for (const auto& e : events) {
        // rfind with position 0 tests for a prefix. Other events are skipped, so they may come in
        // between without breaking the comparison.
        if (e.rfind("LevelPassed_", 0) == 0) level.push_back(e);
    }
    const std::string q = "LevelPassed_" + code + "_question";
    // Levels and questions are written counting from 1. Each of the first three questions reports
    // twice, once under its group of levels and once under the version; finishing the last
    // question is reported as the level instead, so there is no "1-4".
    EXPECT_EQ(level, (std::vector<std::string>{
                         q + " group1=1-1", q + "_version " + version + "=1-1",  //
                         q + " group1=1-2", q + "_version " + version + "=1-2",  //
                         q + " group1=1-3", q + "_version " + version + "=1-3",  //
                         "LevelPassed_" + code + "_level group1=1",
                     }));
    // The debug log shows each one as it was sent.
    const auto text = Brindle::Test::LogManager::GetMessageText();
    EXPECT_NE(text.find("Analytics: LevelPassed_" + code + "_level: { group1: 1 }"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelEventsTest,
                         ::testing::Values(LanguageCase{Language::English, "EN"}, LanguageCase{Language::German, "DE"}),
                         [](const auto& info) { return std::string(info.param.code); });

// The game with a capturing analytics service.
class GameEventsTest : public PlayTesting::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The next launch reports to a capturing service.
        captured = AnalyticsTesting::CapturingAnalytics::Install(true);
        Relaunch();
    }
    static Brindle::Analytics::AnalyticsManager& Analytics() { return *Brindle::SystemManager::Analytics(); }
    // Takes an index rather than an iterator, because the vector grows and may move between the
    // two moments. `from` must be a size read earlier from the same list, which leaves out what
    // was sent before it.
    std::vector<SentEvent> SentSince(std::size_t from) const {
        return {captured->sent.begin() + static_cast<std::ptrdiff_t>(from), captured->sent.end()};
    }
    std::shared_ptr<AnalyticsTesting::Captured> captured;
};

// Checks the numbering and the group border. Arguments count from 0: level 99 with question 4 is
// sent as "100-5" in group1, while level 100 with question 0 becomes "101-1" in group2, so the
// first group ends with level 100.
TEST_F(GameEventsTest, LevelEventsUseTheCurrentLanguageAndTheInstallVersion) {
    ASSERT_TRUE(Analytics().IsAvailable());
    Brindle::SystemManager::Localization()->SetCurrentLanguage(Language::German);
    // A made-up install version, found again as "V57" in the resurrect event below. There, level 3
    // is sent as "4" and true as "coin", and the name carries no language.
    Brindle::SystemManager::Storage()->Application().Version().SetInstallVersionCode(57);
    const auto from = captured->sent.size();
    Analytics().LogLevelPass(99, 4);
    Analytics().LogLevelPass(100, 0);
    Analytics().LogLevelResurrectWay(3, true);
    EXPECT_EQ(SentSince(from), (std::vector<SentEvent>{
                                   {"LevelPassed_DE_question", {{"group1", "100-5"}}},
                                   {"LevelPassed_DE_question", {{"group2", "101-1"}}},
                                   {"LevelResurrectWay_version", {{"V57_coin", "4"}}},
                               }));
}

// Tests both sides of the limit: index 99 is level 100 and still reports, index 100 is level 101
// and must send nothing.
TEST_F(GameEventsTest, ItemsUsedInTheFirstHundredLevelsAreReported) {
    struct Case {
        const char* name;
        int level;
        bool hint;
        std::vector<SentEvent> expected;
    };
    const std::string version = "V" + std::to_string(Engine::Platform::VersionCode());
    const Case cases[] = {
        {"add-time on level 1", 0, false, {{"LevelUseProps1_EN_version", {{version, "1"}}}}},
        {"hint on level 100", 99, true, {{"LevelUseProps2_EN_version", {{version, "100"}}}}},
        {"hint on level 101", 100, true, {}},
    };
    CompleteGameLessons();
    // The rate prompt would cover the items on the later levels.
    Brindle::SystemManager::Storage()->UserData().Rate().SetIsRateShown(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Play(c.level), nullptr);
        // Gives the player one item of each sort, so that the tapped button has something to use.
        Player().SetHintItemCount(1);
        Player().SetAddTimeItemCount(1);
        // Read after the level has started, so that only events from the tap are compared.
        const auto from = captured->sent.size();
        ASSERT_TRUE(TapPart(c.hint ? GameTemplates::kHintButtonPath : GameTemplates::kAddTimeButtonPath));
        EXPECT_EQ(SentSince(from), c.expected);
    }
}

// Practice levels (a tag other than Normal) never feed the standard levels' funnels.
TEST_F(GameEventsTest, PracticeLevelsReportUnderEventsOfTheirOwn) {
    using Brindle::Strategy::Category::TagType;
    ASSERT_TRUE(Analytics().IsAvailable());
    // The tag's name becomes the parameter key of the events below, in place of the group or the
    // version.
    constexpr auto tag = TagType::Addition_2Digits;
    // The calls below use level index 1, so the tag needs a second level.
    ASSERT_GT(Brindle::SystemManager::Localization()->GetLevelCount(tag), 1);
    const auto from = captured->sent.size();
    // Stops one short of the question count, as the last question is covered by UnlockNewLevel.
    // With the three events expected below, q runs 0, 1, 2 and gives "1-1", "1-2", "1-3".
    for (int q = 0; q + 1 < Brindle::ConstValue::levelQuestionCount; ++q) {
        Player().UnlockNewQuestion(tag, Brindle::GameMode::Normal, q, true);
    }
    Player().UnlockNewLevel(tag, Brindle::GameMode::Normal, true);
    // Level 1 and question 2 are sent as "2-3".
    Analytics().LogSkipLevel(1, 2, tag);
    Analytics().LogLevelUseProps1(1, tag);
    Analytics().LogLevelUseProps2(1, tag);
    // False is the video way. It is added to the key, giving "Addition_2Digits_video", whereas the
    // standard event adds the way to the version.
    Analytics().LogLevelResurrectWay(1, false, tag);
    EXPECT_EQ(SentSince(from), (std::vector<SentEvent>{
                                   {"PracticeLevelPassed_EN_question", {{"Addition_2Digits", "1-1"}}},
                                   {"PracticeLevelPassed_EN_question", {{"Addition_2Digits", "1-2"}}},
                                   {"PracticeLevelPassed_EN_question", {{"Addition_2Digits", "1-3"}}},
                                   {"PracticeLevelPassed_EN_level", {{"Addition_2Digits", "1"}}},
                                   {"PracticeSkipLevel_EN", {{"Addition_2Digits", "2-3"}}},
                                   {"PracticeLevelUseProps1_EN", {{"Addition_2Digits", "2"}}},
                                   {"PracticeLevelUseProps2_EN", {{"Addition_2Digits", "2"}}},
                                   {"PracticeLevelResurrectWay", {{"Addition_2Digits_video", "2"}}},
                               }));
    // The standard levels' events stay as they were.
    const auto standard = captured->sent.size();
    Player().UnlockNewQuestion(TagType::Normal, Brindle::GameMode::Normal, 0, true);
    // A standard question sends two events, by group and by version, where a practice question
    // sent one.
    ASSERT_EQ(captured->sent.size(), standard + 2);
    EXPECT_EQ(captured->sent[standard].name, "LevelPassed_EN_question");
}

}  // namespace
