#pragma once
// The build's `brindle` run as a process of its own on a fresh data directory, as a player's
// machine runs it. BRINDLE_GAME overrides the binary. The data directory goes under
// BRINDLE_BENCH_DATA_ROOT when set (a RAM disk keeps the preference store's syncs to disk,
// which vary with the machine's other work, out of a CPU figure), else the temp directory.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace GameProcess {

struct Result {
    bool ok = false;
    double wallSeconds = 0;
    // CPU time of the main thread when `marker` first showed in the output, and wall time then.
    bool markerSeen = false;
    double mainCpuAtMarker = 0;
    double wallAtMarker = 0;
};

// On-CPU time of a thread from the scheduler's statistics (nanoseconds, unlike the clock
// ticks of /proc/<pid>/stat).
inline double ThreadCpuSeconds(pid_t pid, pid_t tid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/schedstat");
    unsigned long long ns = 0;
    in >> ns;
    return static_cast<double>(ns) * 1e-9;
}

// Runs the game with `args` after the data directory. Its output is read line by line for
// `marker` (empty: not looked for) and otherwise discarded.
inline Result Run(const std::vector<std::string>& args, const std::string& marker = {}) {
    const char* binary = std::getenv("BRINDLE_GAME");
    const std::string game = binary && *binary ? binary : BRINDLE_GAME_BINARY;
    const char* root = std::getenv("BRINDLE_BENCH_DATA_ROOT");
    const std::filesystem::path base = root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
    const auto dir = base / ("brindle-process-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::vector<std::string> all = {game, "--data-dir", dir.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2] = {-1, -1};
    if (::pipe(out) != 0) return {};
    Result result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        if (marker.empty() || result.markerSeen) continue;
        pending.append(buffer, static_cast<std::size_t>(n));
        if (pending.find(marker) != std::string::npos) {
            result.markerSeen = true;
            result.mainCpuAtMarker = ThreadCpuSeconds(pid, pid);
            result.wallAtMarker = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } else if (pending.size() > marker.size()) {
            pending.erase(0, pending.size() - marker.size());
        }
    }
    ::close(out[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::filesystem::remove_all(dir);
    return result;
}

}  // namespace GameProcess
