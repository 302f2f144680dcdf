#pragma once
// The JSON form of a level collection and its packed resource form (the text envelope).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Runtime/Core/LevelCollection.h"

namespace Brindle::Core {

class LevelCollectionJson {
public:
    // Reads a collection. Members are matched by name, a name that matches no field
    // exactly is matched without regard to case, unknown members are ignored, missing
    // ones keep their defaults. Throws ContentError on text that is not JSON of that shape.
    static LevelCollection FromJson(std::string_view json);
    // Compact JSON, members in the order "cpt", "lev", "que", "info", "val", "opt".
    static std::string ToJson(const LevelCollection& collection);

    // The parse entry of a collection resource: UTF-8 text envelope -> collection.
    // Keeps no state, so it may run on any thread. Throws ContentError.
    static LevelCollection ParseLevelCollectionData(std::span<const std::uint8_t> bytes, std::string_view password);
    static LevelCollection ParseLevelCollectionData(std::span<const std::uint8_t> bytes);  // SecretKey()
    // The writer's side: collection -> text envelope.
    static std::string PackLevelCollectionData(const LevelCollection& collection, std::string_view password);
};

}  // namespace Brindle::Core
