/*
 * Keeps the one frame clock behind all of Time's static functions. BeginFrame picks the length of
 * the step, fixed or measured, and adds it to the totals once per frame, so game time and the
 * deltas stay constant while a frame runs.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace Engine {
namespace {
struct Clock {
    ClockMode mode = ClockMode::FixedStep;
    double time = 0;
    double real = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    std::int64_t frames = 0;
    bool idle = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Initialised from start, so it has to be declared after it.
    std::chrono::steady_clock::time_point last = start;
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

double Time::time() { return C().time; }
float Time::deltaTime() { return C().delta; }
double Time::realtimeSinceStartup() {
    // Read directly from the steady clock, so in this mode the value moves within a frame and
    // includes stalls that BeginFrame cuts.
    if (C().mode == ClockMode::Real) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - C().start).count();
    }
    return C().real;
}
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
std::int64_t Time::frameCount() { return C().frames; }
float Time::timeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = scale < 0 ? 0 : scale; }
ClockMode Time::Mode() { return C().mode; }
void Time::SetMode(ClockMode mode) {
    C().mode = mode;
    // Time spent before the switch must not count as part of the next measured step.
    C().last = std::chrono::steady_clock::now();
}

void Time::BeginFrame() {
    auto& c = C();
    double step;
    if (c.mode == ClockMode::FixedStep) {
        step = kFixedStep;
    } else {
        auto now = std::chrono::steady_clock::now();
        step = std::chrono::duration<double>(now - c.last).count();
        c.last = now;
        // No earlier frame exists to measure from, so loading time before the first frame is left
        // out.
        if (c.frames == 0) step = kFixedStep;
        // A long stall (debugger, window drag) must not make timers jump by seconds.
        if (step > (c.idle ? kMaxIdleStep : 0.1)) step = c.idle ? kMaxIdleStep : 0.1;
        c.idle = false;
    }
    c.frames += 1;
    c.unscaledDelta = static_cast<float>(step);
    // At scale 0.5 a step of 1/60 s gives a delta of 1/120 s, while the unscaled delta stays 1/60
    // s.
    c.delta = static_cast<float>(step * c.scale);
    c.real += step;
    c.time += step * c.scale;
}

void Time::NoteIdle() { C().idle = true; }

void Time::Reset(ClockMode mode) {
    C() = Clock{};
    C().mode = mode;
}

}  // namespace Engine
