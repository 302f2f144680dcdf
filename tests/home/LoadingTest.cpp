// The loading flow: when the home screen comes, and what each answer of the game server
// does to the update configuration.
#include <algorithm>

#include "HomeFixture.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/UI/Loading/LoadingViewController.h"

namespace HomeTest {
namespace {

using Mode = LoopbackServer::Mode;

std::string CachedConfig() { return Brindle::SystemManager::Storage()->Application().Version().UpdateConfigCache(); }

std::string ConfigInForce() {
    const auto& config = Brindle::SystemManager::Strategy()->Update().UpdateConfig();
    return config ? config->Update.NewAppID : std::string("(none)");
}

struct TimingCase {
    const char* name;
    bool laterLaunch;
    Mode mode;
    double earliest;  // seconds of game time after start-up
    double latest;
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class LoadingTimes : public HomeTestBase, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(LoadingTimes, HomeFollowsTheLastOfTheFourWaits) {
    const TimingCase& c = GetParam();
    if (c.laterLaunch) {
        Launch();
        ASSERT_TRUE(RunUntilView(ViewType::Home));
        server.SetMode(c.mode);
        NextLaunch();
    } else {
        server.SetMode(c.mode);
        Launch();
    }
    ASSERT_TRUE(TopIs(ViewType::Loading));
    auto at = RunUntilView(ViewType::Home);
    ASSERT_TRUE(at) << c.name;
    EXPECT_GE(*at, c.earliest - 1e-6) << c.name;
    EXPECT_LE(*at, c.latest) << c.name;
    // The music starts with the home screen.
    EXPECT_TRUE(Audio().MusicChannel().IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Launches, LoadingTimes,
    ::testing::Values(
        // 0.5 s before the logo moves, 0.5 s of motion, 0.25 s to fill the bar.
        TimingCase{"first launch", false, Mode::Answer, 1.25, 1.4},
        // The app-open ad gets 4 s from 0.5 s on.
        TimingCase{"later launch without an app-open ad", true, Mode::Answer, 4.75, 4.9},
        // A silent server answers through the downloader's own 4 s time-out.
        TimingCase{"first launch, server silent", false, Mode::Hang, 4.25, 4.4},
        TimingCase{"later launch, server silent", true, Mode::Hang, 4.75, 4.9}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (auto& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

struct DownloadCase {
    const char* name;
    Mode mode;
    int status;
    const char* body;
    const char* logged;
    const char* expectedInForce;  // NewAppID of the configuration in force afterwards
};

void PrintTo(const DownloadCase& c, std::ostream* os) { *os << c.name; }

class DownloadOutcomes : public HomeTestBase, public ::testing::WithParamInterface<DownloadCase> {};

// A first launch caches configuration A; the second launch meets the case's server.
TEST_P(DownloadOutcomes, OnlyAReadableAnswerReplacesTheCachedConfiguration) {
    const DownloadCase& c = GetParam();
    Launch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    ASSERT_EQ(CachedConfig(), kConfigA);
    ASSERT_EQ(ConfigInForce(), "app.a");

    if (c.mode == Mode::Answer) {
        server.Answer(c.status, c.body);
    } else {
        server.SetMode(c.mode);
    }
    Engine::LogCapture log;
    NextLaunch();
    auto at = RunUntilView(ViewType::Home);
    ASSERT_TRUE(at) << c.name;
    EXPECT_LE(*at, 4.9) << c.name;
    auto paths = server.Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/WordServer/quillet.json"), 2);
    EXPECT_TRUE(log.Contains(c.logged)) << c.name << "\n" << log.All();
    EXPECT_EQ(ConfigInForce(), c.expectedInForce) << c.name;
    EXPECT_EQ(CachedConfig(), std::string(c.expectedInForce) == "app.b" ? kConfigB : kConfigA) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DownloadOutcomes,
    ::testing::Values(DownloadCase{"success", Mode::Answer, 200, kConfigB, "AppUpdate: Request success.", "app.b"},
                      DownloadCase{"not found", Mode::Answer, 404, "nope", "AppUpdate: HTTP 404", "app.a"},
                      DownloadCase{"server error", Mode::Answer, 500, "oops", "AppUpdate: HTTP 500", "app.a"},
                      DownloadCase{"never answers", Mode::Hang, 0, "", "AppUpdate: Timeout.", "app.a"},
                      DownloadCase{"not HTTP", Mode::Garbage, 0, "", "AppUpdate: ", "app.a"},
                      DownloadCase{"unreadable document", Mode::Answer, 200, "<html>{not json", "not readable",
                                   "app.a"},
                      DownloadCase{"document of the wrong shape", Mode::Answer, 200, R"({"Update":{"Type":7}})",
                                   "not readable", "app.a"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (auto& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(HomeTestBase, AnAppOpenAdThatLoadsEarlyEndsTheWaitAtOnce) {
    Launch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    NextLaunch();
    while (Engine::Time::time() < 2.0) Frame();
    auto* loading = dynamic_cast<Brindle::UI::View::LoadingViewController*>(
        Brindle::SystemManager::UI()->View().CurrentViewElementController());
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->IsOpenAdLoaded());
    EXPECT_GT(loading->ProgressBar()->Progress(), 0.3f);
    EXPECT_LT(loading->ProgressBar()->Progress(), 0.4f);
    loading->OpenAdLoadedHandler();
    auto at = RunUntilView(ViewType::Home);
    ASSERT_TRUE(at);
    EXPECT_LE(*at, 2.4);
}

// The time-outs count the network clock (real seconds), never the frames: however fast the
// frames run, as they do headless, a slow server gets its 4 s and the probe its 30 s.
TEST_F(HomeTestBase, NetworkTimeOutsCountRealSecondsNotFrames) {
    auto network = std::make_shared<double>(0);
    Engine::NetworkClock::SetSource([network] { return *network; });
    server.SetMode(Mode::Hang);
    Engine::LogCapture log;
    Launch();
    // A minute of frames, while no real time passes.
    while (Engine::Time::time() < 60) Frames(10);
    EXPECT_TRUE(TopIs(ViewType::Loading));
    EXPECT_FALSE(log.Contains("AppUpdate: Timeout.")) << log.All();

    *network = Brindle::Strategy::Update::ConfigDownloader::timeOutLimit + 0.01;
    ASSERT_TRUE(RunUntilView(ViewType::Home, 70));
    EXPECT_TRUE(log.Contains("AppUpdate: Timeout."));
    EXPECT_FALSE(log.Contains("ConnectionCheck: Timeout."));
    *network = 31;
    Frames(2);
    EXPECT_TRUE(log.Contains("ConnectionCheck: Timeout."));
}

TEST_F(HomeTestBase, WithNothingEverReceivedThereIsNoConfiguration) {
    server.SetMode(Mode::Hang);
    Launch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    EXPECT_EQ(CachedConfig(), "");
    EXPECT_EQ(ConfigInForce(), "(none)");
}

TEST_F(HomeTestBase, TheProbeReportsWithoutHoldingUpTheHomeScreen) {
    server.SetMode(Mode::Hang);
    Engine::LogCapture log;
    Launch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    EXPECT_TRUE(log.Contains("ConnectionCheck: Start."));
    EXPECT_FALSE(log.Contains("ConnectionCheck: Timeout."));
    // The probe gives up 30 s after it started, long after the home screen came.
    while (Engine::Time::realtimeSinceStartup() < 31) Frames(30);
    EXPECT_TRUE(log.Contains("ConnectionCheck: Timeout."));
    EXPECT_TRUE(log.Contains("Network usable: no"));
}

// The default: no game server. The first launch caches configuration A from the test's
// server; the next one has none configured and neither asks anyone nor waits.
TEST_F(HomeTestBase, WithoutAGameServerNothingIsFetchedAndTheCacheStillApplies) {
    Launch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    ASSERT_EQ(CachedConfig(), kConfigA);
    const auto asked = server.Paths().size();

    Engine::Settings::SetString("gameServer", "");
    Engine::Settings::SetString("connectivityProbe", "");
    Engine::LogCapture log;
    NextLaunch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    // Once more, so the probe would have had its time.
    Frames(60);
    EXPECT_EQ(server.Paths().size(), asked);
    EXPECT_EQ(log.Count("No game server configured"), 1) << log.All();
    EXPECT_FALSE(log.Contains("AppUpdate: Request")) << log.All();
    EXPECT_FALSE(log.Contains("AppUpdate: Timeout")) << log.All();
    EXPECT_FALSE(log.Contains("ConnectionCheck")) << log.All();
    EXPECT_EQ(ConfigInForce(), "app.a");
}

}  // namespace
}  // namespace HomeTest
