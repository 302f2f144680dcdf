#pragma once
// The game's colours by name. Builders and controllers use these names, never literals, so
// that a screen added later looks like the ones already there.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace Brindle::Tools {

class Palette {
    using Color = Engine::Color;

public:
    // Every text stands out from what lies behind it at least this much (WCAG AA for text).
    static constexpr double kMinTextContrast = 4.5;

    // Inks: text on white cards, secondary lines, and text that cannot be used now.
    static constexpr Color Ink = Color::Rgba8(0x16, 0x35, 0x7F);
    static constexpr Color MutedInk = Color::Rgba8(0x52, 0x61, 0x8F);
    static constexpr Color DisabledInk = Color::Rgba8(0x4A, 0x53, 0x63);
    // Text on the blue background: full and faint (the version line).
    static constexpr Color White = Color::White();
    static constexpr Color FaintWhite = Color::Rgba8(0xFF, 0xFF, 0xFF, 0xB3);
    // A second line on a blue card (a difficulty's example).
    static constexpr Color PaleWhite = Color::Rgba8(0xF4, 0xF7, 0xFF, 0xE6);

    // Right is green, wrong is red, gems are cyan.
    static constexpr Color RightGreen = Color::Rgba8(0x2E, 0x7D, 0x1A);
    static constexpr Color WrongRed = Color::Rgba8(0xC6, 0x28, 0x28);
    static constexpr Color WrongBar = Color{1, 0.5f, 0.45f, 1};
    static constexpr Color GemCyan = Color::Rgba8(0x29, 0xD3, 0xE8);

    // The named accents.
    static constexpr Color Coral = Color::Rgba8(0xE2, 0x68, 0x4D);
    static constexpr Color Lime = Color::Rgba8(0xAB, 0xFF, 0x26);
    static constexpr Color Lemon = Color::Rgba8(0xE6, 0xF9, 0x44);

    // Blues, from the brightest to the deepest: accents on cards, then the background's
    // gradient (top of the home screen down to the bottom of the loading screen).
    static constexpr Color AccentBlue = Color::Rgba8(0x2F, 0x6F, 0xDE);
    static constexpr Color SkyBlue = Color::Rgba8(0x2A, 0x66, 0xE0);
    static constexpr Color RoyalBlue = Color::Rgba8(0x1E, 0x4F, 0xB0);
    static constexpr Color NavyBlue = Color::Rgba8(0x0F, 0x2A, 0x80);
    static constexpr Color Midnight = Color::Rgba8(0x0B, 0x1F, 0x66);

    // Cards: the white card, and the pale blue of a frame inside one.
    static constexpr Color CardWhite = Color::White();
    static constexpr Color CardTint = Color::Rgba8(0xE8, 0xEF, 0xFF);

    // The ribbon of a result screen's headline, and its edge (the text's outline).
    static constexpr Color BannerEdge = Color::Rgba8(0xB3, 0x5A, 0x00);
    static constexpr Color BannerRedEdge = Color::Rgba8(0x8E, 0x16, 0x16);
    // The streak number in its line of text.
    static constexpr Color StreakNumber = Lemon;

    // Shadows and veils.
    static constexpr Color NumberShadow = Color::Rgba8(0x0B, 0x1F, 0x66, 0x80);
    static constexpr Color CaptionShadow = Color::Rgba8(0x0B, 0x1F, 0x66, 0x99);
    static constexpr Color ButtonLabelShadow = Color::Rgba8(0x2E, 0x7D, 0x1A, 0xCC);
    static constexpr Color CardShadow = Color::Rgba8(0x0B, 0x1F, 0x66, 0x59);
    static constexpr Color SoftOutline = Color{0, 0, 0, 0.25f};
    static constexpr Color ToastBackdrop = Color::Rgba8(0x0B, 0x1F, 0x66, 0xE6);
    // Behind a popup: the screen below stays readable but out of reach.
    static constexpr Color Backdrop = Color{0, 0, 0, 0.6f};
    // Behind a gift that opens: the screen sinks back.
    static constexpr Color GiftVeil = Color::Rgba8(0x06, 0x12, 0x3D, 0xE0);
    // The countdown's glow, and a fully transparent image that only measures.
    static constexpr Color Glow = Color{1, 1, 1, 0.35f};
    static constexpr Color Clear = Color{1, 1, 1, 0};
    // An item button that cannot be used now: its picture, its label, and its icon when
    // nothing is left of it.
    static constexpr Color DimmedPicture = Color{0.55f, 0.58f, 0.64f, 1};
    static constexpr Color DimmedLabel = Color{0.8f, 0.82f, 0.86f, 1};
    static constexpr Color Greyed = Color{0.3f, 0.3f, 0.3f, 1};

    // A colour as rich-text markup reads it: "#RRGGBB", or "#RRGGBBAA" when not opaque.
    static std::string Markup(Color c) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string hex = "#";
        const auto put = [&](float channel) {
            const int byte = std::clamp(static_cast<int>(std::lround(channel * 255.0f)), 0, 255);
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 15];
        };
        put(c.r);
        put(c.g);
        put(c.b);
        if (c.a < 1) put(c.a);
        return hex;
    }
    // `text` in colour `c` inside a rich text.
    static std::string Colored(const std::string& text, Color c) {
        return "<color=" + Markup(c) + ">" + text + "</color>";
    }
};

}  // namespace Brindle::Tools
