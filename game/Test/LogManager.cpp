/*
 * Collects messages from any thread in one bounded list and tells listeners about them. The engine
 * log's hook and the static Log and LogError all end in Append, which stores the message and
 * either raises the events at once or leaves them to RaisePending. The mutex guards the list, the
 * queue and the two flags beside them; it is released before listeners run or the engine's log is
 * called, so a listener may itself log or read the list.
 */
#include "game/Test/LogManager.h"

#include <cstdio>

#include "engine/core/MainThread.h"
#include "engine/core/WallClock.h"

namespace Brindle::Test {

namespace {
// Set while a message of the debug log's own goes through the engine's log, so the hook does
// not take it a second time.
thread_local bool mirroring = false;

FrameworkTools::DateTime Now() { return FrameworkTools::DateTime::FromTimePoint(Engine::WallClock::Now()); }
}  // namespace

LogManager& LogManager::Instance() {
    // Never destroyed: the engine's log may call the hook until the process ends.
    static LogManager* instance = new LogManager();
    return *instance;
}

LogManager::LogManager() {
    // Called under the engine log's lock, on the thread that logs: nothing is raised here.
    sinkId = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
        // The flag is per thread and the hook runs on the logging thread, so messages other
        // threads log during a mirror call are still taken.
        if (mirroring) return;
        Append(Now(), Mark(level, text), false);
    });
}

LogManager::~LogManager() { Engine::Log::RemoveSink(sinkId); }

std::string LogManager::Mark(Engine::LogLevel level, const std::string& message) {
    return level == Engine::LogLevel::Error ? "<color=red>" + message + "</color>" : message;
}

void LogManager::Append(FrameworkTools::DateTime time, std::string message, bool raiseNow) {
    bool post = false;
    {
        std::lock_guard lock(mutex);
        // Copied, not moved: the text is needed again below, for the queue or for the listeners.
        messageList.emplace_back(time, message);
        while (messageList.size() > messageLimit) messageList.pop_front();
        if (!raiseNow) {
            pendingRaise.emplace_back(time, std::move(message));
            // One callback serves everything queued before it runs: three messages from a worker
            // cause one post, three onLog calls and one onValueChange.
            post = !raisePosted;
            raisePosted = true;
        }
    }
    if (post) Engine::MainThread::Post([this] { RaisePending(); });
    if (raiseNow) {
        onLog.Invoke(time, message);
        onValueChange.Invoke();
    }
}

void LogManager::RaisePending() {
    std::vector<Message> due;
    {
        std::lock_guard lock(mutex);
        // Queue and flag change under the same lock, so a message appended after this posts a new
        // callback instead of waiting in the queue without one.
        due.swap(pendingRaise);
        raisePosted = false;
    }
    // Clear may have emptied the queue after the callback was posted.
    if (due.empty()) return;
    for (const auto& [time, message] : due) onLog.Invoke(time, message);
    onValueChange.Invoke();
}

void LogManager::Log(const std::string& message, bool debug) {
    auto& m = Instance();
    const bool onMain = Engine::MainThread::IsMainThread();
    m.Append(Now(), message, onMain);
    bool mirror;
    {
        std::lock_guard lock(m.mutex);
        mirror = debug && m.enableDebugLog;
    }
    // Called without the mutex: the engine's log holds its own lock while the hook takes this
    // mutex, and the opposite order here could deadlock with another thread.
    if (mirror) {
        mirroring = true;
        Engine::Log::Info(message);
        mirroring = false;
    }
}

void LogManager::LogError(const std::string& message, bool debug) {
    auto& m = Instance();
    m.Append(Now(), Mark(Engine::LogLevel::Error, message), Engine::MainThread::IsMainThread());
    bool mirror;
    {
        std::lock_guard lock(m.mutex);
        mirror = debug && m.enableDebugLog;
    }
    if (mirror) {
        mirroring = true;
        Engine::Log::Error(message);
        mirroring = false;
    }
}

std::vector<LogManager::Message> LogManager::GetMessageList() {
    auto& m = Instance();
    std::lock_guard lock(m.mutex);
    // A copy, so the caller can walk it without the lock while other threads append.
    return {m.messageList.begin(), m.messageList.end()};
}

std::string LogManager::GetMessageText() {
    std::string text;
    for (const auto& [time, message] : GetMessageList()) {
        if (!text.empty()) text += '\n';
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", time.Hour(), time.Minute(), time.Second());
        text += clock;
        text += ' ';
        text += message;
    }
    return text;
}

Engine::Event<const FrameworkTools::DateTime&, const std::string&>& LogManager::OnLog() { return Instance().onLog; }
Engine::Event<>& LogManager::OnValueChange() { return Instance().onValueChange; }

bool LogManager::EnableDebugLog() {
    auto& m = Instance();
    std::lock_guard lock(m.mutex);
    return m.enableDebugLog;
}

void LogManager::SetEnableDebugLog(bool value) {
    auto& m = Instance();
    std::lock_guard lock(m.mutex);
    m.enableDebugLog = value;
}

void LogManager::Clear() {
    auto& m = Instance();
    std::lock_guard lock(m.mutex);
    m.messageList.clear();
    // raisePosted stays as it is: a callback already posted still runs, finds nothing and resets
    // it.
    m.pendingRaise.clear();
}

void LogManager::ResetForLaunch() {
    Clear();
    SetEnableDebugLog(true);
}

}  // namespace Brindle::Test
