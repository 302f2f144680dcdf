#pragma once
// Frame time. In a window the clock follows the real clock; headless (or in tests) it is a
// fixed-step virtual clock: every frame advances exactly 1/60 s of game and real time, and
// nothing sleeps.
#include <cstdint>

namespace Engine {

enum class ClockMode { Real, FixedStep };

class Time {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    // Game time since start (scaled, stops while the time scale is 0).
    static double time();
    static float deltaTime();
    // Real time since start (not scaled; virtual in fixed-step mode).
    static double realtimeSinceStartup();
    static float unscaledDeltaTime();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);

    static ClockMode Mode();
    static void SetMode(ClockMode mode);

    // Called by the loop at the start of every frame.
    static void BeginFrame();
    // The loop waited for events on purpose: the next frame's step is the whole wait (up to
    // kMaxIdleStep), not cut as a stall would be.
    static constexpr double kMaxIdleStep = 1.0;
    static void NoteIdle();
    // Back to zero (tests).
    static void Reset(ClockMode mode);
};

}  // namespace Engine
