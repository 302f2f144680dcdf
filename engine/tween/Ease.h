#pragma once
// Easing curves: map the linear progress t in [0, 1] of a tween to the progress it shows.
// The back curves leave [0, 1] on purpose (they overshoot, then settle).

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    InOutBack,
};

// The overshoot of the back curves (about 10 % past the end).
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress for t in [0, 1]; t outside is clamped. EaseValue(e, 0) == 0 and
// EaseValue(e, 1) == 1 for every curve.
float EaseValue(Ease ease, float t);

}  // namespace Engine
