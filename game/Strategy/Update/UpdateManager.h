#pragma once
// The remote update check; the prompt's decision comes with the update prompt.
#include <optional>

#include "game/Strategy/Update/UpdateConfig.h"

namespace Brindle::Strategy::Update {

class UpdateManager {
public:
    UpdateManager() = default;
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    // The configuration in force (the loading screen hands it over); none until one is known.
    const std::optional<Update::UpdateConfig>& UpdateConfig() const { return updateConfig; }
    void SetConfig(std::optional<Update::UpdateConfig> config) { updateConfig = std::move(config); }

private:
    std::optional<Update::UpdateConfig> updateConfig;
};

}  // namespace Brindle::Strategy::Update
