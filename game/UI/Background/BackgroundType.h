#pragma once
// The backgrounds behind the views. Names are what resource paths carry.
#include <cstdint>
#include <string_view>

namespace Brindle::UI::Background {

enum class BackgroundType : std::int32_t { Loading = 0, Game = 1 };

inline constexpr std::string_view ToString(BackgroundType value) {
    switch (value) {
        case BackgroundType::Loading: return "Loading";
        case BackgroundType::Game: return "Game";
    }
    return {};
}

}  // namespace Brindle::UI::Background
