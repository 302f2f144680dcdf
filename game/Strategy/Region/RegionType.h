#pragma once
// Regions; collections and level counts are looked up under one.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle::Strategy::Region {

enum class RegionType : std::int32_t {
    Normal = 0,
};

inline constexpr auto RegionTypeNames = FrameworkTools::MakeEnumNames<RegionType>({
    "Normal",
});

inline constexpr std::int32_t RegionTypeCount = static_cast<std::int32_t>(RegionTypeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(RegionType value) { return RegionTypeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, RegionType& value) {
    return RegionTypeNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(RegionType value) { return RegionTypeNames.IsDefined(value); }

}  // namespace Brindle::Strategy::Region
