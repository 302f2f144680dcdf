/*
 * Keeps a button's visual state in step with its interactable flag and the pointer events on its
 * object. The button is looked up on attach, again on wake, and lazily by Button() if still
 * missing. Pointer handlers and SetInteractable() both go through SetState(), which drops repeats
 * and raises the event. While the button does not react, the state stays as it was.
 */
#include "GameFramework/Runtime/UI/ButtonController.h"

#include "engine/core/GameObject.h"

namespace GameFramework::UI {

void ButtonController::OnAttached() { TakeButton(); }

// The button may be added after this component; take it once the object wakes.
void ButtonController::Awake() {
    if (!button) TakeButton();
}

void ButtonController::TakeButton() {
    auto* b = gameObject() ? gameObject()->GetComponent<Engine::Button>() : nullptr;
    if (!b) return;
    button = b;
    SetState(b->interactable() ? ButtonState::Normal : ButtonState::Disabled);
}

Engine::Button* ButtonController::Button() const {
    // Lookup is retried on each call until a button is found, then the result is kept.
    if (!button && gameObject()) button = gameObject()->GetComponent<Engine::Button>();
    return button.get();
}

bool ButtonController::Interactable() const {
    auto* b = Button();
    return b && b->interactable();
}

void ButtonController::SetInteractable(bool interactable) {
    auto* b = Button();
    if (!b || b->interactable() == interactable) return;
    b->SetInteractable(interactable);
    // The flag is read back, and enabling leaves any state but Disabled untouched.
    if (!b->interactable() && state != ButtonState::Disabled) {
        SetState(ButtonState::Disabled);
    } else if (b->interactable() && state == ButtonState::Disabled) {
        SetState(ButtonState::Normal);
    }
}

void ButtonController::SetState(ButtonState value) {
    if (state == value) return;
    // Stored before the event so that listeners calling State() see the new value.
    state = value;
    onStateChanged.Invoke(this, value);
}

bool ButtonController::Reacts() const {
    auto* b = Button();
    return b && b->IsInteractable();
}

void ButtonController::OnPointerDown(const Engine::PointerEventData&) {
    isPointDown = true;
    if (Reacts()) SetState(ButtonState::Pressed);
}

void ButtonController::OnPointerUp(const Engine::PointerEventData&) {
    isPointDown = false;
    if (Reacts()) SetState(ButtonState::Normal);
}

void ButtonController::OnPointerEnter(const Engine::PointerEventData&) {
    // A press dragged out and back in shows Pressed again, because leaving does not clear
    // isPointDown.
    if (Reacts()) SetState(isPointDown ? ButtonState::Pressed : ButtonState::Highlighted);
}

void ButtonController::OnPointerExit(const Engine::PointerEventData&) {
    if (Reacts()) SetState(ButtonState::Normal);
}

}  // namespace GameFramework::UI
