/*
 * Stores one reminder count as a record of its own. The count starts at 0, is changed through
 * SetProperty, and is tied to its stored name in Fields.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFramework/Runtime/Storage/StorageDataContainer.h"
#include "game/Storage/StorageDataPath.h"

namespace Brindle::Storage {

// Key Brindle_User_Other.
class OtherData : public GameFramework::Storage::StorageRecord<OtherData> {
public:
    class Container;

    std::int32_t AppUpdateRemindCount() const { return appUpdateRemindCount; }
    void SetAppUpdateRemindCount(std::int32_t v) { SetProperty(appUpdateRemindCount, v); }

    template <typename V>
    void Fields(V& v) {
        // The stored name has spaces and one capital and is not the member's name; a count saved
        // under it is found only with exactly this spelling.
        v("app update remind Count", appUpdateRemindCount);
    }

private:
    std::int32_t appUpdateRemindCount = 0;
};

class OtherData::Container : public GameFramework::Storage::StorageDataContainerOf<OtherData> {
public:
    using StorageDataContainerOf::StorageDataContainerOf;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserOtherDataPath(); }
    std::unique_ptr<OtherData> GetDefaultData() const override { return std::make_unique<OtherData>(); }
};

}  // namespace Brindle::Storage
