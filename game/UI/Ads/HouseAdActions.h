#pragma once
// Where a house ad's call to action leads: each creative names one of these ids, and a tap
// on the ad opens that place of the game (the engine only passes the id on).
#include <string>

namespace Brindle::UI::Ads {

class HouseAdActions {
public:
    // The home screen's play: the next level (from another screen, the home screen first).
    static constexpr const char* kPlay = "play";
    static constexpr const char* kLevelMap = "level-map";
    // The daily reward popup: the day's gift when one is due, else the week of gifts.
    static constexpr const char* kDailyReward = "daily-reward";
    // The practice home with one category chosen (the level map while practice is off).
    static constexpr const char* kPracticeFractions = "practice:Fractions";
    static constexpr const char* kPracticeGeometry = "practice:Geometry";

    // Registers Open as the engine's ad action handler.
    static void Register();
    // Opens the place; false for an id it does not know or while nothing can open (loading).
    static bool Open(const std::string& action);
};

}  // namespace Brindle::UI::Ads
