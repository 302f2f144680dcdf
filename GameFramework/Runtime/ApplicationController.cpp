/*
 * Turns engine callbacks into events that are created on first access, so raising one without
 * listeners is harmless; pause and focus are reported in one direction only.
 */
#include "GameFramework/Runtime/ApplicationController.h"

namespace GameFramework {

void ApplicationController::Update() { OnUpdate().Invoke(); }

// Resuming raises nothing.
void ApplicationController::OnApplicationPause(bool paused) {
    if (paused) OnPause().Invoke();
}

// Losing focus raises nothing.
void ApplicationController::OnApplicationFocus(bool focused) {
    if (focused) OnFocus().Invoke();
}

void ApplicationController::OnApplicationQuit() { OnQuit().Invoke(); }

}  // namespace GameFramework
