// The loop of a native build: frames one after the other on the calling thread.
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"

namespace Engine {

void Application::Run(double maxGameSeconds) {
    MainThread::BindToCurrentThread();
    double start = Time::time();
    auto next = std::chrono::steady_clock::now();
    while (!Application::IsQuitting()) {
        // On the virtual clock a frame takes no time, so work on the workers would seem to take
        // none either: let it finish first, and the run is the same on any machine.
        if (Time::Mode() == ClockMode::FixedStep) Workers::WaitIdle();
        Frame();
        if (maxGameSeconds >= 0 && Time::time() - start >= maxGameSeconds - 1e-9) break;
        if (Time::Mode() == ClockMode::Real && TargetFrameRate() > 0) {
            next += std::chrono::microseconds(1000000 / TargetFrameRate());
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
