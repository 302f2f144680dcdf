/*
 * Returns the system time until a time is injected, then that base plus the real seconds Time has
 * counted since, or the bare base when frozen. In fixed-step mode an injected calendar therefore
 * moves by frames. One mutex guards the state.
 */
#include "engine/core/WallClock.h"

#include <mutex>

#include "engine/core/Time.h"

namespace Engine {
namespace {
struct State {
    std::mutex mutex;
    bool injected = false;
    bool frozen = false;
    WallClock::TimePoint base{};
    double realAtSet = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.injected) return std::chrono::system_clock::now();
    if (s.frozen) return s.base;
    // Set to 12:00:00 at real second 5, the clock reads 12:00:03 at second 8.
    auto elapsed = std::chrono::duration<double>(Time::realtimeSinceStartup() - s.realAtSet);
    return s.base + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void WallClock::Set(TimePoint at, bool frozen) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.injected = true;
    s.frozen = frozen;
    s.base = at;
    s.realAtSet = Time::realtimeSinceStartup();
}

void WallClock::Advance(std::chrono::system_clock::duration by) {
    auto now = Now();
    bool frozen;
    {
        // Now and Set lock this mutex themselves and it is not recursive, so it is held only for
        // this read.
        std::lock_guard lock(S().mutex);
        frozen = S().frozen;
    }
    Set(now + by, frozen);
}

void WallClock::UseSystemClock() {
    std::lock_guard lock(S().mutex);
    S().injected = false;
}

bool WallClock::IsInjected() {
    std::lock_guard lock(S().mutex);
    return S().injected;
}

}  // namespace Engine
