#pragma once
// The countdown switch: off is relaxed play (no countdown, no add-time item), from the next
// level on. The player's choice is stored and outweighs the `relaxed` setting.
#include "game/UI/Settings/SettingsSwitchButton.h"

namespace Brindle::UI::Settings {

class CountdownSettingsButton : public SettingsSwitchButton {
public:
    void OnClick() override;

protected:
    void OnInitialize() override;
};

}  // namespace Brindle::UI::Settings
