/*
 * Keeps the list of completed guides. Callers change it through a reference, and as there is no
 * reading-only accessor, even a lookup marks the record, which the next save then writes.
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
#include "game/Strategy/Guide/GuideType.h"

namespace Brindle::Storage {

// Key Brindle_User_Guide.
class GuideData : public GameFramework::Storage::StorageRecord<GuideData> {
public:
    class Container;

    // Collection: reading marks the record dirty.
    std::vector<Strategy::Guide::GuideType>& GuideComplted() { return GetPropertyDirty(guideCompleted); }
    // Takes the list as given, with its order and any duplicates.
    void SetGuideComplted(std::vector<Strategy::Guide::GuideType> v) { SetPropertyDirty(guideCompleted, std::move(v)); }

    template <typename V>
    void Fields(V& v) {
        v("guideCompleted", guideCompleted);
    }

private:
    // A vector does not keep entries unique, so a guide appended twice is held twice.
    std::vector<Strategy::Guide::GuideType> guideCompleted;
};

class GuideData::Container : public GameFramework::Storage::StorageDataContainerOf<GuideData> {
public:
    using StorageDataContainerOf::StorageDataContainerOf;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserGuideDataPath(); }
    std::unique_ptr<GuideData> GetDefaultData() const override { return std::make_unique<GuideData>(); }
};

}  // namespace Brindle::Storage
