#pragma once
// Base of every persisted record. A record keeps its stored values in private fields and
// hands them out through properties; value setters mark the record dirty only on a real
// change, collection getters always do (the caller may change the collection in place).
//
// The header knows the JSON types by name only; a record's stored form (StorageRecord's
// WriteJson and ReadJson) is compiled where StorageRecordJson.h is included, once per
// record type by an explicit instantiation.
#include <string>
#include <utility>
#include <vector>

#include "GameFramework/Runtime/Storage/StorageJsonFwd.h"
#include "engine/core/Event.h"

namespace GameFramework::Storage {

class StorageData {
public:
    StorageData() = default;
    virtual ~StorageData() = default;
    StorageData(const StorageData&) = delete;
    StorageData& operator=(const StorageData&) = delete;

    // Raised when the record turns dirty (once per clean -> dirty transition).
    Engine::Event<>& OnDirty() { return onDirty; }
    bool IsDirty() const { return isDirty; }
    void SetIsDirty(bool value) {
        if (isDirty == value) return;
        isDirty = value;
        if (value) onDirty.Invoke();
    }

    // The stored form (StorageJson).
    virtual void WriteJson(StorageJson::Out& out) const = 0;
    // Overwrites the fields whose stored keys are present. A member that cannot be read
    // keeps its value and is listed in `errors`.
    virtual void ReadJson(const StorageJson::In& in, std::vector<std::string>& errors) = 0;
    // After a stored text was read: brings values that the game cannot use back into range.
    // Each correction is noted in `corrections` naming the member.
    virtual void CheckStoredValues(std::vector<std::string>& corrections) { (void)corrections; }

protected:
    template <typename T, typename U>
    void SetProperty(T& current, U&& value) {
        if (current == value) return;
        current = std::forward<U>(value);
        SetIsDirty(true);
    }
    template <typename T, typename U>
    void SetPropertyDirty(T& current, U&& value) {
        current = std::forward<U>(value);
        SetIsDirty(true);
    }
    template <typename T>
    T& GetPropertyDirty(T& current) {
        SetIsDirty(true);
        return current;
    }

private:
    Engine::Event<> onDirty;
    bool isDirty = false;
};

// Derive records from this: the stored form comes from the record's Fields(v). The two
// members are defined in StorageRecordJson.h; instantiate them once per record:
//     template class GameFramework::Storage::StorageRecord<MyRecord>;
template <typename Derived>
class StorageRecord : public StorageData {
public:
    void WriteJson(StorageJson::Out& out) const override;
    void ReadJson(const StorageJson::In& in, std::vector<std::string>& errors) override;
};

}  // namespace GameFramework::Storage
