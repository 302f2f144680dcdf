#pragma once
// Calendar "now". Injectable: tests and --now set it, and from then on it moves with the
// game's real time (so a fixed start still sees time pass), unless frozen.
#include <chrono>

namespace Engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // From now on Now() starts at `at` and advances with real time since this call.
    static void Set(TimePoint at, bool frozen = false);
    // Moves an injected clock on (tests); on the system clock it starts an injected one.
    static void Advance(std::chrono::system_clock::duration by);
    static void UseSystemClock();
    static bool IsInjected();
};

}  // namespace Engine
