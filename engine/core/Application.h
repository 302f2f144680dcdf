#pragma once
// The main loop. One frame runs, in this order:
//   input (frontend events) → components' Start/Update → main-thread queue → routines →
//   tweens → layout → draw → end of frame (deferred destruction)
// Other engine pieces and the framework hook into a phase with AddFrameHook.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Engine {

enum class FramePhase { Input, Update, Queue, Routines, Tweens, Layout, Draw, EndOfFrame };

// What stands between the loop and the device: a window, or an off-screen surface.
class IFrontend {
public:
    virtual ~IFrontend() = default;
    // Feeds input and window events (pause, focus, quit) into the engine.
    virtual void PumpEvents() = 0;
    // Draws the scene if something changed (a window) or keeps the draw list (headless).
    virtual void Draw() = 0;
    // Writes the current frame at the design resolution; false on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // The pixels the game is drawn on (the window's, or the off-screen surface's); false
    // when the frontend cannot tell.
    virtual bool PixelSize(int& width, int& height) const {
        width = height = 0;
        return false;
    }
    // Waits until an event comes or `seconds` pass; true when an event came. Events stay
    // queued for the next PumpEvents.
    virtual bool WaitForEvent(double seconds);
};

class Application {
public:
    // Hooks of one phase run in ascending `order`, then in the order added.
    static ListenerId AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
    static void RemoveFrameHook(ListenerId id);

    // Runs one frame. Without `pumpEvents` the frontend's events wait for the next one.
    static void Frame(bool pumpEvents = true);
    // Runs frames until quit (or until `maxGameSeconds` of game time, when not negative).
    // In real-clock mode it sleeps to hold the target frame rate; on the fixed-step clock it
    // lets the workers finish before every frame.
    static void Run(double maxGameSeconds = -1);

    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    // How long the loop may wait for events before it must run a frame again, when nothing
    // moves: 0 when something is due next frame (queued work, playing tweens, routines that
    // poll), the time to the next routine wait otherwise, infinity for none. Other pieces
    // (tweens) add theirs with AddIdleCheck.
    static double IdleSeconds();
    static ListenerId AddIdleCheck(std::function<double()> secondsUntilNeeded);
    static void RemoveIdleCheck(ListenerId id);
    // Ends a wait for events from any thread (work handed to the main thread); the frontend
    // names how.
    static void WakeUp();
    static void SetWaker(void (*waker)());

    static void SetFrontend(IFrontend* frontend);
    static IFrontend* Frontend();

    // Device notifications (from the frontend, or injected by tests).
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    // Raises the quit notification once and ends Run after the current frame.
    static void Quit();
    static bool IsQuitting();
    static bool IsPaused();

    static Event<bool>& OnPauseChanged();
    static Event<bool>& OnFocusChanged();
    static Event<>& OnQuitting();

    // Back to a fresh state (tests): no quit, no pause, frame rate 60.
    static void Reset();
};

}  // namespace Engine
