/*
 * Keeps the progress of a winning streak together with an optional group of numbers and an index.
 * The plain values use the ordinary property setter, while the group goes through the
 * dirty-marking helpers because callers can edit the vector in place. The container supplies the
 * storage path and a blank record.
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

// Key Brindle_User_WinningStreak. The group is absent (null) until drawn.
class WinningStreakData : public GameFramework::Storage::StorageRecord<WinningStreakData> {
public:
    class Container;

    bool IsInitialize() const { return isInitialize; }
    void SetIsInitialize(bool v) { SetProperty(isInitialize, v); }
    std::int32_t WinningStreakCount() const { return winningStreakCount; }
    void SetWinningStreakCount(std::int32_t v) { SetProperty(winningStreakCount, v); }
    // The index and the group are set independently, so a reader must check that the group exists
    // and that the index is within its size.
    std::int32_t WinningStreakGroupIndex() const { return winningStreakGroupIndex; }
    void SetWinningStreakGroupIndex(std::int32_t v) { SetProperty(winningStreakGroupIndex, v); }
    // Collection: reading marks the record dirty.
    std::optional<std::vector<std::int32_t>>& WinningStreakGroup() { return GetPropertyDirty(winningStreakGroup); }
    // Passing an empty optional makes the group absent again, which differs from storing an empty
    // vector.
    void SetWinningStreakGroup(std::optional<std::vector<std::int32_t>> v) { SetPropertyDirty(winningStreakGroup, std::move(v)); }

    template <typename V>
    void Fields(V& v) {
        v("isInitialize", isInitialize);
        v("winningStreakCount", winningStreakCount);
        v("winningStreakGroupIndex", winningStreakGroupIndex);
        // The visitor receives the optional itself, so it has to handle the absent state as well
        // as a list.
        v("winningStreakGroup", winningStreakGroup);
    }

private:
    bool isInitialize = false;
    std::int32_t winningStreakCount = 0;
    std::int32_t winningStreakGroupIndex = 0;
    std::optional<std::vector<std::int32_t>> winningStreakGroup;
};

class WinningStreakData::Container : public GameFramework::Storage::StorageDataContainerOf<WinningStreakData> {
public:
    using StorageDataContainerOf::StorageDataContainerOf;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserWinningStreakDataPath(); }
    // A new record is not initialized, has count 0 and index 0, and has no group.
    std::unique_ptr<WinningStreakData> GetDefaultData() const override { return std::make_unique<WinningStreakData>(); }
};

}  // namespace Brindle::Storage
