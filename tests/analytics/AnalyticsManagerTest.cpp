// The analytics manager on its own (no game running: language EN, install version -1): the
// names, keys and values it sends, the queue until the service is ready, and its errors.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CapturingAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Analytics.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Test/LogManager.h"

namespace {

using AnalyticsTesting::CapturingAnalytics;
using AnalyticsTesting::SentEvent;
using Brindle::Analytics::AnalyticsManager;
using Brindle::Test::LogManager;
namespace Ads = Brindle::Ads;

// Runs an AnalyticsManager against a provider that records instead of sending. A test creates its
// manager and calls Initialize, which leaves a readiness callback in `captured->checks`.
// `captured->Answer(status)` then runs that callback, and with status 0 the events, queued or new,
// arrive in `captured->sent`. The fixture and the installed provider share the same Captured
// object, so a test can inspect it without reaching into the provider. Debug lines are read back
// through LogManager, whose message list is static and therefore shared between tests.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToCurrentThread();
        // The provider has to be in place before a test calls Initialize, because that call asks
        // for the readiness check that Answer later completes.
        captured = CapturingAnalytics::Install();
        // The message list is static and outlives a test, so lines left by an earlier one would
        // break the exact comparison of debug lines.
        LogManager::Clear();
    }
    // The managers are locals of the test bodies, so they are already destroyed when the provider
    // is taken out here.
    void TearDown() override { Engine::Analytics::Reset(); }

    std::shared_ptr<AnalyticsTesting::Captured> captured;
};

