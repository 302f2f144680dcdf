#include "game/UI/Ads/HouseCreatives.h"

#include "game/UI/Ads/HouseAdActions.h"

namespace Brindle::UI::Ads {

std::vector<Engine::AdCreative> HouseCreatives::For(bool practice) {
    using A = HouseAdActions;
    // Icons are sprites of the UI atlas (category_<i> counts from 0 = Addition: 0 +, 7 ½, 12 △).
    // Each call to action opens what the ad speaks of, and no ad promises what it does not pay.
    std::vector<Engine::AdCreative> creatives = {
        {"practice", "Practice makes perfect", "A few minutes a day keep your sums sharp.", "Play now", "Brindle",
         "Sponsored", "category_0", A::kPlay},
        {"daily-gift", "A gift every day", "Come back every day for free gems.", "See your gifts",
         "Brindle Daily Reward", "Sponsored", "gift_box_0", A::kDailyReward},
        {"streak", "Keep your streak going", "Win levels in a row to open gift boxes.", "See the levels", "",
         "Sponsored", "star", A::kLevelMap},
    };
    // Practice by category is where these lead, so they come only while it is on.
    if (practice) {
        creatives.insert(creatives.begin() + 2,
                         {"fractions", "Fractions are here", "Halves, thirds and quarters: try a new kind of question.",
                          "Try it", "Brindle Workshop", "Sponsored", "category_7", A::kPracticeFractions});
        creatives.insert(creatives.begin() + 3,
                         {"geometry", "Shapes and angles", "How sharp is your eye for geometry?", "Try it", "Brindle",
                          "Sponsored", "category_12", A::kPracticeGeometry});
    }
    return creatives;
}

}  // namespace Brindle::UI::Ads
