#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FrameworkTools/DateTime.h"

namespace App {

// The years --now takes: the wall clock counts nanoseconds in 64 bits (to 2262) and the game
// reckons days and weeks ahead of "now", so the far edges are kept out.
inline constexpr int kEarliestNowYear = 1970;
inline constexpr int kLatestNowYear = 2199;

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
    bool botVideos = false;  // the bot watches rewarded videos too
    std::string tag;         // --tag: the bot plays this practice tag instead of the levels
    int difficulty = 0;      // --difficulty: the only difficulty (1..3) of the tag's levels; 0 = as chosen
    std::string botSkill;    // --bot-skill: the bot answers as a learner of these skills
    bool adaptive = false;   // --adaptive: the bot plays mixed practice
    std::string exportProgress;  // --export-progress: write the answer table as CSV and exit
    std::string adsPreview;  // a kind of ad to show once the home screen is up
    double runFor = -1;  // game seconds; negative = until quit
    std::string screenshot;
    bool demoScene = false;  // the engine's demo scene instead of the game
    std::string tourDir;     // --tour: a picture of every screen into this folder, then exit
    bool debug = false;      // the debug overlay over the game
};

// Parses argv; on a bad option fills `error` and returns false.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string HelpText();
// --now's value: an ISO 8601 date-time within the supported years; else fills `error`.
bool ParseNow(const std::string& text, FrameworkTools::DateTime& out, std::string& error);

}  // namespace App
