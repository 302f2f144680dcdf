#pragma once
// What the update check decided.
// Values are what the code compares; names are what the log shows.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle::Strategy::Update {

enum class UpdateType : std::int32_t {
    None = 0,
    SuggestUpdate = 1,
    ForceUpdate = 2,
    NoRemindUpdate = 3,
};

inline constexpr auto UpdateTypeNames = FrameworkTools::MakeEnumNames<UpdateType>({
    "None",
    "SuggestUpdate",
    "ForceUpdate",
    "NoRemindUpdate",
});

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(UpdateType value) { return UpdateTypeNames.ToString(value); }

}  // namespace Brindle::Strategy::Update
