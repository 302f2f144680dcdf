/*
 * Keeps one process-wide table from template path to builder function, guarded by a mutex that
 * each operation takes for its whole length. Builders are stored and handed out here but never
 * run.
 */
#include "engine/resources/Templates.h"

#include <map>
#include <mutex>

namespace Engine {
namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, Templates::Builder> builders;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void Templates::Register(const std::string& path, Builder builder) {
    std::lock_guard lock(R().mutex);
    // Registering an empty function removes the path, so TryGet cannot hand out a builder that
    // would throw when called.
    if (builder) {
        R().builders[path] = std::move(builder);
    } else {
        R().builders.erase(path);
    }
}

void Templates::Unregister(const std::string& path) {
    std::lock_guard lock(R().mutex);
    R().builders.erase(path);
}

bool Templates::TryGet(const std::string& path, Builder& builder) {
    std::lock_guard lock(R().mutex);
    auto it = R().builders.find(path);
    if (it == R().builders.end()) return false;
    // Copied, so the caller runs it after the lock is gone; a builder may then use Templates
    // itself without deadlocking.
    builder = it->second;
    return true;
}

bool Templates::Exists(const std::string& path) {
    std::lock_guard lock(R().mutex);
    return R().builders.count(path) != 0;
}

std::vector<std::string> Templates::Paths() {
    std::lock_guard lock(R().mutex);
    std::vector<std::string> out;
    out.reserve(R().builders.size());
    // The map is ordered, so the paths come out sorted.
    for (const auto& [path, builder] : R().builders) out.push_back(path);
    return out;
}

void Templates::Clear() {
    std::lock_guard lock(R().mutex);
    R().builders.clear();
}

}  // namespace Engine
