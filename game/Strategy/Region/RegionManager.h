/*
 * Answers region questions with constants, without consulting RegionConfig's tables: region levels
 * are off, and any language and country give Normal.
 */
#pragma once
// Keeps all content in one region.
#include <string>

#include "GameFramework/Runtime/Localization/Language.h"
#include "game/Strategy/Region/RegionConfig.h"

namespace Brindle::Strategy::Region {

// Holds no state, so its methods need no initialisation and can be called in any order.
class RegionManager {
public:
    RegionManager() = default;
    RegionManager(const RegionManager&) = delete;
    RegionManager& operator=(const RegionManager&) = delete;

    bool IsEnableRegionLevel(GameFramework::Localization::Language /*language*/) const { return false; }
    RegionType GetRegionType(GameFramework::Localization::Language /*language*/, const std::string& /*region*/) const {
        return RegionType::Normal;
    }
};

}  // namespace Brindle::Strategy::Region
