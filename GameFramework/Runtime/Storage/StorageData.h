#pragma once
// Base of every persisted record. A record keeps its stored values in private fields and
// hands them out through properties; value setters mark the record dirty only on a real
// change, collection getters always do (the caller may change the collection in place).
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "GameFramework/Runtime/Storage/StorageJson.h"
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

// Derive records from this: the stored form comes from the record's Fields(v).
template <typename Derived>
class StorageRecord : public StorageData {
public:
    void WriteJson(StorageJson::Out& out) const override {
        out = StorageJson::Out::object();
        StorageJson::FieldWriter writer{out};
        const_cast<Derived&>(static_cast<const Derived&>(*this)).Fields(writer);
    }
    void ReadJson(const StorageJson::In& in, std::vector<std::string>& errors) override {
        if (!in.is_object()) throw StoredFormatError("a stored record is a JSON object");
        StorageJson::FieldReader reader{in, &errors};
        static_cast<Derived&>(*this).Fields(reader);
    }
};

}  // namespace GameFramework::Storage
