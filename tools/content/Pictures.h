#pragma once
// Geometry figures for questions, drawn with cairo and encoded as WebP.
#include <cstdint>
#include <vector>

#include "tools/content/Generator.h"

namespace ContentTool {

inline constexpr int kPictureWidth = 776;   // 1.5 × the 517 × 327 box of the question area
inline constexpr int kPictureHeight = 490;
// The labels' font size in the picture: shown across the question card's width, they read as
// large as the option texts.
inline constexpr double kPictureLabelSize = 72;

// Draws the figure; throws std::runtime_error for an unknown kind.
std::vector<std::uint8_t> DrawPictureWebp(const PictureSpec& spec);

}  // namespace ContentTool
