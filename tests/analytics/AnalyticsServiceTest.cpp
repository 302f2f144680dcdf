// The desktop analytics service: the local event file, the readiness answer, and the
// collector queue against a loopback server (ok, error status, no answer, no consent, the
// bound of the queue on disk and its survival of a restart).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/net/Http.h"
#include "engine/platform/Analytics.h"
#include "tests/services/TempDir.h"

namespace {

using Engine::AnalyticsParameters;
using Engine::DesktopAnalytics;
using Engine::DesktopAnalyticsOptions;
using TestSupport::LoopbackServer;

// A file that does not exist gives an empty list, just as an empty file does, so checks on an
// emptied unsent file need not care which of the two the service leaves behind. Blank lines are
// skipped, and a last line without a line break still counts.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Parsing is strict: a line that is no JSON, or has no "event" text, throws and fails the test
// instead of being passed over.
std::vector<std::string> EventNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const auto& l : lines) names.push_back(nlohmann::json::parse(l).at("event").get<std::string>());
    return names;
}

// The event names of the posted bodies, in order.
std::vector<std::string> Posted(const std::vector<std::string>& bodies) {
    std::vector<std::string> names;
    for (const auto& b : bodies) {
        // The batches are flattened into one list, so the borders between posts are lost here. A
        // test that cares how events were split counts the bodies separately.
        const auto body = nlohmann::json::parse(b);
        for (const auto& e : body.at("events")) names.push_back(e.at("event").get<std::string>());
    }
    return names;
}

// Each test gets its own folder, a fixed wall clock and a stepped game clock, builds a provider
// from Options() and drives it with frames. The provider can be replaced within a test to play a
// second run on the same folder, which is how the restart tests work.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The requests go to a loopback server, so a proxy set in the environment must not catch
        // them. Both spellings are set because HTTP clients differ in which one they read.
        setenv("no_proxy", "*", 1);
        setenv("NO_PROXY", "*", 1);
    }
    void SetUp() override {
        Engine::MainThread::BindToCurrentThread();
        // With a fixed step the game's clock moves by frames and not by real time, so a test can
        // count frames to stay inside a retry pause.
        Engine::Time::Reset(Engine::ClockMode::FixedStep);
        // 2026-12-23T08:00:00Z
        Engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(1798012800)), true);
    }
    void TearDown() override {
        // The order matters: the provider goes first so that it starts nothing more, then running
        // requests are waited out, and only then is the main-thread queue emptied. Otherwise a
        // late callback could run in the middle of the next test.
        provider.reset();
        while (Engine::Http::Active() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Engine::MainThread::Drain();
        Engine::WallClock::UseSystemClock();
    }

    DesktopAnalyticsOptions Options(const std::string& endpoint = "") const {
        DesktopAnalyticsOptions o;
        o.dataDir = dir.Path();
        o.endpoint = endpoint;
        // Short, because the case of the collector that never answers has to sit through this
        // time-out in real time, twice, within the limits of FramesUntil.
        o.postTimeoutSeconds = 0.3;
        o.mayPost = [] { return true; };
        return o;
    }

    // Frames until `done` holds; a little real time passes between frames for the network.
    static bool FramesUntil(const std::function<bool()>& done, double realSeconds = 15) {
        // The limit is on the steady clock, since the wall clock is pinned by SetUp and the game's
        // clock runs by frames.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < until) {
            // The frame comes before the check, so at least one frame runs even when the condition
            // already holds.
            Engine::Application::Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Declared before the provider and so destroyed after it: the folder outlives the service that
    // writes into it.
    ServicesTest::TempDir dir;
    std::unique_ptr<DesktopAnalytics> provider;
};

TEST_F(AnalyticsServiceTest, EveryEventIsOneJsonLineOfTheLocalFile) {
    provider = std::make_unique<DesktopAnalytics>(Options());
    provider->LogEvent("NetworkConnect", {{"state", "on"}});
    provider->LogEvent("FullAdsShow");
    provider->LogEvent("TestSymbolVideoAds", {{"Type", "Both"}, {"Both", "Skip"}});
    // A quote, a line break in a key, a two-byte UTF-8 letter, a backslash and a control
    // character. Written unescaped, the line break alone would split the event over two lines and
    // spoil the count of four below.
    provider->LogEvent("Odd \"name\"", {{"key\n", "caf\xC3\xA9 \\ \x01"}});
    provider->Flush();

    const auto lines = Lines(Engine::Analytics::FilePath(dir.Path()));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"time":"2026-12-23T08:00:00.000Z","event":"NetworkConnect","params":{"state":"on"}})");
    EXPECT_EQ(lines[1], R"({"time":"2026-12-23T08:00:00.000Z","event":"FullAdsShow","params":{}})");
    // Parameters keep the order they were given in.
    EXPECT_EQ(lines[2],
              R"({"time":"2026-12-23T08:00:00.000Z","event":"TestSymbolVideoAds","params":{"Type":"Both","Both":"Skip"}})");
    // Compared after parsing, so the test fixes the text that comes back and not which of JSON's
    // escape forms is used.
    auto odd = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(odd["event"], "Odd \"name\"");
    EXPECT_EQ(odd["params"]["key\n"], "caf\xC3\xA9 \\ \x01");
    // Without a collector nothing else is written.
    EXPECT_FALSE(std::filesystem::exists(Engine::Analytics::UnsentPath(dir.Path())));

    // A second run appends.
    provider = std::make_unique<DesktopAnalytics>(Options());
    provider->LogEvent("OpenAds");
    provider->Flush();
    EXPECT_EQ(EventNames(Lines(Engine::Analytics::FilePath(dir.Path()))).back(), "OpenAds");
}

