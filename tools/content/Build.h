#pragma once
// Writes the whole resource tree.
#include <cstdint>
#include <string>

namespace ContentTool {

struct BuildOptions {
    std::string outDir;
    std::string contentDir;  // content sources (questions, localization, art)
    std::uint64_t seed = 20261223;
    std::string password;
};

// Returns a one-line summary; throws std::runtime_error on failure.
std::string BuildResources(const BuildOptions& options);

// Writes the tree that a static web server serves as the game server: the update
// configuration "WordServer/quillet.json" with no rules (so no prompt) and the given app id,
// and a sample cross-promotion tree ("WordServer/CrossPromote_Pin4HP/").
// Returns a one-line summary; throws std::runtime_error on failure.
std::string BuildServer(const std::string& outDir, const std::string& appId);

// Small file helpers shared with the command line.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace ContentTool
