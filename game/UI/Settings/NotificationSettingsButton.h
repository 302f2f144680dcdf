/*
 * Ties the shared switch to the notification controller's enable flag, read at initialization and
 * flipped per press.
 */
#pragma once
// The reminders switch.
#include "game/UI/Settings/SettingsSwitchButton.h"

namespace Brindle::UI::Settings {

class NotificationSettingsButton : public SettingsSwitchButton {
public:
    void OnClick() override;

protected:
    void OnInitialize() override;
};

}  // namespace Brindle::UI::Settings
