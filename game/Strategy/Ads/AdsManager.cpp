/*
 * Permits the app-open ad by the stored launch count: 1 gives false, 2 gives true.
 */
#include "game/Strategy/Ads/AdsManager.h"

#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::Ads {

bool AdsManager::IsEnableShowOpenAd() const {
    return SystemManager::Storage()->Application().Version().LaunchCount() > 1;
}

}  // namespace Brindle::Strategy::Ads
