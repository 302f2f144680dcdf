#pragma once
// A switch of the pause and settings popups: a press flips it, and an overlay shows while it
// is off (also when it is flipped elsewhere).
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Brindle::UI::Settings {

class SettingsSwitchButton : public GameFramework::GameFrameworkBehaviour {
public:
    // Layout reference: shown while the switch is off.
    void SetImageDisable(Engine::GameObject* o) { imageDisable = o; }
    Engine::GameObject* ImageDisable() const { return imageDisable.get(); }

    // Bound to the button.
    virtual void OnClick() = 0;

protected:
    void ShowOverlay(bool switchOn);

private:
    Engine::Ref<Engine::GameObject> imageDisable;
};

}  // namespace Brindle::UI::Settings
