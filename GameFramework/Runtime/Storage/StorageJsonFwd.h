#pragma once
// The two JSON types of the stored form, by name only: headers that pass them by reference
// need not compile the JSON library. StorageJson.h has the reading and writing.
#include <nlohmann/json_fwd.hpp>

namespace GameFramework::Storage::StorageJson {

using Out = nlohmann::ordered_json;
using In = nlohmann::json;

}  // namespace GameFramework::Storage::StorageJson
