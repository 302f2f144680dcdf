#pragma once
// The house ads: the game's own friendly cards, which the house ad provider serves in turn.
// Headline, body, call to action and sponsored label are localization keys; the advertiser
// is a name and stays as it is.
#include <vector>

#include "engine/platform/Ads.h"

namespace Brindle::UI::Ads {

class HouseCreatives {
public:
    static std::vector<Engine::AdCreative> All();
};

}  // namespace Brindle::UI::Ads
