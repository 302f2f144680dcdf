#pragma once
// House ads: drawn by the game's presenter, filled and timed as the settings say.
#include <memory>

#include "engine/platform/Ads.h"

namespace Engine::detail {

// `rewardedOnly`: the "family" provider, which serves only the ads a player asks for.
std::shared_ptr<AdProvider> MakeHouseProvider(bool rewardedOnly);

}  // namespace Engine::detail
