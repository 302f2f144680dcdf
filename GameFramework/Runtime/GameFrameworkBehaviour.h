#pragma once
// The base of every engine component of the framework and the game: initialised once by
// its owner (registry, view system, parent widget).
#include <memory>

#include "GameFramework/Runtime/IInitialize.h"
#include "engine/core/Component.h"

// Only the files that run tweens include the tween headers.
namespace Engine {
class Sequence;
class Tween;
}  // namespace Engine

namespace GameFramework {

class GameFrameworkBehaviour : public Engine::Component, public IInitialize {
public:
    // Runs OnInitialize() the first time only; IsInitialize() turns true after it returns.
    void Initialize() final;
    bool IsInitialize() const { return isInitialize; }

    // The event in the slot, created empty on first access so listeners can be added
    // before anything was raised.
    template <typename E>
    static E& GetEvent(std::unique_ptr<E>& slot) {
        if (!slot) slot = std::make_unique<E>();
        return *slot;
    }

    // Stops the sequence in the slot if it still runs (without completing it), puts a new
    // empty sequence there and returns it.
    static Engine::Sequence& ResetSequence(Engine::Sequence& sequence);
    // Stops the tween if it is still active, without completing it; an empty or discarded
    // tween is ignored.
    static void KillTween(const Engine::Tween& tween);

    // Initialises the target if it is a framework component; returns it unchanged.
    template <typename T>
    static T* InitializeObject(T* target) {
        if (auto* b = dynamic_cast<GameFrameworkBehaviour*>(target)) b->Initialize();
        return target;
    }

protected:
    // Subclasses that override it call the base first.
    virtual void OnInitialize() {}

private:
    bool isInitialize = false;
};

}  // namespace GameFramework
