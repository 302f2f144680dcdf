#pragma once
// Repairs player data once after an update from a given version.
#include <cstdint>

namespace Brindle::Strategy::Upgrade {

class UpgradeManager {
public:
    UpgradeManager() = default;
    UpgradeManager(const UpgradeManager&) = delete;
    UpgradeManager& operator=(const UpgradeManager&) = delete;

    // Adds UpgradeHandler to the root object's OnUpgrade.
    void Initialize();
    // An update from version code 17 ends the winning streak of players in a category group.
    void UpgradeHandler(std::int32_t previousVersion, std::int32_t currentVersion);

private:
    bool isInitialize = false;
};

}  // namespace Brindle::Strategy::Upgrade
