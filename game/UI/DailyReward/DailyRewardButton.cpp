/*
 * Fills one day of the popup from its configured reward and keeps its look in step with its state.
 * Initialising finds the reward by type and the collect state by the reward's day; that and later
 * state changes both go through ApplyState, which sets the tap, highlight, gems and check mark
 * from buttonState.
 */
#include "game/UI/DailyReward/DailyRewardButton.h"

#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/Tools/Palette.h"

namespace Brindle::UI::DailyReward {

void DailyRewardButton::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    // Applied before the early returns below, so a button without a reward still gets the look of
    // its current state.
    ApplyState();
    auto* strategy = SystemManager::Strategy();
    if (!strategy) return;
    auto& manager = strategy->DailyReward();
    // A reward past the reset day counts as missing: with a ResetDay of 7, day 8 leaves hasInfo
    // false.
    hasInfo = manager.TryGetDailyReawrdInfo(type, dailyRewardInfo) && dailyRewardInfo.Day() <= manager.ResetDay();
    if (!hasInfo) return;
    parts.textDay->SetInsertValues({Tools::Palette::Colored(std::to_string(dailyRewardInfo.Day()), Tools::Palette::Lemon)});
    parts.textValue->SetText(std::string("\u00D7").append(std::to_string(dailyRewardInfo.GemCount())));
    switch (manager.GetCollectState(dailyRewardInfo.Day())) {
        case Strategy::DailyReward::DailyRewardManager::CollectState::CanCollect: SetButtonState(State::CanCollect); break;
        case Strategy::DailyReward::DailyRewardManager::CollectState::Collected: SetButtonState(State::Collected); break;
        // Nothing to set: buttonState starts as CanNotCollect and was applied above.
        case Strategy::DailyReward::DailyRewardManager::CollectState::CanNotCollect: break;
    }
}

void DailyRewardButton::SetButtonState(State state) {
    if (state == buttonState) return;
    buttonState = state;
    ApplyState();
}

void DailyRewardButton::ApplyState() {
    parts.button->SetInteractable(buttonState == State::CanCollect);
    parts.imageCanCollect->SetActive(buttonState == State::CanCollect);
    parts.imageIcon->SetActive(buttonState != State::Collected);
    parts.imageCollect->SetActive(buttonState == State::Collected);
}

}  // namespace Brindle::UI::DailyReward
