/*
 * Queues actions under one static lock and runs them from a hook in the frame loop's queue phase.
 * OnInitialize opens the queue and registers the hook; until then AddAction drops what it is
 * given. A delayed action passes through the same queue, and draining it starts a routine that
 * waits before running it.
 */
#include "game/Event/EventController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace Brindle::Event {

std::mutex EventController::lockObj;

namespace {
// Both parameters are taken by value so that they live in the coroutine's frame across the wait,
// after the queued lambda is gone.
Engine::Routine RunAfter(EventController::Action action, float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (action) action();
}
}  // namespace

void EventController::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    {
        std::lock_guard lock(lockObj);
        actions.clear();
        hasQueue = true;
    }
    Engine::Ref<EventController> self(this);
    frameHook = Engine::Application::AddFrameHook(Engine::FramePhase::Queue, [self] {
        if (auto* c = self.get()) c->Drain();
    });
}

void EventController::OnDestroy() {
    if (frameHook) Engine::Application::RemoveFrameHook(frameHook);
    frameHook = 0;
}

void EventController::AddAction(Action action) {
    std::lock_guard lock(lockObj);
    if (!hasQueue) {
        // Nothing can drain it yet; the registry initialises the controller first.
        Engine::Log::Warning("EventController: action added before initialisation was dropped.");
        return;
    }
    actions.push_back(std::move(action));
    // Actions come from other threads: a loop waiting for events runs them now.
    Engine::Application::WakeUp();
}

void EventController::AddAction(Action action, float delay) {
    Engine::Ref<EventController> self(this);
    AddAction([self, action = std::move(action), delay]() mutable {
        if (auto* c = self.get()) c->StartRoutine(RunAfter(std::move(action), delay));
    });
}

void EventController::Drain() {
    for (;;) {
        Action next;
        {
            std::lock_guard lock(lockObj);
            if (actions.empty()) return;
            next = std::move(actions.front());
            actions.pop_front();
        }
        // The lock is already released here, so an action may call AddAction itself without
        // deadlocking on the non-recursive mutex.
        if (next) next();
    }
}

std::size_t EventController::PendingCount() const {
    std::lock_guard lock(lockObj);
    return actions.size();
}

}  // namespace Brindle::Event
