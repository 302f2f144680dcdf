#pragma once
// Small string helpers shared by the engine and the game.
#include <string_view>

namespace Engine {

// `text` without the blanks (space, tab, line breaks, form feed, vertical tab) at either end.
std::string_view Trim(std::string_view text);

}  // namespace Engine
