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
    GameFramework::Wiring::Require(*this, {{"interactableArea", interactableArea},
                                           {"dailyRewardButtons", !dailyRewardButtons.empty()},
                                           {"noUIElementController", noUIElementController},
                                           {"video", video},
                                           {"rewardVideoButton", rewardVideoButton},
                                           {"textReward", textReward},
                                           {"textVideoRewardCount", textVideoRewardCount}});
    if (auto* close = noUIElementController.get()) close->Initialize();
    GenerateUI();
    // After the layout's listeners are bound: it raises the video's current state.
    InitializeObject(rewardVideoButton.get());
}

void DailyRewardViewController::GenerateUI() {
    for (std::size_t i = 0; i < dailyRewardButtons.size(); ++i) {
        auto* button = dailyRewardButtons[i].get();
        if (!button) continue;
        button->Initialize();
        // Only the days the configuration really has are shown.
        button->gameObject()->SetActive(button->HasInfo());
        if (auto* b = button->GetButton()) {
            const int index = static_cast<int>(i);
            b->onClick.Add(this, &DailyRewardViewController::OnRewardButtonClick, index);
        }
    }
    if (auto* text = textReward.get()) text->SetInsertValues({std::to_string(kVideoMultiple) + "\u00D7"});
    const int collectable = CollectableIndex();
    // The video is offered for a day to collect, and only when videos exist at all.
    const bool offerVideo = collectable >= 0 && Ads::RewardVideoButton::IsOffered();
    if (auto* anchor = video.get()) anchor->SetActive(offerVideo);
    if (auto* text = textReward.get()) text->gameObject()->SetActive(offerVideo);
    if (collectable >= 0) {
        const auto& info = dailyRewardButtons[static_cast<std::size_t>(collectable)]->DailyRewardInfo();
        if (auto* text = textVideoRewardCount.get()) text->SetText(std::string("+").append(std::to_string(info.GemCount() * kVideoMultiple)));
    }
}

void DailyRewardViewController::OnVisibleShowing() {
    View::PopupViewController::OnVisibleShowing();
    if (closeShown) return;
    closeShown = true;
    StartRoutine(ShowCloseLater());
}

Engine::Routine DailyRewardViewController::ShowCloseLater() {
    co_await Engine::WaitForSeconds(kCloseDelay);
    if (auto* close = noUIElementController.get()) {
        if (auto* visible = close->VisibleElement()) visible->Show(false);
    }
}

std::vector<DailyRewardButton*> DailyRewardViewController::DailyRewardButtons() const {
    std::vector<DailyRewardButton*> out;
    for (const auto& b : dailyRewardButtons) out.push_back(b.get());
    return out;
}

int DailyRewardViewController::CollectableIndex() const {
    for (std::size_t i = 0; i < dailyRewardButtons.size(); ++i) {
        auto* button = dailyRewardButtons[i].get();
        if (button && button->ButtonState() == DailyRewardButton::State::CanCollect) return static_cast<int>(i);
    }
    return -1;
}

void DailyRewardViewController::OnRewardButtonClick(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= dailyRewardButtons.size()) return;
    auto* button = dailyRewardButtons[static_cast<std::size_t>(index)].get();
    if (!button || button->ButtonState() != DailyRewardButton::State::CanCollect) return;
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
    const auto& info = dailyRewardButtons[static_cast<std::size_t>(index)]->DailyRewardInfo();
    if (auto* anchor = video.get()) {
        Player::GemSpawner::Spawn(anchor->transform().position(), (info.GemCount() * 2) / 10, 10);
    }
    OnRewardButtonClick(index);
}

void DailyRewardViewController::OnClickClose() {
    const int index = CollectableIndex();
    if (index >= 0) {
        OnRewardButtonClick(index);
        return;
    }
    // Nothing to collect: the popup just closes.
    View::PopupViewController::OnClickClose();
}

void DailyRewardViewController::EnableInteractable() {
    if (auto* area = interactableArea.get()) area->SetRaycast(true);
}

void DailyRewardViewController::DisableInteractable() {
    if (auto* area = interactableArea.get()) area->SetRaycast(false);
}

}  // namespace Brindle::UI::DailyReward
