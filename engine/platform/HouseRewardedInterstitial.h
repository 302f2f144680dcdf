#pragma once
// A loaded house rewarded interstitial, shown once.
#include <memory>
#include <string>

#include "engine/platform/Ads.h"

namespace Engine::detail {

class HouseCore;

std::shared_ptr<RewardedInterstitialAd> MakeHouseRewardedInterstitial(AdCreative creative, std::weak_ptr<HouseCore> core);

}  // namespace Engine::detail
