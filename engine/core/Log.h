#pragma once
// Diagnostic log: information, warnings and errors go to stderr, an optional log file
// and any sinks that were added (the debug log, tests that read what was logged).
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink. Sinks are called on the thread that logs, under a lock.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Messages below this level are not written to stderr (sinks see everything).
    static void SetConsoleLevel(LogLevel level);
    // Appends to this file from now on; empty closes it. A file that cannot be opened is
    // said on stderr (false), and the log goes on without it.
    static bool SetFile(const std::string& path);
};

// Collects everything logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    std::string All() const;

private:
    int id_;
    struct State;
    State* state_;
};

}  // namespace Engine
