/*
 * Declares a settings switch that supplies its own click action and its own setup.
 */
#pragma once
// The sound switch.
#include "game/UI/Settings/SettingsSwitchButton.h"

namespace Brindle::UI::Settings {

class SoundSettingsButton : public SettingsSwitchButton {
public:
    void OnClick() override;

protected:
    void OnInitialize() override;
};

}  // namespace Brindle::UI::Settings
