#include "game/Strategy/Rate/RateManager.h"

#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::Rate {

bool RateManager::IsRateShown() const { return SystemManager::Storage()->UserData().Rate().IsRateShown(); }

}  // namespace Brindle::Strategy::Rate
