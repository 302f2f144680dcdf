#pragma once
// Game modes; operations take one, lookups and storage keys do not.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Brindle {

enum class GameMode : std::int32_t {
    Normal = 0,
};

inline constexpr std::int32_t GameModeCount = 1;

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(GameMode value) {
    constexpr std::string_view names[] = {
        "Normal",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, GameMode& value) {
    for (std::int32_t i = 0; i < GameModeCount; ++i) {
        if (ToString(static_cast<GameMode>(i)) == text) {
            value = static_cast<GameMode>(i);
            return true;
        }
    }
    return false;
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(GameMode value) { return !ToString(value).empty(); }

}  // namespace Brindle
