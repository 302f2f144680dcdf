// The loop of a native build: frames one after the other on the calling thread.
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"

namespace Engine {

namespace {
// The longest wait for events when nothing at all is due: what components poll in their
// Update (an ad's close countdown, say) still runs ten times a second.
constexpr double kMaxIdleSeconds = 0.1;
}  // namespace

void Application::Run(double maxGameSeconds) {
    MainThread::BindToCurrentThread();
    double start = Time::time();
    auto next = std::chrono::steady_clock::now();
    bool catchUp = false;       // the frame after a wait: time moves on, events wait
    bool eventWaiting = false;  // ... and the wait ended with an event
    while (!Application::IsQuitting()) {
        // On the virtual clock a frame takes no time, so work on the workers would seem to take
        // none either: let it finish first, and the run is the same on any machine.
        if (Time::Mode() == ClockMode::FixedStep) Workers::WaitIdle();
        const std::uint64_t stamp = Scene::ChangeStamp();
        Frame(!catchUp);
        catchUp = false;
        if (maxGameSeconds >= 0 && Time::time() - start >= maxGameSeconds - 1e-9) break;
        if (Time::Mode() == ClockMode::Real && TargetFrameRate() > 0) {
            const auto period = std::chrono::microseconds(1000000 / TargetFrameRate());
            next += period;
            if (eventWaiting) {
                // The event's frame comes right away, with an ordinary step.
                eventWaiting = false;
                next = std::chrono::steady_clock::now();
                continue;
            }
            // Nothing changed and nothing is due: rather than wake every frame, wait for an
            // event, or until a frame before what is due next.
            if (Frontend() && Scene::ChangeStamp() == stamp && !IsQuitting()) {
                const double seconds = std::chrono::duration<double>(period).count();
                const double idle = std::min(IdleSeconds(), kMaxIdleSeconds) - seconds;
                if (idle > seconds) {
                    eventWaiting = Frontend()->WaitForEvent(idle);
                    // The next frame moves time on over the wait, without the events, so that
                    // what starts after it (from the event, or what was due) does not begin
                    // with a jump.
                    Time::NoteIdle();
                    catchUp = true;
                    next = std::chrono::steady_clock::now();
                    continue;
                }
            }
            auto now = std::chrono::steady_clock::now();
            if (next > now) {
                std::this_thread::sleep_until(next);
            } else if (now - next > std::chrono::milliseconds(100)) {
                next = now;  // fell behind: do not try to catch up in a burst
            }
        }
    }
}

}  // namespace Engine
