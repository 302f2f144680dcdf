#pragma once
// No ads: nothing fills, and every load says so at once.
#include <memory>

#include "engine/platform/Ads.h"

namespace Engine::detail {

std::shared_ptr<AdProvider> MakeNoneProvider();

}  // namespace Engine::detail
