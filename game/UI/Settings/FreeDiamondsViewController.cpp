/*
 * Runs the free-gems popup from its message to its payment. OnInitialize fills in the gem total;
 * OnVideoFinish spawns the gems and asks the view system to close the popup. The paid flag ties
 * the steps together: once set, it blocks a second payment and keeps EnableInteractable from
 * giving input back.
 */
#include "game/UI/Settings/FreeDiamondsViewController.h"

#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "game/Player/GemSpawner.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Settings {

void FreeDiamondsViewController::OnInitialize() {
    View::PopupViewController::OnInitialize();
    // Uses the same constants as the spawn below, so the promise matches the payment: 10 * 5 shows
    // 50.
    parts.textMassage->SetInsertValues({std::to_string(kGemValue * kGemCount)});
    InitializeObject(parts.rewardVideoButton.get());
}

void FreeDiamondsViewController::OnVideoFinish() {
    // One video, one payment, whatever the ad reports after it.
    if (paid) return;
    paid = true;
    Player::GemSpawner::Spawn(transform().position(), kGemValue, kGemCount);
    if (viewElementSystem) viewElementSystem->TryQuitView(false);
}

void FreeDiamondsViewController::DisableInteractable() {
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(false);
}

void FreeDiamondsViewController::EnableInteractable() {
    // After payment the popup is on its way out, so a late call must not make it tappable again.
    if (paid) return;
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(true);
}

}  // namespace Brindle::UI::Settings
