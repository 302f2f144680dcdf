// The loop of the browser build: one frame per animation frame of the page, and the queued
// work (there are no worker threads) in what is left of the frame's time.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"

namespace Engine {
namespace {

// A frame and its share of the queued work stay well inside one 60 Hz frame, so the page keeps
// drawing while collections load.
constexpr double kWorkSeconds = 0.008;

double start = 0;
double limit = -1;
bool running = false;
bool pausedByPage = false;

void Step() {
    if (!Application::IsQuitting()) {
        if (Time::Mode() == ClockMode::FixedStep) Workers::WaitIdle();
        Application::Frame();
        Workers::RunFor(kWorkSeconds);
        if (limit < 0 || Time::time() - start < limit - 1e-9) return;
    }
    running = false;
    emscripten_cancel_main_loop();
    // The page cannot close itself: it keeps the records and starts again at the home screen.
    EM_ASM({
        if (Module.brindleLoopEnded) Module.brindleLoopEnded();
    });
}

}  // namespace

// The page went to the background (hidden) or came back. Hidden pages get no animation
// frames, so one frame runs now: the pause saves, and what waits to be sent goes out.
extern "C" EMSCRIPTEN_KEEPALIVE void brindle_web_background(int hidden) {
    if (!running) return;
    if (hidden) {
        if (!Application::IsPaused()) {
            pausedByPage = true;
            Application::NotifyPause(true);
        }
        Application::Frame();
    } else if (pausedByPage) {
        pausedByPage = false;
        Application::NotifyPause(false);
    }
}

void Application::Run(double maxGameSeconds) {
    MainThread::BindToCurrentThread();
    start = Time::time();
    limit = maxGameSeconds;
    running = true;
    // Leaving the page is no quit. SDL takes the page's beforeunload for the app terminating, so
    // the loop would end and its end reloads the page (as "yes" in the quit prompt does), which
    // cancels the navigation under way. The records are written as the page hides (page.js).
    emscripten_set_beforeunload_callback(nullptr, nullptr);
    // Never returns: the page's animation frames run the loop from here on.
    emscripten_set_main_loop(&Step, 0, 1);
}

}  // namespace Engine