TEST_F(AnalyticsManagerTest, EventsCarryTheirExactNamesKeysAndValues) {
    struct Case {
        const char* name;
        // Wrapping the call in a function lets one loop drive methods with different signatures.
        // The lambdas capture nothing and get the manager as their argument.
        std::function<void(AnalyticsManager&)> log;
        SentEvent expected;
    };
    // Level and question indexes go in counted from zero and are sent counted from one: (4, 2)
    // becomes "5-3". The group key depends on the level and on the event. For full ads, index 94
    // is sent as 95 in group1 and index 95 as 96 in group2, while a passed level sent as 100 is
    // still in group1. The "V-1" keys and values come from the install version of -1.
    const Case cases[] = {
        {"group boundary below", [](auto& a) { a.LogFullAdsByLevel(94); }, {"FullAdsByLevel", {{"group1", "95"}}}},
        {"group boundary at", [](auto& a) { a.LogFullAdsByLevel(95); }, {"FullAdsByLevel", {{"group2", "96"}}}},
        {"video by level", [](auto& a) { a.LogVideoAdsByLevel(0); }, {"VideoAdsByLevel", {{"group1", "1"}}}},
        {"rewarded interstitial", [](auto& a) { a.LogRewardedFullAdsByLevel(190); },
         {"RewardedFullAdsByLevel", {{"group3", "191"}}}},
        {"no parameters", [](auto& a) { a.LogFullAdsShow(); }, {"FullAdsShow", {}}},
        {"inter source", [](auto& a) { a.LogFullAds(Ads::InterRequestSource::AppPause); }, {"FullAds", {{"Type", "Return"}}}},
        {"inter source by version", [](auto& a) { a.LogFullAdsWithVersion(Ads::InterRequestSource::Win); },
         {"FullAds_version", {{"V-1", "Complete"}}}},
        {"ready", [](auto& a) { a.LogFullAdsIsReady(true); }, {"FullAdsIsReady", {{"state", "yes"}}}},
        {"ready after first show", [](auto& a) { a.LogFullAdsIsReadyAfterFirstShow(false); },
         {"FullAdsIsReadyAfterFirstShow", {{"state", "no"}}}},
        {"reward source", [](auto& a) { a.LogVideoAds(Ads::RewardRequestSource::Category2WinSkipLevel); },
         {"VideoAds", {{"Type", "Category2WinSkip"}}}},
        {"reward source by version", [](auto& a) { a.LogVideoAdsWithVersion(Ads::RewardRequestSource::FreeDiamonds); },
         {"VideoAds_version", {{"V-1", "Dialog"}}}},
        {"open ad", [](auto& a) { a.LogOpenAdsWithVersion(); }, {"OpenAds_version", {{"Type", "V-1"}}}},
        {"native ad", [](auto& a) { a.LogNativeAds(Ads::NativeRequestSource::Win); }, {"NativeAds", {{"Type", "Chapter"}}}},
        // The "version" event of native ads carries the source under "Type", like the plain one.
        {"native ad version", [](auto& a) { a.LogNativeAdsWithVersion(Ads::NativeRequestSource::Recovery); },
         {"NativeAds_version", {{"Type", "Resurrect"}}}},
        {"network off", [](auto& a) { a.LogNetworkConnect(false); }, {"NetworkConnect", {{"state", "off"}}}},
        {"network usable", [](auto& a) { a.LogNetworkUseable(true); }, {"NetworkUseable", {{"state", "on"}}}},
        {"question passed", [](auto& a) { a.LogLevelPass(100, 0); }, {"LevelPassed_EN_question", {{"group2", "101-1"}}}},
        {"question passed by version", [](auto& a) { a.LogLevelPassWithVersion(4, 2); },
         {"LevelPassed_EN_question_version", {{"V-1", "5-3"}}}},
        {"level passed", [](auto& a) { a.LogLevelPassedLevel(99); }, {"LevelPassed_EN_level", {{"group1", "100"}}}},
        {"skip", [](auto& a) { a.LogSkipLevel(0, 2); }, {"SkipLevel_EN", {{"group1", "1-3"}}}},
        {"add-time item", [](auto& a) { a.LogLevelUseProps1(7); }, {"LevelUseProps1_EN_version", {{"V-1", "8"}}}},
        {"hint item", [](auto& a) { a.LogLevelUseProps2(0); }, {"LevelUseProps2_EN_version", {{"V-1", "1"}}}},
        {"recovery by video", [](auto& a) { a.LogLevelResurrectWay(3, false); },
         {"LevelResurrectWay_version", {{"V-1_video", "4"}}}},
        {"symbol player", [](auto& a) { a.LogTestSymbolPlayer("Both"); }, {"TestSymbolPlayer", {{"Type", "Both"}}}},
        {"symbol level", [](auto& a) { a.LogTestSymbolLevelPassed("Level", 4); }, {"TestSymbolLevelPassed", {{"Level", "5"}}}},
        {"symbol video: two parameters", [](auto& a) { a.LogTestSymbolVideoAds("Symbol", Ads::RewardRequestSource::SkipLevel); },
         {"TestSymbolVideoAds", {{"Symbol", "Skip"}, {"Type", "Symbol"}}}},
        {"category full ads: two parameters",
         [](auto& a) { a.LogTestQuestionCategoryFullAds("Category2Win", Ads::InterRequestSource::Failed); },
         {"TestQuestionCategoryFullAds", {{"Category2Win", "Failure"}, {"Type", "Category2Win"}}}},
        {"a missing value sends no parameters", [](auto& a) { a.Log("Custom", "key", std::nullopt); }, {"Custom", {}}},
    };
    AnalyticsManager analytics;
    analytics.Initialize();
    // Answering before the loop makes the manager ready, so an event goes straight to `sent` and
    // the queue plays no part in these cases.
    captured->Answer(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One manager serves the whole table, so the previous event is removed to make index 0
        // belong to this case.
        captured->sent.clear();
        c.log(analytics);
        // An ASSERT, because the next line reads element 0, which must not happen on an empty
        // vector. It also checks that one call sends one event, including those with two
        // parameters.
        ASSERT_EQ(captured->sent.size(), 1u);
        EXPECT_EQ(captured->sent[0], c.expected);
    }
}

