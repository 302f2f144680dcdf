#pragma once
// The sample cross-promotion tree of the game server: a configuration and one tile per
// promoted app, drawn in the game's colours, so the panel can be seen against a local server.
#include <string>

namespace ContentTool {

// Writes <outDir>/WordServer/CrossPromote_Pin4HP/ (PushConfig and the tiles). Returns a short
// summary; throws std::runtime_error on failure.
std::string BuildPromotion(const std::string& outDir);

}  // namespace ContentTool
