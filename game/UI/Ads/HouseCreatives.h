#pragma once
// The house ads: the game's own friendly cards, which the house ad provider serves in turn.
// Headline, body, call to action and sponsored label are localization keys; the advertiser
// is a name and stays as it is; the action is where the call to action leads
// (HouseAdActions).
#include <vector>

#include "engine/platform/Ads.h"

namespace Brindle::UI::Ads {

class HouseCreatives {
public:
    // The inventory; the practice categories' ads only while practice by category is on.
    static std::vector<Engine::AdCreative> For(bool practice);
};

}  // namespace Brindle::UI::Ads
