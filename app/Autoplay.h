#pragma once
// --autoplay: a bot that plays levels through the real screens, tapping what a player taps.
#include <cstdint>
#include <string>

namespace App {

struct AutoplayOptions {
    int levels = 1;
    double accuracy = 1.0;      // chance of tapping the right option
    bool watchVideos = false;   // watch the game screen's rewarded video on every level
    std::uint64_t seed = 1;     // the bot's own draws; the game's random source stays untouched
    std::string screenshot;     // written before quitting, if set
    std::string tag;            // a practice tag to play instead of the standard levels
    int difficulty = 0;         // with `tag`: its only difficulty (1..3); 0 = as chosen
    std::string botSkill;       // a simulated learner answers instead of `accuracy`
    bool adaptive = false;      // mixed practice (with `difficulty`: every kind at it alike)
};

// Boots the game headless, plays, prints one line per level and a summary, then quits the
// way a player does (quit event, records saved). Returns the process status.
int RunAutoplay(const AutoplayOptions& options);

}  // namespace App
