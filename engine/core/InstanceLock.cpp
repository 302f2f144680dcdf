#include "engine/core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace Engine {
namespace {

// The holder's process id as it wrote it into the file; empty when unreadable.
std::string HolderPid(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string text(buf, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& dataDir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string path = (std::filesystem::path(dataDir) / "brindle.lock").string();
    // flock locks belong to the open file, so a second holder in the same process is refused
    // too; CLOEXEC keeps spawned programs from inheriting it.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "the lock file " + path + " cannot be opened: " + std::strerror(errno);
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            std::string pid = HolderPid(fd);
            error = "another brindle" + (pid.empty() ? std::string() : " (process " + pid + ")") +
                    " is already running on the data directory " + dataDir +
                    "; close it first (this one leaves the records alone)";
        } else {
            error = "the lock file " + path + " cannot be locked: " + std::strerror(errno);
        }
        ::close(fd);
        return nullptr;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd, std::move(path)));
}

InstanceLock::~InstanceLock() {
    // Closing releases the lock; the file stays for the next run.
    ::close(fd_);
}

}  // namespace Engine
