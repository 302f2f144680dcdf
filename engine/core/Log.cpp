/*
 * Passes messages to stderr, an open log file and the registered sinks under one mutex, so lines
 * from different threads do not mix. The console level filters stderr alone. LogCapture is a sink
 * with its own lock and list of lines, registered from construction to destruction. The mutex
 * stays held while sinks run and is not recursive, so a sink must not call back into Log.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 0;
    LogLevel consoleLevel = LogLevel::Info;
    std::ofstream file;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may happen at exit
    return *state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::string text(message);
    std::lock_guard lock(s.mutex);
    if (level >= s.consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    if (s.file.is_open()) {
        s.file << '[' << LevelName(level) << "] " << text << '\n';
        // Flushing each line hands it to the system at once, so a later crash of the process does
        // not lose it.
        s.file.flush();
    }
    for (auto& [id, sink] : s.sinks) {
        if (sink) sink(level, text);
    }
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused after a removal.
    s.sinks.emplace_back(++s.nextId, std::move(sink));
    return s.nextId;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    // Filled in under the lock but reported after it, since Warning ends in Write, which takes the
    // same mutex.
    std::string problem;
    {
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file.close();
        if (path.empty()) return true;
        errno = 0;
        s.file.open(path, std::ios::app);
        if (s.file.is_open()) return true;
        // Saved first, because the folder check below may change errno.
        const int why = errno;
        std::error_code ec;
        problem = std::filesystem::is_directory(path, ec) ? std::string("it is a folder")
                                                           : std::string(why ? std::strerror(why) : "unknown error");
        s.file.clear();
    }
    // Said once, where it can still be seen; the run goes on without the file.
    Warning("the log file " + path + " cannot be opened (" + problem + "); this run logs to the terminal only");
    return false;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : state_(new State()) {
    id_ = Log::AddSink([s = state_](LogLevel, const std::string& line) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // RemoveSink waits for a Write in progress, so after it no logging thread can reach the state
    // and it can be freed.
    Log::RemoveSink(id_);
    delete state_;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (auto& l : state_->lines) {
        if (l.find(text) != std::string::npos) ++n;
    }
    return n;
}

std::string LogCapture::All() const {
    std::lock_guard lock(state_->mutex);
    std::string all;
    for (auto& l : state_->lines) {
        all += l;
        all += '\n';
    }
    return all;
}

}  // namespace Engine
