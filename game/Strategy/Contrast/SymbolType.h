#pragma once
// The symbol A/B groups.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle::Strategy::Contrast {

enum class SymbolType : std::int32_t {
    Normal = 0,
    Level = 1,
    Symbol = 2,
    Both = 3,
};

inline constexpr auto SymbolTypeNames = FrameworkTools::MakeEnumNames<SymbolType>({
    "Normal",
    "Level",
    "Symbol",
    "Both",
});

inline constexpr std::int32_t SymbolTypeCount = static_cast<std::int32_t>(SymbolTypeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(SymbolType value) { return SymbolTypeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, SymbolType& value) {
    return SymbolTypeNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(SymbolType value) { return SymbolTypeNames.IsDefined(value); }

}  // namespace Brindle::Strategy::Contrast
