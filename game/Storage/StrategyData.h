/*
 * Keeps a single date-time as a stored record and pairs it with the container that says where the
 * record is kept and how a new one is made. Changes go through the setter, and the field list
 * hands the value to a visitor under its stored name.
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
#include "FrameworkTools/DateTime.h"

namespace Brindle::Storage {

// Key Brindle_User_Strategy. A new record holds the minimum date-time.
class StrategyData : public GameFramework::Storage::StorageRecord<StrategyData> {
public:
    // Declared here and defined below the class, because creating the default record needs the
    // complete type.
    class Container;

    const FrameworkTools::DateTime& StrategyTime() const { return strategyTime; }
    void SetStrategyTime(FrameworkTools::DateTime v) { SetProperty(strategyTime, std::move(v)); }

    template <typename V>
    void Fields(V& v) {
        v("strategyTime", strategyTime);
    }

private:
    FrameworkTools::DateTime strategyTime;
};

class StrategyData::Container : public GameFramework::Storage::StorageDataContainerOf<StrategyData> {
public:
    using StorageDataContainerOf::StorageDataContainerOf;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserStrategyDataPath(); }
    std::unique_ptr<StrategyData> GetDefaultData() const override { return std::make_unique<StrategyData>(); }
};

}  // namespace Brindle::Storage
