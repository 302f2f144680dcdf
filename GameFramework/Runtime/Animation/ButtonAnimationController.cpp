/*
 * Looks for the button controller both on attachment and in Awake, subscribes to its state changes
 * once, and answers each change by rebuilding a single scale sequence.
 */
#include "GameFramework/Runtime/Animation/ButtonAnimationController.h"

#include "engine/tween/TweenShortcuts.h"

namespace GameFramework::Animation {

void ButtonAnimationController::OnAttached() { TakeButtonController(); }

// The button controller may be added after this component.
void ButtonAnimationController::Awake() { TakeButtonController(); }

void ButtonAnimationController::TakeButtonController() {
    // Both callers may find the controller; without this test the handler would be added twice and
    // run twice per change.
    if (buttonController) return;
    auto* controller = GetComponent<UI::ButtonController>();
    if (!controller) return;
    buttonController = controller;
    controller->OnStateChanged().Add(
        [this](UI::ButtonController*, UI::ButtonController::ButtonState state) { ButtonStateChanged(state); }, this);
}

void ButtonAnimationController::ButtonStateChanged(UI::ButtonController::ButtonState state) {
    auto* target = TargetTransform();
    if (!target) return;
    const float scale = state == UI::ButtonController::ButtonState::Pressed ? kPressedScale : 1.0f;
    // One sequence field serves press and release, so each change replaces the previous tween's
    // handle.
    ResetSequence(sequence).Append(Engine::TweenScale(target->transform(), scale, kDuration).SetEase(Engine::Ease::InOutSine));
}

void ButtonAnimationController::OnDestroy() {
    // The sequence is ended before the base class tears down.
    KillTween(sequence);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace GameFramework::Animation
