// The update check: which rule applies, what it decides, and the prompt a served
// configuration brings to the home screen over several starts.
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/input/Button.h"
#include "engine/platform/Platform.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Strategy/Update/UpdateManager.h"
#include "game/UI/View/AppUpdateViewController.h"
#include "game/UI/View/AppUpdateViewTemplate.h"

namespace HomeTest {
namespace {

using Brindle::Strategy::Update::UpdateConfig;
using Brindle::Strategy::Update::UpdateManager;
using Brindle::Strategy::Update::UpdateRule;
using Brindle::Strategy::Update::UpdateType;

// Matching works on whole parts: the text is split at commas, each part and the target are
// trimmed, and case is ignored, so "de,at" matches "DE" while "180" does not match "18". The
// default counts only when the text itself is empty. " , " is not empty, so with a default of true
// it still gives false, and its blank parts do not match a blank target either. A semicolon does
// not separate.
TEST(UpdateRuleTest, IsMatchTrimsIgnoresCaseAndEmptyParts) {
    struct Case {
        const char* text;
        const char* target;
        bool defaultMatch;
        bool expected;
    };
    const Case cases[] = {
        {"", "18", false, false},          {"", "DE", true, true},           {"17, 18", "18", false, true},
        {" 17 ,18 ", " 18 ", false, true}, {"17,,18,", "18", false, true},    {",,", "18", false, false},
        {" , ", "", true, false},          {"de,at", "DE", true, true},       {"DE", "", true, false},
        {"180", "18", false, false},       {"18", "18.0", false, false},      {"\t18\n", "18", false, true},
        {"17;18", "18", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateManager::IsMatch(c.text, c.target, c.defaultMatch), c.expected)
            << '"' << c.text << "\" / \"" << c.target << '"';
    }
}

// Rules are tried in list order, and the first whose country and version both match decides alone.
// An empty country matches every region, an empty version list matches no version: the two fields
// use opposite defaults.
TEST(UpdateRuleTest, TheFirstMatchingRuleDecides) {
    struct Case {
        const char* name;
        std::vector<UpdateRule> rules;
        std::string region;
        int remindCount;
        UpdateType type;
        int remindTime;
    };
    // The matching rule's count picks the outcome: 100 or more forces whatever was shown before, 1
    // to 99 suggests while the shown count is below it, 0 or less asks nothing. With 3, a shown
    // count of 2 still suggests and 3 gives NoRemindUpdate. In the "in order" row the rule for
    // version 2 is passed over, 100 decides, and the later 3 has no say.
    const std::vector<Case> cases = {
        {"no rules", {}, "DE", 0, UpdateType::None, 0},
        {"a suggestion, never shown", {{3, "", "1"}}, "DE", 0, UpdateType::SuggestUpdate, 3},
        {"a suggestion shown twice of three", {{3, "", "1"}}, "DE", 2, UpdateType::SuggestUpdate, 3},
        {"a suggestion shown enough", {{3, "", "1"}}, "DE", 3, UpdateType::NoRemindUpdate, 3},
        {"99 is still a suggestion", {{99, "", "1"}}, "DE", 50, UpdateType::SuggestUpdate, 99},
        {"100 forces", {{100, "", "1"}}, "DE", 7, UpdateType::ForceUpdate, 100},
        {"more forces too", {{250000, "", "1"}}, "DE", 0, UpdateType::ForceUpdate, 250000},
        {"0 asks nothing", {{0, "", "1"}}, "DE", 4, UpdateType::None, 0},
        {"negative asks nothing", {{-5, "", "1"}}, "DE", 0, UpdateType::None, -5},
        {"another version", {{100, "", "2, 3"}}, "DE", 0, UpdateType::None, 0},
        {"no version names none", {{100, "", ""}}, "DE", 0, UpdateType::None, 0},
        {"a version list with spaces and empty parts", {{100, "", " , 1 ,,"}}, "DE", 0, UpdateType::ForceUpdate, 100},
        {"in order", {{5, "", "2"}, {100, "", "1"}, {3, "", "1"}}, "DE", 0, UpdateType::ForceUpdate, 100},
        {"another country is passed over", {{100, "FR, ES", "1"}, {3, "", "1"}}, "DE", 0, UpdateType::SuggestUpdate, 3},
        {"a country in lower case", {{100, "fr,de", "1"}}, "DE", 0, UpdateType::ForceUpdate, 100},
        {"no region: only rules for every country", {{100, "DE", "1"}, {2, "", "1"}}, "", 0, UpdateType::SuggestUpdate, 2},
    };
    for (const auto& c : cases) {
        UpdateConfig config;
        config.Update.Type = c.rules;
        // Starts at a value no row expects, so a call that leaves the out parameter unwritten
        // fails. Without a matching rule it must become 0; with one it is that rule's own count,
        // even a negative one such as -5.
        int remindTime = -99;
        EXPECT_EQ(UpdateManager::GetUpdateType(config, c.region, 1, c.remindCount, remindTime), c.type) << c.name;
        EXPECT_EQ(remindTime, c.remindTime) << c.name;
    }
}

// Parsing is all or nothing: one member of the wrong type rejects the whole document, while
// unknown or absent members do not. Only Update itself is required, spelled with its capital.
TEST(UpdateRuleTest, OnlyAReadableDocumentIsAConfiguration) {
    const std::string manyRules = [] {
        std::string rules;
        // The loop runs up to and including the limit, so the list holds exactly one rule too
        // many. The comma goes before each rule but the first, which keeps the JSON valid and
        // leaves the number of rules as the reason for the rejection.
        for (std::size_t i = 0; i <= UpdateConfig::kMaxRules; ++i) rules += std::string(i ? "," : "") + R"({"RemindTimes":1})";
        return R"({"Update":{"Type":[)" + rules + "]}}";
    }();
    // The version text is "1," plus kMaxTextLength spaces, two characters over the limit. Trimmed
    // it would name version 1, so this shows that the raw length is what is measured.
    const std::string longText = R"({"Update":{"Type":[{"RemindTimes":100,"RemindVersion":"1,)" +
                                 std::string(UpdateConfig::kMaxTextLength, ' ') + R"("}]}})";
    struct Case {
        const char* name;
        std::string text;
        bool readable;
        int rules;
        int firstRemindTimes;
    };
    // Whole numbers outside the int range are clamped rather than rejected: 18446744073709551615
    // becomes 2147483647, which still forces, and -99999999999 becomes -2147483648, which still
    // asks nothing. A fraction or a quoted number rejects the document.
    const std::vector<Case> cases = {
        {"a plain document", R"({"Update":{"Type":[{"RemindTimes":3,"Country":"","RemindVersion":"1"}],"NewAppID":"a"}})", true, 1, 3},
        {"unknown members are ignored", R"({"x":1,"Update":{"y":[1],"Type":[{"RemindTimes":3,"z":"?"}]}})", true, 1, 3},
        {"members left out", R"({"Update":{}})", true, 0, 0},
        {"a huge count is a forced update", R"({"Update":{"Type":[{"RemindTimes":18446744073709551615}]}})", true, 1, 2147483647},
        {"a huge negative count asks nothing", R"({"Update":{"Type":[{"RemindTimes":-99999999999}]}})", true, 1, -2147483648},
        {"not JSON", "<html>", false, 0, 0},
        {"not an object", "[1,2]", false, 0, 0},
        {"no Update", R"({"update":{}})", false, 0, 0},
        {"Update of the wrong type", R"({"Update":[]})", false, 0, 0},
        {"rules of the wrong type", R"({"Update":{"Type":{"RemindTimes":3}}})", false, 0, 0},
        {"a rule of the wrong type", R"({"Update":{"Type":[3]}})", false, 0, 0},
        {"a count as text", R"({"Update":{"Type":[{"RemindTimes":"3"}]}})", false, 0, 0},
        {"a count with a fraction", R"({"Update":{"Type":[{"RemindTimes":3.5}]}})", false, 0, 0},
        {"a country as a number", R"({"Update":{"Type":[{"Country":49}]}})", false, 0, 0},
        {"an app id as a list", R"({"Update":{"NewAppID":["a"]}})", false, 0, 0},
        {"too many rules", manyRules, false, 0, 0},
        {"a rule text too long", longText, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto config = UpdateConfig::TryParse(c.text);
        ASSERT_EQ(config.has_value(), c.readable) << c.name;
        if (!config) continue;
        EXPECT_EQ(static_cast<int>(config->Update.Type.size()), c.rules) << c.name;
        // Guards the index: "members left out" is readable but has no first rule.
        if (c.rules > 0) {
            EXPECT_EQ(config->Update.Type[0].RemindTimes, c.firstRemindTimes) << c.name;
        }
    }
}

