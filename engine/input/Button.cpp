/*
 * Tracks whether the pointer is down on and inside a button, and raises the button's events only
 * while it is interactable. IsInteractable is worked out afresh on each call, so the visual state
 * and the clicks follow the current flags and canvas groups. Keyboard presses go through
 * PressMainButton, which looks for a reachable main button and clicks it.
 */
#include "engine/input/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/CanvasGroup.h"

namespace Engine {

void Button::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    Scene::MarkChanged();
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInput(gameObject());
}

// The order decides: Disabled wins over a held pointer, and a press whose pointer has slid off
// reads Normal until it comes back.
Button::State Button::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

bool Button::IsReachable() const {
    if (!IsInteractable()) return false;
    const GameObject* object = gameObject();
    const Rect r = object->transform().rect();
    GameObject* hit = EventSystem::Raycast(object->transform().TransformPoint(r.center()));
    // A child over the centre, such as a label, counts as a hit on the button too.
    return hit && (hit == object || hit->IsChildOf(object));
}

Button* Button::ReachableMainButton() {
    GameObject* root = Scene::Root();
    if (!root) return nullptr;
    Button* found = nullptr;
    // Children come in draw order, so the last one found lies on top.
    for (Button* button : root->GetComponentsInChildren<Button>()) {
        if (button->mainButton_ && button->IsReachable()) found = button;
    }
    return found;
}

bool Button::PressMainButton() {
    Button* button = ReachableMainButton();
    if (!button) return false;
    button->Press();
    return true;
}

void Button::OnPointerDown(const PointerEventData& e) {
    // Recorded even when not interactable, so the state is right once the button reacts again.
    pointerDown_ = true;
    if (IsInteractable()) onPointerDown.Invoke(e);
}

void Button::OnPointerUp(const PointerEventData& e) {
    pointerDown_ = false;
    if (IsInteractable()) onPointerUp.Invoke(e);
}

void Button::OnPointerEnter(const PointerEventData& e) {
    pointerInside_ = true;
    if (IsInteractable()) onPointerEnter.Invoke(e);
}

void Button::OnPointerExit(const PointerEventData& e) {
    pointerInside_ = false;
    if (IsInteractable()) onPointerExit.Invoke(e);
}

void Button::OnPointerClick(const PointerEventData& /*e*/) {
    if (IsInteractable()) onClick.Invoke();
}

// The event system skips disabled components, so no up or exit would arrive to clear these flags.
void Button::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
}

}  // namespace Engine
