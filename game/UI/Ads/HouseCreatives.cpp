/*
 * Holds the fixed list of house ads that the presenter hands to the engine when it awakes.
 */
#include "game/UI/Ads/HouseCreatives.h"

namespace Brindle::UI::Ads {

// Each call builds a new list. Ids must stay distinct: the presenter keeps its present banner when
// the next creative has the same id, even if the texts differ.
std::vector<Engine::AdCreative> HouseCreatives::All() {
    // Icons are sprites of the UI atlas (category_<i> counts from 0 = Addition: 0 +, 7 ½, 12 △).
    return {
        {"practice", "Practice makes perfect", "A few minutes a day keep your sums sharp.", "Play now", "Brindle",
         "Sponsored", "category_0"},
        {"daily-gift", "Your daily gift is waiting", "Come back every day for free gems.", "Collect",
         "Brindle Daily Reward", "Sponsored", "gift_box_0"},
        {"fractions", "Fractions are here", "Halves, thirds and quarters: try a new kind of question.", "Try it",
         "Brindle Question Workshop", "Sponsored", "category_7"},
        {"geometry", "Shapes and angles", "How sharp is your eye for geometry?", "Try it", "Brindle", "Sponsored",
         "category_12"},
        {"streak", "Keep your streak going", "Win levels in a row to open gift boxes.", "Play now", "", "Sponsored",
         "star"},
    };
}

}  // namespace Brindle::UI::Ads
