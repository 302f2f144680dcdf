/*
 * Ties the shared switch to the audio controller's music flag, read at initialization and flipped
 * per press.
 */
#pragma once
// The music switch.
#include "game/UI/Settings/SettingsSwitchButton.h"

namespace Brindle::UI::Settings {

class MusicSettingsButton : public SettingsSwitchButton {
public:
    void OnClick() override;

protected:
    void OnInitialize() override;
};

}  // namespace Brindle::UI::Settings
