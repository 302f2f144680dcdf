#pragma once
// The backgrounds behind the views. Names are what resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle::UI::Background {

enum class BackgroundType : std::int32_t { Loading = 0, Game = 1 };

inline constexpr auto BackgroundTypeNames = FrameworkTools::MakeEnumNames<BackgroundType>({
    "Loading",
    "Game",
});

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(BackgroundType value) { return BackgroundTypeNames.ToString(value); }

}  // namespace Brindle::UI::Background
