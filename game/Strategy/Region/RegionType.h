#pragma once
// Regions; collections and level counts are looked up under one.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Brindle::Strategy::Region {

enum class RegionType : std::int32_t {
    Normal = 0,
};

inline constexpr std::int32_t RegionTypeCount = 1;

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(RegionType value) {
    constexpr std::string_view names[] = {
        "Normal",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, RegionType& value) {
    for (std::int32_t i = 0; i < RegionTypeCount; ++i) {
        if (ToString(static_cast<RegionType>(i)) == text) {
            value = static_cast<RegionType>(i);
            return true;
        }
    }
    return false;
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(RegionType value) { return !ToString(value).empty(); }

}  // namespace Brindle::Strategy::Region
