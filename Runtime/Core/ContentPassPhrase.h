#pragma once
#include <string_view>

namespace Brindle::Core {

// The pass phrase of every content envelope is a run-time setting so that a build can ship
// content packed under another phrase; the game and the content tool share the default.
inline constexpr std::string_view kContentPassPhraseSetting = "contentPassPhrase";
inline constexpr std::string_view kDefaultContentPassPhrase = "hJpWnuDy";

}  // namespace Brindle::Core
