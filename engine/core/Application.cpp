/*
 * Keeps the loop's process-wide state and runs a frame as a fixed sequence of engine steps with
 * registered hooks between them. Frame drives the frontend and the hooks, and IdleSeconds tells
 * Run how long it may wait before the next frame. Pause, focus and quit notices go to the scene's
 * components first, then to the event listeners. The state has no lock; only the waker is atomic.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

struct Hook {
    ListenerId id;
    int order;
    std::function<void()> fn;
};

// Must match the number of FramePhase values, since a phase indexes the hook array directly.
constexpr int kPhases = 8;

struct IdleCheck {
    ListenerId id;
    std::function<double()> fn;
};

// Kept apart from AppState and atomic because WakeUp may be called from any thread.
std::atomic<void (*)()> g_waker{nullptr};

struct AppState {
    std::array<std::vector<Hook>, kPhases> hooks;
    std::vector<IdleCheck> idleChecks;
    // Shared by hooks and idle checks, so no id is used for both.
    ListenerId nextId = 0;
    int targetFps = 60;
    IFrontend* frontend = nullptr;
    bool quitting = false;
    // `quitting` ends the loop; this one keeps the quit notice from being sent twice.
    bool quitRaised = false;
    bool paused = false;
    Event<bool> onPause;
    Event<bool> onFocus;
    Event<> onQuit;
};

// Never deleted, so destructors of static objects can still use it at exit.
AppState& A() {
    static AppState* a = new AppState();
    return *a;
}

// Because of the copy, a hook removed during its phase still runs this once, and one added waits
// for the phase's next run.
void RunHooks(FramePhase phase) {
    // Copy: hooks may add or remove hooks.
    auto hooks = A().hooks[static_cast<int>(phase)];
    for (auto& h : hooks) {
        if (h.fn) h.fn();
    }
}

}  // namespace

ListenerId Application::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
    auto& list = A().hooks[static_cast<int>(phase)];
    Hook h{++A().nextId, order, std::move(hook)};
    // upper_bound lands behind equal orders: a new 0 among 0, 0, 5 goes in at index 2, so ties
    // keep the order of adding.
    auto pos = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& x) { return o < x.order; });
    list.insert(pos, std::move(h));
    return A().nextId;
}

void Application::RemoveFrameHook(ListenerId id) {
    for (auto& list : A().hooks) {
        std::erase_if(list, [id](const Hook& h) { return h.id == id; });
    }
}

// The default only sleeps: nothing cuts it short, and it never reports an event.
bool IFrontend::WaitForEvent(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return false;
}

// The nearest need wins: a routine due in 0.4 s and a check answering 0.05 give 0.05. An overdue,
// negative answer becomes 0.
double Application::IdleSeconds() {
    if (MainThread::Pending() > 0) return 0;
    double s = Routines::NextWakeSeconds();
    auto checks = A().idleChecks;
    for (auto& c : checks) {
        if (c.fn) s = std::min(s, c.fn());
    }
    return std::max(s, 0.0);
}

ListenerId Application::AddIdleCheck(std::function<double()> secondsUntilNeeded) {
    A().idleChecks.push_back({++A().nextId, std::move(secondsUntilNeeded)});
    return A().nextId;
}

void Application::RemoveIdleCheck(ListenerId id) {
    std::erase_if(A().idleChecks, [id](const IdleCheck& c) { return c.id == id; });
}

void Application::WakeUp() {
    // Loaded once, so the pointer tested is the pointer called even if SetWaker runs meanwhile.
    if (auto* waker = g_waker.load()) waker();
}

void Application::SetWaker(void (*waker)()) { g_waker.store(waker); }

void Application::Frame(bool pumpEvents) {
    Time::BeginFrame();
    Input::BeginFrame();
    if (A().frontend && pumpEvents) {
        A().frontend->PumpEvents();
        Input::ApplyPending();
    }
    RunHooks(FramePhase::Input);
    Scene::StartAndUpdate();
    RunHooks(FramePhase::Update);
    // Comes before the routines step, so they see what the queued work changed in this same frame.
    MainThread::Drain();
    RunHooks(FramePhase::Queue);
    Routines::Step();
    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Draw);
    if (A().frontend) A().frontend->Draw();
    RunHooks(FramePhase::EndOfFrame);
    // Comes last, so objects queued by GameObject::Destroy can still be reached while drawing and
    // in the end-of-frame hooks.
    Scene::ProcessDestroyed();
}

void Application::SetTargetFrameRate(int fps) { A().targetFps = fps; }
int Application::TargetFrameRate() { return A().targetFps; }

// Not owned: the frontend must outlive its use here. With null, Frame skips events and drawing.
void Application::SetFrontend(IFrontend* frontend) { A().frontend = frontend; }
IFrontend* Application::Frontend() { return A().frontend; }

void Application::NotifyPause(bool paused) {
    // Set first, so callbacks that ask IsPaused get the new value.
    A().paused = paused;
    Scene::BroadcastPause(paused);
    A().onPause.Invoke(paused);
}

void Application::NotifyFocus(bool focused) {
    Scene::BroadcastFocus(focused);
    A().onFocus.Invoke(focused);
}

void Application::Quit() {
    A().quitting = true;
    if (A().quitRaised) return;
    // Set before the broadcast, so a callback that calls Quit again returns at once.
    A().quitRaised = true;
    Scene::BroadcastQuit();
    A().onQuit.Invoke();
}

bool Application::IsQuitting() { return A().quitting; }
bool Application::IsPaused() { return A().paused; }

Event<bool>& Application::OnPauseChanged() { return A().onPause; }
Event<bool>& Application::OnFocusChanged() { return A().onFocus; }
Event<>& Application::OnQuitting() { return A().onQuit; }

// Hooks, idle checks, listeners, the frontend and the waker stay registered.
void Application::Reset() {
    A().quitting = false;
    A().quitRaised = false;
    A().paused = false;
    A().targetFps = 60;
}

}  // namespace Engine
