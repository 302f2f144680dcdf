#include "game/Strategy/Guide/GuideManager.h"

#include <algorithm>

#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::Guide {

bool GuideManager::IsGuideComplete(GuideType type) const {
    auto& done = SystemManager::Storage()->UserData().Guide().GuideComplted();
    return std::find(done.begin(), done.end(), type) != done.end();
}

void GuideManager::GuideComplete(GuideType type) {
    auto& done = SystemManager::Storage()->UserData().Guide().GuideComplted();
    if (std::find(done.begin(), done.end(), type) == done.end()) done.push_back(type);
}

}  // namespace Brindle::Strategy::Guide
