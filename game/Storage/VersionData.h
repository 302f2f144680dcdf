/*
 * Keeps facts about the installed application and its launches in one record, apart from the
 * player's own data. Setters route each change through the base record, and a launch is counted by
 * way of its setter. The container makes a new record from defaults supplied by its creator, which
 * is where the first region comes from.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFramework/Runtime/Storage/StorageDataContainer.h"
#include "game/Storage/StorageDataPath.h"
#include "game/Storage/RecordDefaults.h"

namespace Brindle::Storage {

// Key Brindle_Application_Version. The region is the device's network country when the record is made.
class VersionData : public GameFramework::Storage::StorageRecord<VersionData> {
public:
    class Container;
    // Also serves as the default constructor, which leaves the region empty.
    explicit VersionData(std::string region_ = {}) : region(std::move(region_)) {}

    std::int32_t InstallVersionCode() const { return installVersionCode; }
    void SetInstallVersionCode(std::int32_t v) { SetProperty(installVersionCode, v); }
    std::int32_t CurrentVersionCode() const { return currentVersionCode; }
    void SetCurrentVersionCode(std::int32_t v) { SetProperty(currentVersionCode, v); }
    const std::string& Region() const { return region; }
    void SetRegion(std::string v) { SetProperty(region, std::move(v)); }
    const std::string& UpdateConfigCache() const { return updateConfigCache; }
    void SetUpdateConfigCache(std::string v) { SetProperty(updateConfigCache, std::move(v)); }
    std::int32_t LaunchCount() const { return launchCount; }
    void SetLaunchCount(std::int32_t v) { SetProperty(launchCount, v); }
    // One more launch; stays at the largest count instead of overflowing.
    void AddLaunch() {
        // The limit is tested before adding because signed overflow is undefined. A count of
        // 2147483646 becomes 2147483647, and the next call changes nothing.
        if (launchCount < std::numeric_limits<std::int32_t>::max()) SetLaunchCount(launchCount + 1);
    }
    // A negative launch count reads as 0.
    void CheckStoredValues(std::vector<std::string>& corrections) override;

    template <typename V>
    void Fields(V& v) {
        // The quoted names are what the visitor sees, and they differ from the member names; one
        // even contains spaces. Renaming a member is harmless, but changing a quoted name changes
        // the key under which the value is visited.
        v("installVersion", installVersionCode);
        v("currentVersion", currentVersionCode);
        v("region", region);
        v("update config cache", updateConfigCache);
        v("launchCount", launchCount);
    }

private:
    // Both codes hold -1 until one is set or loaded, so 0 stays distinct from "not set".
    std::int32_t installVersionCode = -1;
    std::int32_t currentVersionCode = -1;
    std::string region;
    std::string updateConfigCache;
    // Starts at 0, so the first AddLaunch on a new record gives 1.
    std::int32_t launchCount = 0;
};

class VersionData::Container : public GameFramework::Storage::StorageDataContainerOf<VersionData> {
public:
    Container(GameFramework::Storage::StorageDataContainer* parent, const RecordDefaults& defaults_)
        : StorageDataContainerOf(parent), defaults(defaults_) {}
    // A reference, not a copy: the defaults object must outlive this container, since it is read
    // whenever a default record is made.
    const RecordDefaults& defaults;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::ApplicationVersionDataPath(); }
    // The country code is asked for at this moment, not when the container is built. If no
    // function was supplied, the region is an empty string.
    std::unique_ptr<VersionData> GetDefaultData() const override { return std::make_unique<VersionData>(defaults.countryCode ? defaults.countryCode() : std::string()); }
};

}  // namespace Brindle::Storage
