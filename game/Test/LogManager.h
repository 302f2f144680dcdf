#pragma once
// The in-game debug log: the last 100 messages with their local time, for the debug overlay.
// It sees every message of the engine's log (from any thread) and takes messages of its own
// (Log, LogError), which it can mirror to the engine's log. Its events are raised on the main
// thread: at once for its own messages logged there, in the next frame for everything else
// (the engine's log calls its hooks under a lock, where no listener may run).
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "FrameworkTools/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace Brindle::Test {

class LogManager {
public:
    using Message = std::pair<FrameworkTools::DateTime, std::string>;

    static constexpr std::size_t messageLimit = 100;

    // The one instance, made (and hooked into the engine's log) on first use.
    static LogManager& Instance();

    // Appends the message; with `debug` and EnableDebugLog also writes it to the engine's log.
    static void Log(const std::string& message, bool debug = true);
    // The message in red colour markup (written to the engine's log as an error, unmarked).
    static void LogError(const std::string& message, bool debug = true);
    // The kept messages, oldest first.
    static std::vector<Message> GetMessageList();
    // One line per message: time ("HH:mm:ss"), a blank, the message; no trailing line break.
    static std::string GetMessageText();

    static Engine::Event<const FrameworkTools::DateTime&, const std::string&>& OnLog();
    static Engine::Event<>& OnValueChange();
    static bool EnableDebugLog();
    static void SetEnableDebugLog(bool value);

    // Drops every kept message (tests).
    static void Clear();
    // No message kept and the debug log on, as in a new process (ResetLaunchState).
    static void ResetForLaunch();

    ~LogManager();
    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;

private:
    LogManager();
    // Appends under the lock; without `raiseNow` the events are left to the main thread.
    void Append(FrameworkTools::DateTime time, std::string message, bool raiseNow);
    void RaisePending();
    static std::string Mark(Engine::LogLevel level, const std::string& message);

    mutable std::mutex mutex;
    std::deque<Message> messageList;
    std::vector<Message> pendingRaise;  // appended off the main thread, not yet raised
    bool raisePosted = false;
    bool enableDebugLog = true;
    int sinkId = 0;
    Engine::Event<const FrameworkTools::DateTime&, const std::string&> onLog;
    Engine::Event<> onValueChange;
};

}  // namespace Brindle::Test
