#pragma once
// Tracks the visual state of the engine button on its own object (Normal, Highlighted,
// Pressed, Disabled) from the pointer events it receives. OnStateChanged is raised once per
// change and never when the state stays the same; while the button does not react, pointer
// events only update whether the pointer is down.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/UI/EventHandler.h"
#include "GameFramework/Runtime/UI/IInteractable.h"
#include "engine/core/Ref.h"
#include "engine/input/Button.h"
#include "engine/render/PointerEvents.h"

namespace GameFramework::UI {

class ButtonController : public GameFrameworkBehaviour,
                         public IInteractable,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IPointerEnterHandler,
                         public Engine::IPointerExitHandler {
public:
    enum class ButtonState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    Engine::Button* Button() const;

    // The button's own interactable flag.
    bool Interactable() const override;
    void SetInteractable(bool interactable) override;

    ButtonState State() const { return state; }
    void SetState(ButtonState value);
    EventHandler<ButtonController, ButtonState>& OnStateChanged() { return onStateChanged; }

    void OnPointerDown(const Engine::PointerEventData& e) override;
    void OnPointerUp(const Engine::PointerEventData& e) override;
    void OnPointerEnter(const Engine::PointerEventData& e) override;
    void OnPointerExit(const Engine::PointerEventData& e) override;

protected:
    void OnAttached() override;
    void Awake() override;

private:
    // The button reacts now (its flag, and no group above refusing input).
    bool Reacts() const;
    void TakeButton();

    mutable Engine::Ref<Engine::Button> button;
    ButtonState state = ButtonState::Normal;
    bool isPointDown = false;
    EventHandler<ButtonController, ButtonState> onStateChanged;
};

}  // namespace GameFramework::UI
