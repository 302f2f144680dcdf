#pragma once
// Forwards the engine's per-frame, pause, focus and quit notifications as events. Lives for
// the whole run, so plain managers host their routines on it.
#include <memory>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/Event.h"

namespace GameFramework {

class ApplicationController : public SingletonBehaviour<ApplicationController> {
public:
    Engine::Event<>& OnUpdate() { return GetEvent(onUpdate); }
    Engine::Event<>& OnPause() { return GetEvent(onPause); }
    Engine::Event<>& OnFocus() { return GetEvent(onFocus); }
    Engine::Event<>& OnQuit() { return GetEvent(onQuit); }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    std::unique_ptr<Engine::Event<>> onUpdate;
    std::unique_ptr<Engine::Event<>> onPause;
    std::unique_ptr<Engine::Event<>> onFocus;
    std::unique_ptr<Engine::Event<>> onQuit;
};

}  // namespace GameFramework
