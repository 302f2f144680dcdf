/*
 * Holds the data and resources directories as process-wide strings and works out defaults from the
 * environment and the executable's location. DataDir fills itself in on first use, while
 * FindResourcesDir only returns a path, which takes effect once given to SetResourcesDir.
 * Filesystem failures come back through error codes.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {
std::string& Data() {
    static std::string d;
    return d;
}
std::string& Res() {
    static std::string r = Paths::kDefaultResourcesDir;
    return r;
}
}  // namespace

const std::string& Paths::DataDir() {
    if (Data().empty()) SetDataDir(DefaultDataDir());
    return Data();
}

void Paths::SetDataDir(const std::string& dir) {
    Data() = dir;
    std::error_code ec;
    // A failure is not reported here; CreateDirectories is the call that gives the reason.
    std::filesystem::create_directories(dir, ec);
}

const std::string& Paths::ResourcesDir() { return Res(); }
void Paths::SetResourcesDir(const std::string& dir) { Res() = dir; }

std::string Paths::FindResourcesDir(const std::string& executableDir, const std::string& fallback) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe(executableDir);
    // For /opt/x/bin this tries /opt/x/bin/resources, then /opt/x/share/brindle.
    for (const fs::path& candidate : {exe / "resources", exe.parent_path() / "share" / "brindle"}) {
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
    }
    return fallback;
}

std::string Paths::ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    return self.parent_path().string();
}

bool Paths::CreateDirectories(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    // One level at a time, so the one that fails is the one named.
    fs::path made;
    for (const auto& part : fs::path(dir).lexically_normal()) {
        made /= part;
        // A trailing slash leaves an empty last part: "a/b/" yields a, b and an empty one.
        if (part.empty() || fs::is_directory(made, ec)) continue;
        // symlink_status does not follow links, so a dangling link also counts as something in the
        // way.
        if (fs::exists(fs::symlink_status(made, ec))) {
            error = "cannot make " + made.string() + ": something that is not a folder is in the way";
            return false;
        }
        if (fs::create_directory(made, ec)) continue;
        // Copied now because the next check overwrites ec.
        const std::string why = ec ? ec.message() : std::string("unknown error");
        if (fs::is_directory(made, ec)) continue;  // made by someone else meanwhile
        error = "cannot make " + made.string() + ": " + why;
        return false;
    }
    return true;
}

std::string Paths::DefaultDataDir() {
    // A variable set to an empty string counts as unset; with neither usable, the directory is
    // relative to the working one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brindle";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brindle";
    return ".brindle-data";
}

}  // namespace Engine
