#pragma once
// The look of one label role: size, colour, alignment, wrapping, best fit, shadow and
// outline. Screens name a role; a style is adjusted by hand only for one text that really
// differs.
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "game/Tools/LabelRole.h"

namespace Brindle::Tools {

struct LabelStyle {
    // No text is set smaller: 32 px of the 1080-wide canvas are 12 dp on a phone of that
    // width (411 dp), the smallest size Android's guidelines call readable (they warn below
    // 12 sp); in the default 540-wide window it is 16 px.
    static constexpr int kMinReadableSize = 32;

    int size = 44;
    // Best fit down to this size; 0 keeps `size`.
    int minSize = 0;
    Engine::Color color = Engine::Color::White();
    Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter;
    bool wrap = true;
    // Drawn only when their alpha (shadow) or width (outline) is above zero.
    Engine::Color shadow{0, 0, 0, 0};
    Engine::Vec2 shadowOffset{};
    Engine::Color outline{0, 0, 0, 0};
    float outlineWidth = 0;

    static const LabelStyle& For(LabelRole role);
};

}  // namespace Brindle::Tools
