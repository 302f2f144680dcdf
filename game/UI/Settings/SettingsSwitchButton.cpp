/*
 * Shows the off overlay when the switch is off; without one, nothing happens.
 */
#include "game/UI/Settings/SettingsSwitchButton.h"

namespace Brindle::UI::Settings {

void SettingsSwitchButton::ShowOverlay(bool switchOn) {
    if (auto* overlay = imageDisable.get()) overlay->SetActive(!switchOn);
}

}  // namespace Brindle::UI::Settings