TEST_F(AnalyticsManagerTest, EventsWaitForTheServiceAndFlowInOrder) {
    Engine::LogCapture log;
    AnalyticsManager analytics;
    // Initialize has asked for readiness but nobody has answered, so the three events that follow
    // have to stay in the manager.
    analytics.Initialize();
    analytics.LogNetworkConnect(true);
    analytics.LogFullAdsShow();
    analytics.LogLevelPass(0, 0);
    EXPECT_TRUE(captured->sent.empty());
    EXPECT_EQ(analytics.QueuedCount(), 3u);

    captured->Answer(0);
    EXPECT_TRUE(analytics.IsAvailable());
    EXPECT_TRUE(log.Contains("Available")) << log.All();
    // Logged after the answer, this event must come last. That shows the queue was emptied during
    // Answer, before new events could pass it.
    analytics.LogOpenAds();
    std::vector<std::string> names;
    for (const auto& e : captured->sent) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"NetworkConnect", "FullAdsShow", "LevelPassed_EN_question", "OpenAds"}));
    EXPECT_EQ(analytics.QueuedCount(), 0u);

    // Each sent event is one line of the debug log.
    std::vector<std::string> lines;
    for (const auto& [time, message] : LogManager::GetMessageList()) {
        // `rfind(prefix, 0) == 0` means "starts with". The filter is needed because the list can
        // also hold messages other than analytics lines.
        if (message.rfind(AnalyticsManager::kDebugLogPrefix, 0) == 0) lines.push_back(message);
    }
    // The events queued earlier have their lines too, in sending order. An event without
    // parameters ends after its name, with no braces.
    EXPECT_EQ(lines, (std::vector<std::string>{"Analytics: NetworkConnect: { state: on }", "Analytics: FullAdsShow",
                                               "Analytics: LevelPassed_EN_question: { group1: 1-1 }", "Analytics: OpenAds"}));
    // The parameters are given as Type, Both but printed as Both, Type: the line follows key
    // order, not the order of the initializer.
    EXPECT_EQ(AnalyticsManager::DebugLine("TestSymbolVideoAds", AnalyticsManager::Parameters{{"Type", "Both"}, {"Both", "Skip"}}),
              "Analytics: TestSymbolVideoAds: { Both: Skip, Type: Both }");
}

TEST_F(AnalyticsManagerTest, AnUnavailableServiceKeepsEverythingQueued) {
    Engine::LogCapture log;
    AnalyticsManager analytics;
    analytics.Initialize();
    analytics.LogOpenAds();
    // A status other than 0 means not ready. Status 3 is reported by the name "Status3", and the
    // manager keeps queueing instead of dropping.
    captured->Answer(3);
    analytics.LogVideoAdsShow();
    EXPECT_FALSE(analytics.IsAvailable());
    EXPECT_TRUE(captured->sent.empty());
    // One event from before the answer and one from after it.
    EXPECT_EQ(analytics.QueuedCount(), 2u);
    EXPECT_EQ(log.Count("not available: Status3"), 1) << log.All();
}

TEST_F(AnalyticsManagerTest, MisuseIsLoggedAndChangesNothing) {
    Engine::LogCapture log;
    {
        AnalyticsManager analytics;
        // Logging before Initialize is an error that names the event. It differs from waiting for
        // the service, where the event would be queued.
        analytics.LogLevelPassedLevel(0);
        EXPECT_TRUE(log.Contains("uninitialized.")) << log.All();
        EXPECT_TRUE(log.Contains("EventName: LevelPassed_EN_level")) << log.All();
        EXPECT_EQ(analytics.QueuedCount(), 0u) << "dropped, not queued";

        analytics.Initialize();
        // The second call must not ask for readiness again, or one Answer would run two callbacks
        // on the same manager.
        analytics.Initialize();
        EXPECT_TRUE(log.Contains("initialized twice")) << log.All();
        EXPECT_EQ(captured->checks.size(), 1u) << "one readiness check";
        // Answer also empties `checks`, so the Answer at the end of the test reaches only the
        // callback of the second manager.
        captured->Answer(0);
        EXPECT_TRUE(captured->sent.empty()) << "the event logged before Initialize is gone";
    }
    {
        AnalyticsManager gone;
        gone.Initialize();
        // The manager is destroyed at the end of this block with an event still queued and its
        // callback still held in `captured->checks`.
        gone.LogOpenAds();
    }
    // The answer comes after the manager has gone: nothing is touched, nothing is sent.
    captured->Answer(0);
    EXPECT_TRUE(captured->sent.empty());
}

}  // namespace
