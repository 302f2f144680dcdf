#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;
    std::string resourcesDir;
    std::string settingsFile;
    std::string now;  // ISO 8601
    std::optional<std::uint64_t> seed;
    std::string language;
    int autoplay = 0;  // levels; 0 = no bot
    double botAccuracy = 1.0;
    double runFor = -1;  // game seconds; negative = until quit
    std::string screenshot;
    bool demoScene = false;  // the engine's demo scene instead of the game
};

// Parses argv; on a bad option fills `error` and returns false.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string HelpText();

}  // namespace App
