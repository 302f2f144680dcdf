#pragma once
// The practice switch: on, the home screen offers the categories and their tags in place of
// the level button. The player's choice is stored and outweighs the `practice` setting; the
// settings popup then rebuilds the home screen below it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/Settings/SettingsSwitchButton.h"

namespace Brindle::UI::Settings {

class PracticeSettingsButton : public SettingsSwitchButton {
public:
    // Layout reference: the tick, shown while practice is on.
    void SetTick(Engine::GameObject* o) { tick = o; }
    Engine::GameObject* Tick() const { return tick.get(); }

    void OnClick() override;

protected:
    void OnInitialize() override;

private:
    void Show(bool on);

    Engine::Ref<Engine::GameObject> tick;
};

}  // namespace Brindle::UI::Settings
