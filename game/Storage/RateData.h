/*
 * Remembers a single yes-or-no value, isRateShown, as a record of its own. It starts false and
 * keeps what was last set; the container gives its path and default.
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

// Key Brindle_User_Rate.
class RateData : public GameFramework::Storage::StorageRecord<RateData> {
public:
    class Container;

    bool IsRateShown() const { return isRateShown; }
    // Takes either value, so the flag can also go back to false.
    void SetIsRateShown(bool v) { SetProperty(isRateShown, v); }

    template <typename V>
    void Fields(V& v) {
        // With another string here, a value saved under this one would not be found.
        v("isRateShown", isRateShown);
    }

private:
    bool isRateShown = false;
};

class RateData::Container : public GameFramework::Storage::StorageDataContainerOf<RateData> {
public:
    using StorageDataContainerOf::StorageDataContainerOf;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserRateDataPath(); }
    std::unique_ptr<RateData> GetDefaultData() const override { return std::make_unique<RateData>(); }
};

}  // namespace Brindle::Storage