TEST_F(AnalyticsServiceTest, TheReadinessCheckAnswersOnALaterFrame) {
    struct Case {
        const char* name;
        bool writable;
        int status;
        const char* statusName;
    } cases[] = {
        {"data directory writable", true, 0, "Available"},
        {"no data directory", false, DesktopAnalytics::kStatusLogUnwritable, "LogUnwritable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        auto o = Options();
        if (!c.writable) o.dataDir = dir.File("missing/folder");
        provider = std::make_unique<DesktopAnalytics>(o);
        provider->Flush();  // the service has started up
        int answers = 0;
        // Starts at a value that is not 0, so that an answer of "Available" can be told from no
        // answer at all.
        int status = -1;
        std::string statusName;
        // Asked in the update step of a frame, as the game does at start-up.
        auto ask = Engine::Application::AddFrameHook(Engine::FramePhase::Update, [&] {
            provider->CheckDependencies([&](int s, const std::string& n) {
                ++answers;
                status = s;
                statusName = n;
            });
        });
        Engine::Application::Frame();
        // The hook would ask again in every further frame; removing it after one frame leaves a
        // single question, which the counts below depend on.
        Engine::Application::RemoveFrameHook(ask);
        EXPECT_EQ(answers, 0) << "not in the frame it was asked in";
        Engine::Application::Frame();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(statusName, c.statusName);
        Engine::Application::Frame();
        EXPECT_EQ(answers, 1) << "answered once";
        // Works in both directions: the warning must be there when the folder cannot be written
        // and must be absent when it can.
        EXPECT_EQ(log.Contains("Analytics: cannot write"), !c.writable) << log.All();
        // Ends this run before the next case builds its provider; a plain assignment would
        // construct the new one while the old one still lives.
        provider.reset();
    }
}

TEST_F(AnalyticsServiceTest, ABatchLeavesTheQueueOnlyWhenTheCollectorTookIt) {
    struct Case {
        const char* name;
        const char* path;
        bool consent;
        bool taken;
        const char* failure;  // part of the log line of a failed post
    } cases[] = {
        {"collector answers 200", "/ok", true, true, ""},
        {"collector answers 500", "/error", true, false, "HTTP 500"},
        {"collector never answers", "/hang", true, false, "Timeout"},
        {"no consent", "/ok", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        Engine::LogCapture log;
        // The cases share one folder, as SetUp runs once for the whole test. Events left unsent by
        // a failing case would otherwise be loaded by the next one. Removing a file that is not
        // there is no error.
        std::filesystem::remove(Engine::Analytics::FilePath(dir.Path()));
        std::filesystem::remove(Engine::Analytics::UnsentPath(dir.Path()));
        auto o = Options(server.Url(c.path));
        // Three events with a batch size of two need two posts: First and Second, then Third.
        o.batchSize = 2;
        o.mayPost = [consent = c.consent] { return consent; };
        provider = std::make_unique<DesktopAnalytics>(o);
        for (const char* name : {"First", "Second", "Third"}) provider->LogEvent(name, {{"k", name}});
        provider->Flush();
        // No frame has run since the events were logged, so all three are still queued, even in
        // the case where the collector will take them.
        ASSERT_EQ(provider->UnsentCount(), 3u);
        EXPECT_EQ(EventNames(Lines(Engine::Analytics::UnsentPath(dir.Path()))),
                  (std::vector<std::string>{"First", "Second", "Third"}));

        if (c.taken) {
            // An empty queue alone is not enough; the last post must be over too before the file
            // and the server are looked at.
            ASSERT_TRUE(FramesUntil([&] { return provider->UnsentCount() == 0 && !provider->IsPosting(); }));
            provider->Flush();
            EXPECT_TRUE(Lines(Engine::Analytics::UnsentPath(dir.Path())).empty());
            // Two batches, in order, each {"events":[...]}.
            auto bodies = server.Bodies();
            ASSERT_EQ(bodies.size(), 2u);
            EXPECT_EQ(Posted(bodies), (std::vector<std::string>{"First", "Second", "Third"}));
            EXPECT_EQ(provider->Failures(), 0);
        } else if (!c.consent) {
            // Frames alone give the service its chances to post; with consent refused, none of
            // them may lead to a request.
            for (int i = 0; i < 300; ++i) Engine::Application::Frame();
            EXPECT_EQ(server.Requests(), 0);
            EXPECT_EQ(provider->UnsentCount(), 3u);
        } else {
            // Waits for the end of the first attempt. For the silent collector that end is the 0.3
            // s time-out.
            ASSERT_TRUE(FramesUntil([&] { return provider->Failures() == 1 && !provider->IsPosting(); }));
            EXPECT_TRUE(log.Contains(c.failure)) << log.All();
            EXPECT_TRUE(log.Contains("next try in 2 s")) << log.All();
            // No new try before the pause is over (on the game's clock)...
            for (int i = 0; i < 110; ++i) {
                // The first pause is 2 s of game time, so 110 frames stay inside it as long as a
                // step is shorter than about 18 ms. A longer fixed step would need a smaller count
                // here.
                Engine::Application::Frame();
                ASSERT_FALSE(provider->IsPosting()) << "frame " << i;
            }
            // ...then one, and after a second failure the pause doubles.
            ASSERT_TRUE(FramesUntil([&] { return provider->Failures() == 2 && !provider->IsPosting(); }));
            EXPECT_TRUE(log.Contains("next try in 4 s")) << log.All();
            // Two failed posts have removed nothing: the batch of two is still counted along with
            // the third event.
            EXPECT_EQ(provider->UnsentCount(), 3u);
        }
        provider->Flush();
        // Whatever the collector did, the local file has every event.
        EXPECT_EQ(Lines(Engine::Analytics::FilePath(dir.Path())).size(), 3u);
        if (!c.taken) {
            EXPECT_EQ(Lines(Engine::Analytics::UnsentPath(dir.Path())).size(), 3u);
        }
        // The server and the log capture belong to this pass of the loop, so the provider that
        // uses them has to go first.
        provider.reset();
    }
}

TEST_F(AnalyticsServiceTest, TheQueueOnDiskIsBoundedAndSurvivesARestart) {
    LoopbackServer server;
    Engine::LogCapture log;
    auto o = Options(server.Url("/ok"));
    // Five events against a bound of three: E0 and E1 are dropped, E2 to E4 stay.
    o.maxUnsent = 3;
    // Without consent no post can shorten the queue, so only the bound explains what is missing
    // from the file.
    o.mayPost = [] { return false; };
    provider = std::make_unique<DesktopAnalytics>(o);
    for (const char* name : {"E0", "E1", "E2", "E3", "E4"}) provider->LogEvent(name);
    provider->Flush();
    EXPECT_EQ(EventNames(Lines(Engine::Analytics::UnsentPath(dir.Path()))),
              (std::vector<std::string>{"E2", "E3", "E4"}));
    EXPECT_TRUE(log.Contains("the oldest")) << log.All();
    EXPECT_TRUE(log.Contains("were dropped")) << log.All();
    // The first run must be over before the test appends to its file, as it would be in a real
    // restart.
    provider.reset();

    // A line cut short (as by a crash in the middle of a write) is left out at the next start.
    std::ofstream(Engine::Analytics::UnsentPath(dir.Path()), std::ios::app) << R"({"time":"2026-12-23T08)";
    o.mayPost = [] { return true; };
    provider = std::make_unique<DesktopAnalytics>(o);
    provider->Flush();
    // The three whole lines of the first run are loaded; the fragment is not counted.
    EXPECT_EQ(provider->UnsentCount(), 3u);
    EXPECT_TRUE(log.Contains("unreadable lines")) << log.All();
    ASSERT_TRUE(FramesUntil([&] { return provider->UnsentCount() == 0 && !provider->IsPosting(); }));
    // The batch size is left at its default, which has to be at least three for the whole queue to
    // fit in one post.
    ASSERT_EQ(server.Bodies().size(), 1u);
    EXPECT_EQ(Posted(server.Bodies()), (std::vector<std::string>{"E2", "E3", "E4"}));
}

// What an earlier run left in the unsent file is posted again only when it is an event.
TEST(UnsentLines, OnlyEventObjectsAreReadAndInTheirOneForm) {
    const std::string good = R"({"time":"2026-12-23T08:00:00.000Z","event":"E","params":{"k":"v"}})";
    struct Case {
        const char* name;
        std::string line;
        // The exact line expected back, or nothing when the line is refused. An accepted line is
        // rewritten as time, event, params, with other members left out.
        std::optional<std::string> read;
    };
    // The refused lines each break one rule: whole JSON, an object, a time, a non-empty text as
    // event name, an object of texts as parameters, and a limited length. The overlong line has a
    // name as long as the limit itself, so the JSON around it takes it over the limit whatever the
    // constant is.
    const Case cases[] = {
        {"an event", good, good},
        {"members in another order, one more", R"({"params":{},"extra":[1],"event":"E","time":"t"})",
         R"({"time":"t","event":"E","params":{}})"},
        {"cut short", R"({"time":"2026-12-23T08)", std::nullopt},
        {"an array", "[1,2]", std::nullopt},
        {"a number", "42", std::nullopt},
        {"a text", R"("E")", std::nullopt},
        {"null", "null", std::nullopt},
        {"an empty object", "{}", std::nullopt},
        {"no time", R"({"event":"E","params":{}})", std::nullopt},
        {"an event name that is no text", R"({"time":"t","event":5,"params":{}})", std::nullopt},
        {"an empty event name", R"({"time":"t","event":"","params":{}})", std::nullopt},
        {"parameters that are no object", R"({"time":"t","event":"E","params":[]})", std::nullopt},
        {"a parameter that is no text", R"({"time":"t","event":"E","params":{"k":1}})", std::nullopt},
        {"too long", R"({"time":"t","event":")" + std::string(DesktopAnalytics::kMaxUnsentLine, 'x') + R"(","params":{}})",
         std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopAnalytics::ReadUnsentLine(c.line), c.read) << c.name;
}

TEST_F(AnalyticsServiceTest, LinesOfTheUnsentFileThatAreNoEventsAreNotPosted) {
    LoopbackServer server;
    Engine::LogCapture log;
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the provider reads it. Four of the six lines are no events: the array, the number,
    // the bare text, and the object that has a name but no time.
    std::ofstream(Engine::Analytics::UnsentPath(dir.Path()))
        << R"({"time":"2026-12-23T08:00:00.000Z","event":"E0","params":{}})" << "\n[1,2]\n42\n\"E\"\n{\"event\":\"X\"}\n"
        << R"({"time":"2026-12-23T08:00:01.000Z","event":"E1","params":{"k":"v"}})" << "\n";
    provider = std::make_unique<DesktopAnalytics>(Options(server.Url("/ok")));
    provider->Flush();
    // E0 and E1 remain, although the bad lines stand between them.
    EXPECT_EQ(provider->UnsentCount(), 2u);
    EXPECT_TRUE(log.Contains("4 unreadable lines")) << log.All();
    ASSERT_TRUE(FramesUntil([&] { return provider->UnsentCount() == 0 && !provider->IsPosting(); }));
    EXPECT_EQ(Posted(server.Bodies()), (std::vector<std::string>{"E0", "E1"}));
}

// An event file that cannot be written costs the collector nothing, and the other way round.
TEST_F(AnalyticsServiceTest, OneSinkFailingDoesNotStopTheOther) {
    LoopbackServer server;
    Engine::LogCapture log;
    // The event file's name taken by a folder.
    std::filesystem::create_directories(Engine::Analytics::FilePath(dir.Path()));
    provider = std::make_unique<DesktopAnalytics>(Options(server.Url("/ok")));
    int status = -1;
    provider->CheckDependencies([&](int s, const std::string&) { status = s; });
    ASSERT_TRUE(FramesUntil([&] { return status != -1; }));
    // One working sink is enough for this answer: the event file is blocked, yet the collector can
    // still be served.
    EXPECT_EQ(status, Engine::Analytics::kStatusAvailable);
    EXPECT_TRUE(log.Contains("Analytics: cannot write")) << log.All();
    provider->LogEvent("E0");
    provider->Flush();
    // The event reaches the collector through the queue although its line in the local file could
    // not be written.
    ASSERT_TRUE(FramesUntil([&] { return provider->UnsentCount() == 0 && !provider->IsPosting(); }));
    EXPECT_EQ(Posted(server.Bodies()), (std::vector<std::string>{"E0"}));
}

}  // namespace
