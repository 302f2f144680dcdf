#pragma once
// The remote update check; filled in with the update prompt.
namespace Brindle::Strategy::Update {

class UpdateManager {
public:
    UpdateManager() = default;
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;
};

}  // namespace Brindle::Strategy::Update
