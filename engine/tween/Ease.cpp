/*
 * Computes easing curves as a pure function of curve and progress: the ends are settled first,
 * then a switch picks the formula for the values strictly between them.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

float EaseValue(Ease ease, float t) {
    // Exact ends: the trigonometric curves would miss them by a rounding error.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float c1 = kBackOvershoot;
    constexpr float c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5; t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) / 2.0f;
        case Ease::InBack:
            // Dips below zero first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            // InBack mirrored, so t = 0.5 gives about 1.088.
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c2 = c1 * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return u * u * ((c2 + 1.0f) * u - c2) / 2.0f;
            // Both halves meet at 0.5: t = 0.5 gives w = -1 and (-1 + 2) / 2.
            const float w = u - 2.0f;
            return (w * w * ((c2 + 1.0f) * w + c2) + 2.0f) / 2.0f;
        }
    }
    return t;
}

}  // namespace Engine
