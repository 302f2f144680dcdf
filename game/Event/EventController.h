#pragma once
// The main-thread dispatcher: any thread hands it actions, and they run on the main thread
// in the next frame, in the order added. Its queue is the one lock of the game.
#include <deque>
#include <functional>
#include <mutex>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/Event.h"

namespace Brindle::Event {

class EventController : public GameFramework::SingletonBehaviour<EventController> {
public:
    using Action = std::function<void()>;

    // Callable from any thread.
    void AddAction(Action action);
    // Runs `action` `delay` seconds of game time after the frame in which the queue is drained.
    void AddAction(Action action, float delay);

    // Runs every queued action, and those they add, now (the loop calls it once per frame).
    void Drain();
    std::size_t PendingCount() const;

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    static std::mutex lockObj;
    std::deque<Action> actions;
    bool hasQueue = false;
    Engine::ListenerId frameHook = 0;
};

}  // namespace Brindle::Event
