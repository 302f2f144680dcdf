// The in-game debug log: its bound, its text, its events, and the engine's log feeding it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FrameworkTools/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/WallClock.h"
#include "game/Test/LogManager.h"

namespace {

using Brindle::Test::LogManager;

// Checks the static LogManager: its bounded message list, the text made from it, its two events
// and its two-way link with the engine log. Messages logged directly raise the events at once,
// whereas lines from the engine log wait until the main-thread queue is drained. Since the state
// is static, SetUp and TearDown restore the list, the debug switch, the handlers and the clock
// around each test.
class LogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToCurrentThread();
        // Drained before Clear, so that engine log lines still waiting from earlier can't enter
        // the list after it was emptied.
        Engine::MainThread::Drain();
        Engine::WallClock::Set(FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 5, 7).ToTimePoint(), true);
        LogManager::Clear();
        LogManager::SetEnableDebugLog(true);
    }
    void TearDown() override {
        // The handlers refer to locals of the test body, so they must be gone before the drain
        // below could raise the events again.
        LogManager::OnLog().RemoveOwner(this);
        LogManager::OnValueChange().RemoveOwner(this);
        Engine::MainThread::Drain();
        LogManager::SetEnableDebugLog(true);
        Engine::WallClock::UseSystemClock();
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const auto& [time, message] : LogManager::GetMessageList()) out.push_back(message);
        return out;
    }
};

TEST_F(LogManagerTest, KeepsTheLastHundredMessagesAsText) {
    EXPECT_EQ(LogManager::GetMessageText(), "");
    // One message more than the list holds: m1 falls out, leaving m2 to m101.
    for (int i = 1; i <= 101; ++i) LogManager::Log("m" + std::to_string(i), false);
    auto messages = Messages();
    ASSERT_EQ(messages.size(), 100u);
    EXPECT_EQ(messages.front(), "m2");
    EXPECT_EQ(messages.back(), "m101");

    LogManager::Clear();
    LogManager::Log("first", false);
    LogManager::LogError("x", false);
    EXPECT_EQ(LogManager::GetMessageText(), "09:05:07 first\n09:05:07 <color=red>x</color>");
}

TEST_F(LogManagerTest, SeesTheEngineLogAndMirrorsItsOwnMessagesOnce) {
    Engine::LogCapture engineLog;
    int raised = 0;
    int changes = 0;
    LogManager::OnLog().Add([&](const FrameworkTools::DateTime&, const std::string&) { ++raised; }, this);
    LogManager::OnValueChange().Add([&] { ++changes; }, this);

    // Its own messages: raised at once; mirrored only when flagged and enabled.
    LogManager::Log("mirrored", true);
    LogManager::Log("kept here", false);
    LogManager::SetEnableDebugLog(false);
    LogManager::Log("not mirrored", true);
    LogManager::SetEnableDebugLog(true);
    LogManager::LogError("broken", true);
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(changes, 4);
    // "not mirrored" contains "mirrored" as well, so a count of one also rules out that message.
    EXPECT_EQ(engineLog.Count("mirrored"), 1) << engineLog.All();
    EXPECT_FALSE(engineLog.Contains("not mirrored")) << engineLog.All();
    EXPECT_FALSE(engineLog.Contains("kept here")) << engineLog.All();
    EXPECT_TRUE(engineLog.Contains("broken")) << engineLog.All();

    // The engine's log, from the main thread and another one: taken in order, errors in red,
    // raised on the main thread.
    Engine::Log::Warning("from the engine");
    // Joining at once fixes the order: the worker's line comes after the warning.
    std::thread([] { Engine::Log::Error("from a worker"); }).join();
    EXPECT_EQ(raised, 4) << "not raised under the engine log's lock";
    Engine::MainThread::Drain();
    EXPECT_EQ(raised, 6);
    EXPECT_EQ(changes, 5) << "one change for what came in meanwhile";

    // "mirrored" and "broken" went to the engine log too but appear once, so mirrored messages
    // don't come back as new ones.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"mirrored", "kept here", "not mirrored", "<color=red>broken</color>",
                                                    "from the engine", "<color=red>from a worker</color>"}));
}

}  // namespace
