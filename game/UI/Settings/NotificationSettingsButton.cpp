/*
 * Keeps the switch in step with the notification controller: OnInitialize shows the current state
 * and subscribes, and OnClick writes the opposite value.
 */
#include "game/UI/Settings/NotificationSettingsButton.h"

#include "game/Notification/NotificationController.h"
#include "game/SystemManager.h"

namespace Brindle::UI::Settings {

void NotificationSettingsButton::OnInitialize() {
    auto* notification = SystemManager::Notification();
    if (!notification) return;
    ShowOverlay(notification->NotificationEnable());
    notification->OnNotificationEnableChanged().Add(
        [this](Notification::NotificationController*, bool on) { ShowOverlay(on); }, this);
}

void NotificationSettingsButton::OnClick() {
    if (auto* notification = SystemManager::Notification()) {
        // No redraw here: the overlay changes through the handler added in OnInitialize.
        notification->SetNotificationEnable(!notification->NotificationEnable());
    }
}

}  // namespace Brindle::UI::Settings