// The prompt as a served configuration brings it: the game server is the test's own.
class UpdatePromptTest : public HomeTestBase {
protected:
    // Builds a document with one rule that matches this build in every country. The version list
    // starts with "0, " so that the build's code is found as a later part with a space before it,
    // not as the whole text.
    static std::string Config(int remindTimes, const std::string& appId = "com.example.next") {
        return R"({"Update":{"Type":[{"RemindTimes":)" + std::to_string(remindTimes) +
               R"(,"Country":"","RemindVersion":"0, )" + std::to_string(BRINDLE_VERSION_CODE) + R"("}],"NewAppID":")" +
               appId + R"("}})";
    }
    // Null when any other view is on top, so callers first make sure that the prompt came.
    static Brindle::UI::View::AppUpdateViewController* Prompt() {
        return dynamic_cast<Brindle::UI::View::AppUpdateViewController*>(
            Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }
    static std::int32_t RemindCount() { return User().Other().AppUpdateRemindCount(); }
    // A start that reaches the home screen; true when the prompt came over it.
    bool StartAndLook(bool first = false) {
        if (first) {
            Launch();
        } else {
            NextLaunch();
        }
        // The prompt comes in the frame the home screen does.
        while (!TopIs(ViewType::Home) && !TopIs(ViewType::AppUpdate) && Engine::Time::time() < 20) Frame();
        // The loop ends at the first sight of either screen, or at 20 seconds with neither. The
        // extra frames let the screens settle, so that false means the prompt stayed away and was
        // not merely late.
        Frames(30);
        return TopIs(ViewType::AppUpdate);
    }
    // An ASSERT can only be used in a function returning void, and a failure here leaves Press
    // alone; the calling test goes on.
    static void Press(Engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        object->GetComponent<Engine::Button>()->Press();
        Frames(30);
    }
    static void Back() {
        // The key is held for one frame and then released, so a later Back counts as a new press.
        Engine::Input::SetKey(Engine::Key::Escape, true);
        Frames(1);
        Engine::Input::SetKey(Engine::Key::Escape, false);
        Frames(30);
    }
};

