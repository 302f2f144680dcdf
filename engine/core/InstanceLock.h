#pragma once
// One running game per data directory: an advisory lock on <data-dir>/brindle.lock, held for
// as long as the object lives. The system drops it when the process ends, crash or not, so a
// stale lock file never keeps a later run out.
#include <memory>
#include <string>

namespace Engine {

class InstanceLock {
public:
    // The lock of `dataDir`, or null when another process (or another holder in this one)
    // has it; `error` then says so in one line, with that process's id when it is known.
    static std::unique_ptr<InstanceLock> TryAcquire(const std::string& dataDir, std::string& error);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    const std::string& FilePath() const { return path_; }

private:
    InstanceLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::string path_;
};

}  // namespace Engine
