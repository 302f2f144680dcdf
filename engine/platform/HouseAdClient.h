#pragma once
// The house provider's ad client: banner, interstitial, rewarded video and native slots.
#include <memory>
#include <string>

#include "engine/platform/Ads.h"

namespace Engine::detail {

class HouseCore;

std::unique_ptr<AdClient> MakeHouseClient(std::shared_ptr<HouseCore> core);

}  // namespace Engine::detail
