/*
 * Runs the popup from its day buttons' states. Setup initialises the buttons, binds each click to
 * its index and offers the video when a day can be collected. A tap, a finished video and the
 * close button all go through OnRewardButtonClick while such a day exists; it marks the day
 * collected, reports it to the daily-reward manager and asks the view system to close.
 * CollectableIndex reads the button states, so its answer means something only once the buttons
 * are initialised.
 */
#include "game/UI/DailyReward/DailyRewardViewController.h"

#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "game/Player/GemSpawner.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::DailyReward {

void DailyRewardViewController::OnInitialize() {
    View::PopupViewController::OnInitialize();
    parts.noUIElementController->Initialize();
    GenerateUI();
    // After the layout's listeners are bound: it raises the video's current state.
    InitializeObject(parts.rewardVideoButton.get());
}

void DailyRewardViewController::GenerateUI() {
    for (std::size_t i = 0; i < parts.dailyRewardButtons.size(); ++i) {
        auto* button = parts.dailyRewardButtons[i].get();
        // HasInfo and ButtonState are filled in here, so this must come before SetActive below and
        // CollectableIndex after the loop.
        button->Initialize();
        // Only the days the configuration really has are shown.
        button->gameObject()->SetActive(button->HasInfo());
        if (auto* b = button->GetButton()) {
            const int index = static_cast<int>(i);
            b->onClick.Add(this, &DailyRewardViewController::OnRewardButtonClick, index);
        }
    }
    parts.textReward->SetInsertValues({std::to_string(kVideoMultiple) + "\u00D7"});
    const int collectable = CollectableIndex();
    // The video is offered for a day to collect, and only when videos exist at all.
    const bool offerVideo = collectable >= 0 && Ads::RewardVideoButton::IsOffered();
    parts.video->SetActive(offerVideo);
    parts.textReward->gameObject()->SetActive(offerVideo);
    if (collectable >= 0) {
        const auto& info = parts.dailyRewardButtons[static_cast<std::size_t>(collectable)]->DailyRewardInfo();
        // A day of 50 gems shows +150: the day's own 50 and twice that for the video.
        parts.textVideoRewardCount->SetText(std::string("+").append(std::to_string(info.GemCount() * kVideoMultiple)));
    }
}

void DailyRewardViewController::OnVisibleShowing() {
    View::PopupViewController::OnVisibleShowing();
    // The wait starts on the first showing only; showing the popup again must not start a second
    // one.
    if (closeShown) return;
    closeShown = true;
    StartRoutine(ShowCloseLater());
}

Engine::Routine DailyRewardViewController::ShowCloseLater() {
    co_await Engine::WaitForSeconds(kCloseDelay);
    if (auto* visible = parts.noUIElementController->VisibleElement()) visible->Show(false);
}

std::vector<DailyRewardButton*> DailyRewardViewController::DailyRewardButtons() const {
    std::vector<DailyRewardButton*> out;
    for (const auto& b : parts.dailyRewardButtons) out.push_back(b.get());
    return out;
}

int DailyRewardViewController::CollectableIndex() const {
    for (std::size_t i = 0; i < parts.dailyRewardButtons.size(); ++i) {
        auto* button = parts.dailyRewardButtons[i].get();
        if (button->ButtonState() == DailyRewardButton::State::CanCollect) return static_cast<int>(i);
    }
    return -1;
}

void DailyRewardViewController::OnRewardButtonClick(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= parts.dailyRewardButtons.size()) return;
    auto* button = parts.dailyRewardButtons[static_cast<std::size_t>(index)].get();
    // A repeated tap ends here, because the first one has already moved the state to Collected.
    if (button->ButtonState() != DailyRewardButton::State::CanCollect) return;
    // The state changes before the manager is asked, so the day stops being collectable whatever
    // CollectReward returns; the gems fly only when it returns true.
    button->SetButtonState(DailyRewardButton::State::Collected);
    auto* strategy = SystemManager::Strategy();
    const auto& info = button->DailyRewardInfo();
    if (strategy && strategy->DailyReward().CollectReward(info)) {
        Player::GemSpawner::Spawn(button->transform().position(), info.GemCount() / 5, 5);
    }
    // Only this popup closes, whatever may have come over it.
    if (viewElementSystem && viewElementSystem->CurrentViewElementController() == this) viewElementSystem->TryQuitView(false);
}

void DailyRewardViewController::OnVideoButtonFinish() {
    const int index = CollectableIndex();
    if (index < 0) return;
    const auto& info = parts.dailyRewardButtons[static_cast<std::size_t>(index)]->DailyRewardInfo();
    // Spawned before OnRewardButtonClick, which may close the popup that holds the video button
    // used as the starting point.
    Player::GemSpawner::Spawn(parts.video->transform().position(), (info.GemCount() * 2) / 10, 10);
    OnRewardButtonClick(index);
}

void DailyRewardViewController::OnClickClose() {
    const int index = CollectableIndex();
    if (index >= 0) {
        // OnRewardButtonClick asks for the close itself, so the base close must not run as well.
        OnRewardButtonClick(index);
        return;
    }
    // Nothing to collect: the popup just closes.
    View::PopupViewController::OnClickClose();
}

void DailyRewardViewController::EnableInteractable() {
    parts.interactableArea->SetRaycast(true);
}

void DailyRewardViewController::DisableInteractable() {
    parts.interactableArea->SetRaycast(false);
}

}  // namespace Brindle::UI::DailyReward
