#pragma once
// Sprites: SVG sources rasterised with rsvg-convert and packed into atlases; fonts.
#include <string>

namespace ContentTool {

// Rasterises content/art and writes the UI atlas, the per-language atlases and the
// backgrounds; returns a short summary.
std::string BuildArt(const std::string& contentDir, const std::string& outDir);

// Copies the game's font files from the system's font directory.
void CopyFonts(const std::string& outDir);

}  // namespace ContentTool
