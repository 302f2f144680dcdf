#pragma once
// Game modes; operations take one, lookups and storage keys do not.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle {

enum class GameMode : std::int32_t {
    Normal = 0,
};

inline constexpr auto GameModeNames = FrameworkTools::MakeEnumNames<GameMode>({
    "Normal",
});

inline constexpr std::int32_t GameModeCount = static_cast<std::int32_t>(GameModeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(GameMode value) { return GameModeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, GameMode& value) {
    return GameModeNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(GameMode value) { return GameModeNames.IsDefined(value); }

}  // namespace Brindle
