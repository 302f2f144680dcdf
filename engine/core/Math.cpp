/*
 * Turns hex colour text into a Color, leaving the output untouched when parsing fails.
 */
#include "engine/core/Math.h"

namespace Engine {
namespace {
int Hex(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::TryParseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    std::uint8_t v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int hi = Hex(text[i * 2]), lo = Hex(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        // For "80", hi is 8 and lo is 0, giving 128.
        v[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = Rgba8(v[0], v[1], v[2], v[3]);
    return true;
}

}  // namespace Engine
