/*
 * Roots a storage tree with a single record, the version record, and passes each save down to it
 * through OnSaveData.
 */
#pragma once
#include "GameFramework/Runtime/Storage/StorageDataContainer.h"
#include "game/Storage/RecordDefaults.h"
#include "game/Storage/VersionData.h"

namespace Brindle::Storage {

// Top-level container of the application's records.
class ApplicationDataContainer : public GameFramework::Storage::StorageDataContainer {
public:
    // The null parent makes this the root; the version container receives this object as its
    // parent.
    explicit ApplicationDataContainer(const RecordDefaults& defaults)
        : StorageDataContainer(nullptr), versionDataContainer(this, defaults) {}

    VersionData& Version() { return versionDataContainer.Data(); }

protected:
    void OnSaveData() override { versionDataContainer.SaveData(); }

private:
    VersionData::Container versionDataContainer;
};

}  // namespace Brindle::Storage
