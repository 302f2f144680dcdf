/*
 * Looks up the button controller on attachment, or in Awake if it was added later, and hooks the
 * click in Start.
 */
#include "GameFramework/Runtime/Animation/ButtonSoundController.h"

namespace GameFramework::Animation {

void ButtonSoundController::OnAttached() { buttonController = GetComponent<UI::ButtonController>(); }

void ButtonSoundController::Awake() {
    if (!buttonController) buttonController = GetComponent<UI::ButtonController>();
}

void ButtonSoundController::Start() {
    auto* controller = buttonController.get();
    auto* button = controller ? controller->Button() : nullptr;
    if (!button) return;
    button->onClick.Add(
        [] {
            // Read at each click, so a sound set later still takes effect and an unset one stays
            // silent.
            if (auto& play = PlayClickSound()) play();
        },
        this);
}

}  // namespace GameFramework::Animation
