#pragma once
// The stored form of StorageRecord<Derived>. Included by the one source that instantiates
// the records (and by tests with records of their own); nothing else needs the JSON library.
#include <string>
#include <vector>

#include "GameFramework/Runtime/Storage/StorageData.h"
#include "GameFramework/Runtime/Storage/StorageJson.h"

namespace GameFramework::Storage {

template <typename Derived>
void StorageRecord<Derived>::WriteJson(StorageJson::Out& out) const {
    out = StorageJson::Out::object();
    StorageJson::FieldWriter writer{out};
    const_cast<Derived&>(static_cast<const Derived&>(*this)).Fields(writer);
}

template <typename Derived>
void StorageRecord<Derived>::ReadJson(const StorageJson::In& in, std::vector<std::string>& errors) {
    if (!in.is_object()) throw StoredFormatError("a stored record is a JSON object");
    StorageJson::FieldReader reader{in, &errors, &errors, {}};
    static_cast<Derived&>(*this).Fields(reader);
}

}  // namespace GameFramework::Storage
