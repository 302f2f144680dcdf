#include "engine/core/InstanceLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Paths.h"

namespace Engine {
namespace {

// The holder's process id as it wrote it into the file; empty when unreadable.
std::string PidInFile(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string text(buf, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

// The process that holds the lock on the file, as the system's lock table names it. The
// table knows the holder the moment the lock is taken, before it has written its id into
// the file, and also when it could not write it there.
std::string PidInLockTable(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    char dev[32];
    std::snprintf(dev, sizeof dev, "%02x:%02x:", major(st.st_dev), minor(st.st_dev));
    const std::string file = dev + std::to_string(st.st_ino);
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream in(line);
        std::string index, kind, mode, access, pid, where;
        in >> index >> kind;
        if (kind != "FLOCK") continue;  // "->" marks one that waits, not one that holds
        in >> mode >> access >> pid >> where;
        if (where == file && pid != "0" && pid.find_first_not_of("0123456789") == std::string::npos) return pid;
    }
    return {};
}

std::string OwnerName(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    if (st.st_uid == ::getuid()) return {};
    if (const passwd* pw = ::getpwuid(st.st_uid)) return pw->pw_name;
    return "user " + std::to_string(st.st_uid);
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& dataDir, std::string& error) {
    std::string made;
    if (!Paths::CreateDirectories(dataDir, made)) {
        error = "the data directory " + dataDir + " cannot be made (" + made + "); choose another with --data-dir";
        return nullptr;
    }
    std::string path = (std::filesystem::path(dataDir) / "brindle.lock").string();
    // flock locks belong to the open file, so a second holder in the same process is refused
    // too; CLOEXEC keeps spawned programs from inheriting it. A lock file left by another user
    // (a run with sudo, say) may be read-only to this one: a lock taken through a read-only
    // open is a lock all the same, only the holder's id cannot be written into it.
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        writable = false;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        const int why = errno;
        const std::string owner = OwnerName(path);
        error = "the lock file " + path + " cannot be opened: " + std::strerror(why) +
                (owner.empty() ? std::string() : " (it belongs to " + owner + ")") +
                "; remove it (the game makes a new one) or choose another --data-dir";
        return nullptr;
    }
    // A holder that is just ending shows in no table; the lock is asked for once more then.
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            std::string pid = PidInLockTable(fd);
            if (pid.empty() && attempt < 3) {
                ::usleep(20'000);
                continue;
            }
            if (pid.empty()) pid = PidInFile(fd);
            error = "another brindle" + (pid.empty() ? std::string() : " (process " + pid + ")") +
                    " is already running on the data directory " + dataDir +
                    "; close it first (this one leaves the records alone)";
        } else {
            error = "the lock file " + path + " cannot be locked: " + std::strerror(errno);
        }
        ::close(fd);
        return nullptr;
    }
    if (writable) {
        std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd, std::move(path)));
}

InstanceLock::~InstanceLock() {
    // Closing releases the lock; the file stays for the next run.
    ::close(fd_);
}

}  // namespace Engine