TEST_F(UpdatePromptTest, NoRuleForThisVersionAsksNothingAndForgetsTheCount) {
    server.Answer(200, R"({"Update":{"Type":[{"RemindTimes":100,"RemindVersion":"999"}]}})");
    // Capturing begins before the launch because the check writes its lines during the start.
    Engine::LogCapture log;
    ASSERT_FALSE(StartAndLook(true));
    EXPECT_TRUE(log.Contains("AppUpdate: { Update type: None }")) << log.All();
    // A count left over from some earlier rule. The next start again finds no rule for this
    // version and must bring it back to 0; without this line the 0 below would prove nothing.
    User().Other().SetAppUpdateRemindCount(2);
    ASSERT_FALSE(StartAndLook());
    EXPECT_EQ(RemindCount(), 0);
}

// With a limit of 2 the stored count goes 0, 1, 2 over the first two starts. The third start finds
// 2 already shown and stays quiet without counting further.
TEST_F(UpdatePromptTest, ASuggestionComesAtMostItsRemindCountOncePerStart) {
    server.Answer(200, Config(2));
    Engine::LogCapture log;
    ASSERT_TRUE(StartAndLook(true));
    for (const char* line : {"AppUpdate: { Remind time: 2 }", "AppUpdate: { Region name: US }",
                             "AppUpdate: { Version code: 1 }", "AppUpdate: { Show remind: 0 }",
                             "AppUpdate: { Update type: SuggestUpdate }"}) {
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.All();
    }
    // The log above still says 0 shown, yet the stored count is already 1 before any button is
    // pressed: showing the prompt is what counts, not how the player answers.
    EXPECT_EQ(RemindCount(), 1);
    ASSERT_TRUE(Prompt()->LaterButton()->activeSelf());
    Press(Prompt()->LaterButton());
    // The prompt came first; then the first-time player is taken into play as ever.
    EXPECT_TRUE(TopIs(ViewType::Game));
    // Once per run.
    EXPECT_FALSE(Brindle::SystemManager::Strategy()->Update().CheckUpdate());

    ASSERT_TRUE(StartAndLook());
    EXPECT_EQ(RemindCount(), 2);
    // A suggestion can be left with the back key as well as with the later button; a forced update
    // can not.
    Back();
    EXPECT_TRUE(TopIs(ViewType::Home));

    EXPECT_FALSE(StartAndLook()) << "shown twice: no more";
    EXPECT_EQ(RemindCount(), 2);
    // The rule taken out: the count starts over.
    server.Answer(200, R"({"Update":{"Type":[]}})");
    EXPECT_FALSE(StartAndLook());
    EXPECT_EQ(RemindCount(), 0);
}

// A forced prompt returns at each start and stays on top through both the back key and the update
// button, so the player can reach the store again from it.
TEST_F(UpdatePromptTest, AForcedUpdateHasNoWayPastAndOpensTheStorePage) {
    server.Answer(200, Config(100, "com.example.next app&x"));
    // Declared outside the loop so that it gathers the addresses of both starts.
    std::vector<std::string> opened;
    Engine::Platform::SetOpenUrlHook([&](const std::string& url) { opened.push_back(url); });
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(StartAndLook(start == 0)) << "start " << start;
        auto* prompt = Prompt();
        EXPECT_TRUE(prompt->IsForce());
        EXPECT_FALSE(prompt->LaterButton()->activeSelf());
        Back();
        EXPECT_TRUE(TopIs(ViewType::AppUpdate));
        Press(prompt->UpdateButton());
        EXPECT_TRUE(TopIs(ViewType::AppUpdate));
    }
    // Forced prompts are not counted, even after two starts, so a later suggestion would begin
    // with its full number of reminders.
    EXPECT_EQ(RemindCount(), 0);
    // One press per start gives two equal addresses. The app id is percent-encoded: the space
    // becomes %20 and the ampersand %26, which would otherwise end the id parameter.
    EXPECT_EQ(opened, std::vector<std::string>(2, "https://play.google.com/store/apps/details?id=com.example.next%20app%26x"));
    Engine::Platform::SetOpenUrlHook(nullptr);
}

}  // namespace
}  // namespace HomeTest
