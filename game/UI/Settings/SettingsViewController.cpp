/*
 * Drives the settings popup: prepares its five switches and turns taps into view changes. The
 * level, progress and language taps and the practice switch share one leaving flag, which is set
 * once and not cleared again, so whichever comes first shuts out the others. The support and
 * privacy taps leave the popup open.
 */
#include "game/UI/Settings/SettingsViewController.h"

#include "GameFramework/Runtime/Wiring.h"
#include "game/UI/Settings/SupportMail.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Settings {

void SettingsViewController::OnInitialize() {
    View::PopupViewController::OnInitialize();
    InitializeObject(parts.musicButton.get());
    InitializeObject(parts.soundButton.get());
    InitializeObject(parts.notificationButton.get());
    InitializeObject(parts.countdownButton.get());
    InitializeObject(parts.practiceButton.get());
}

void SettingsViewController::LeaveFor(View::ViewType type) {
    if (leaving || !viewElementSystem) return;
    leaving = true;
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(false);
    // The quit names no view, so it has to come before the next view is entered.
    viewElementSystem->TryQuitView(false);
    viewElementSystem->EnterView(type, false);
}

void SettingsViewController::OnPracticeChanged() {
    if (leaving || !viewElementSystem) return;
    // Set before the wait begins, so LeaveFor ignores a tap made during the 0.35 seconds.
    leaving = true;
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(false);
    StartRoutine(RebuildHome());
}

Engine::Routine SettingsViewController::RebuildHome() {
    // Long enough to see the tick change.
    co_await Engine::WaitForSeconds(0.35);
    // Read again because the check in OnPracticeChanged was made before the wait.
    auto* views = viewElementSystem;
    if (!views) co_return;
    views->TryQuitView(false);
    View::ViewType top{};
    // Asked only after the quit: Home is rebuilt when it is the top view by then, and another view
    // on top stays as it is.
    if (views->TryGetTopViewType(top) && top == View::ViewType::Home) views->ChangeView(View::ViewType::Home, false);
}

void SettingsViewController::OnClickLevel() { LeaveFor(View::ViewType::Level); }

void SettingsViewController::OnClickProgress() { LeaveFor(View::ViewType::Progress); }

void SettingsViewController::OnClickLanguage() { LeaveFor(View::ViewType::Language); }

void SettingsViewController::OnClickSupport() { SupportMail::OpenSupportMail(); }

void SettingsViewController::OnClickPrivacyPolicy() { SupportMail::OpenPrivacyPolicy(); }

}  // namespace Brindle::UI::Settings
