#pragma once
// The symbol A/B groups.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Brindle::Strategy::Contrast {

enum class SymbolType : std::int32_t {
    Normal = 0,
    Level = 1,
    Symbol = 2,
    Both = 3,
};

inline constexpr std::int32_t SymbolTypeCount = 4;

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(SymbolType value) {
    constexpr std::string_view names[] = {
        "Normal",
        "Level",
        "Symbol",
        "Both",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, SymbolType& value) {
    for (std::int32_t i = 0; i < SymbolTypeCount; ++i) {
        if (ToString(static_cast<SymbolType>(i)) == text) {
            value = static_cast<SymbolType>(i);
            return true;
        }
    }
    return false;
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(SymbolType value) { return !ToString(value).empty(); }

}  // namespace Brindle::Strategy::Contrast
