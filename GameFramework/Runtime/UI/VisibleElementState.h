/*
 * The states of a visible element, with fixed 32-bit values.
 */
#pragma once
#include <cstdint>

namespace GameFramework::UI {

enum class VisibleElementState : std::int32_t {
    Hid = 0,
    Showing = 1,
    Shown = 2,
    Hiding = 3,
    Destroy = 4,
};

}  // namespace GameFramework::UI
