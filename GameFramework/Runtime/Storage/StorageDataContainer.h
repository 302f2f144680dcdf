#pragma once
// Containers group records. A record's change marks its container dirty and the container's
// parents in turn; a save walks down only the dirty branches.
#include <memory>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Storage/StorageData.h"
#include "engine/core/Event.h"

namespace GameFramework::Storage {

class StorageDataContainer {
public:
    // With a parent, this container's OnDirty reaches the parent's DirtyHandler.
    explicit StorageDataContainer(StorageDataContainer* parent = nullptr);
    virtual ~StorageDataContainer() = default;
    StorageDataContainer(const StorageDataContainer&) = delete;
    StorageDataContainer& operator=(const StorageDataContainer&) = delete;

    Engine::Event<>& OnDirty() { return onDirty; }
    bool IsDirty() const { return isDirty; }
    void SetIsDirty(bool value);

    // Becomes dirty (raising OnDirty) unless it already is.
    void DirtyHandler();
    // When dirty: writes what is below (OnSaveData), then turns clean without an event.
    void SaveData();

protected:
    virtual void OnSaveData() = 0;

private:
    Engine::Event<> onDirty;
    bool isDirty = false;
};

class StorageSystem;

// A container of exactly one record of type T, loaded on first access.
template <typename T>
class StorageDataContainerOf : public StorageDataContainer {
public:
    using StorageDataContainer::StorageDataContainer;

    // The record: loaded on first access; when nothing (readable) is stored, the default
    // record is taken and written at once.
    T& Data();
    bool IsLoaded() const { return storageData != nullptr; }

    // The record's path parts.
    virtual std::vector<std::string> StoragePaths() const = 0;
    // A new record with its default values; also the record that a stored text is read into.
    virtual std::unique_ptr<T> GetDefaultData() const = 0;

protected:
    virtual void SaveStorageData(const T& record);
    virtual bool TryLoadStorageData(std::unique_ptr<T>& record);
    void OnSaveData() override;

private:
    std::unique_ptr<T> storageData;
};

}  // namespace GameFramework::Storage

#include "GameFramework/Runtime/Storage/StorageSystem.h"

namespace GameFramework::Storage {

template <typename T>
T& StorageDataContainerOf<T>::Data() {
    if (storageData) return *storageData;
    std::unique_ptr<T> record;
    const bool stored = TryLoadStorageData(record) && record;
    if (!stored) record = GetDefaultData();
    storageData = std::move(record);
    storageData->OnDirty().Add([this] { DirtyHandler(); }, this);
    if (!stored) {
        // Stored at once; if that does not land, the record stays dirty for the next save.
        auto* system = StorageSystem::Instance();
        system->BeginSave();
        SaveStorageData(*storageData);
        system->NoteWritten(*storageData);
        system->EndSave();
    }
    return *storageData;
}

template <typename T>
void StorageDataContainerOf<T>::SaveStorageData(const T& record) {
    StorageSystem::Instance()->SaveStorageData(record, StoragePaths());
}

template <typename T>
bool StorageDataContainerOf<T>::TryLoadStorageData(std::unique_ptr<T>& record) {
    return StorageSystem::Instance()->TryLoadStorageData(record, StoragePaths(), [this] { return GetDefaultData(); });
}

template <typename T>
void StorageDataContainerOf<T>::OnSaveData() {
    if (storageData && storageData->IsDirty()) {
        SaveStorageData(*storageData);
        storageData->SetIsDirty(false);
        // Dirty again if the save it belongs to does not land.
        StorageSystem::Instance()->NoteWritten(*storageData);
    }
}

}  // namespace GameFramework::Storage
