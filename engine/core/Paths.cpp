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
    std::filesystem::create_directories(dir, ec);
}

const std::string& Paths::ResourcesDir() { return Res(); }
void Paths::SetResourcesDir(const std::string& dir) { Res() = dir; }

std::string Paths::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brindle";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brindle";
    return ".brindle-data";
}

}  // namespace Engine
