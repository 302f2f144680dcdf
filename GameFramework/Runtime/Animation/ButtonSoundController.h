#pragma once
// The click sound of a button: from its first frame, every click of the button on its own
// object plays the click sound. The framework does not know the game's sounds; the game
// sets what playing the click sound means (SetPlayClickSound).
#include <functional>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "engine/core/Ref.h"

namespace GameFramework::Animation {

class ButtonSoundController : public GameFrameworkBehaviour {
public:
    static void SetPlayClickSound(std::function<void()> play) { PlayClickSound() = std::move(play); }
    static std::function<void()>& PlayClickSound() {
        static std::function<void()> play;
        return play;
    }

    UI::ButtonController* GetButtonController() const { return buttonController.get(); }

protected:
    void OnAttached() override;
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<UI::ButtonController> buttonController;
};

}  // namespace GameFramework::Animation
