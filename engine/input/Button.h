#pragma once
// A touch button: raises its events only while it is interactable (its own flag, enabled,
// and every canvas group above accepting input) and keeps a visual state for whatever
// draws it (Normal, Highlighted, Pressed, Disabled).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/PointerEvents.h"

namespace Engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // The button reacts now: interactable, enabled and active, and no canvas group above
    // refuses input.
    bool IsInteractable() const;

    // Pressed while held down (and the pointer is over it), Highlighted while the pointer is
    // over it, Disabled when it does not react.
    State state() const;
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerEnter;
    Event<const PointerEventData&> onPointerExit;
    Event<> onClick;

    // Clicks as if tapped, when interactable (keyboard, tests).
    void Press();

    // The main button of its screen: the one Enter or Space presses.
    bool mainButton() const { return mainButton_; }
    void SetMainButton(bool on) { mainButton_ = on; }
    // Whether a tap on the button's centre would reach it now: it is the topmost object
    // there (or holds it) and takes input.
    bool IsReachable() const;
    // The main button that a player could tap now, the one drawn last when several could;
    // null when none.
    static Button* ReachableMainButton();
    // Presses it (Enter and Space); false when there is none.
    static bool PressMainButton();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool mainButton_ = false;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace Engine
