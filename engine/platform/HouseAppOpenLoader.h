#pragma once
// The house provider's app-open ad: fetched once, shown once, fetched again.
#include <memory>
#include <string>

#include "engine/platform/Ads.h"

namespace Engine::detail {

class HouseCore;

std::unique_ptr<AppOpenAdLoader> MakeHouseAppOpenLoader(std::shared_ptr<HouseCore> core);

}  // namespace Engine::detail
