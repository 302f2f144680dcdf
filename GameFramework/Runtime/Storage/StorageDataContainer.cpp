/*
 * Passes a dirty mark up from container to parent and lets a save skip clean containers.
 */
#include "GameFramework/Runtime/Storage/StorageDataContainer.h"

namespace GameFramework::Storage {

StorageDataContainer::StorageDataContainer(StorageDataContainer* parent) {
    // The parent is captured as a raw pointer, so it must outlive any event raised here.
    if (parent) onDirty.Add([parent] { parent->DirtyHandler(); }, parent);
}

void StorageDataContainer::SetIsDirty(bool value) {
    if (isDirty == value) return;
    isDirty = value;
    if (value) onDirty.Invoke();
}

void StorageDataContainer::DirtyHandler() {
    if (isDirty) return;
    SetIsDirty(true);
}

void StorageDataContainer::SaveData() {
    if (!isDirty) return;
    OnSaveData();
    if (isDirty) isDirty = false;  // directly: no event on turning clean
}

}  // namespace GameFramework::Storage
