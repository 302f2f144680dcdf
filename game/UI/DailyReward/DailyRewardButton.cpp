#include "game/UI/DailyReward/DailyRewardButton.h"

#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/Tools/Palette.h"

namespace Brindle::UI::DailyReward {

void DailyRewardButton::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    GameFramework::Wiring::Require(*this, {{"button", button},
                                           {"imageCanCollect", imageCanCollect},
                                           {"imageIcon", imageIcon},
                                           {"textDay", textDay},
                                           {"textValue", textValue},
                                           {"imageCollect", imageCollect}});
    ApplyState();
    auto* strategy = SystemManager::Strategy();
    if (!strategy) return;
    auto& manager = strategy->DailyReward();
    hasInfo = manager.TryGetDailyReawrdInfo(type, dailyRewardInfo) && dailyRewardInfo.Day() <= manager.ResetDay();
    if (!hasInfo) return;
    if (auto* text = textDay.get()) text->SetInsertValues({Tools::Palette::Colored(std::to_string(dailyRewardInfo.Day()), Tools::Palette::Lemon)});
    if (auto* text = textValue.get()) text->SetText(std::string("\u00D7").append(std::to_string(dailyRewardInfo.GemCount())));
    switch (manager.GetCollectState(dailyRewardInfo.Day())) {
        case Strategy::DailyReward::DailyRewardManager::CollectState::CanCollect: SetButtonState(State::CanCollect); break;
        case Strategy::DailyReward::DailyRewardManager::CollectState::Collected: SetButtonState(State::Collected); break;
        case Strategy::DailyReward::DailyRewardManager::CollectState::CanNotCollect: break;
    }
}

void DailyRewardButton::SetButtonState(State state) {
    if (state == buttonState) return;
    buttonState = state;
    ApplyState();
}

void DailyRewardButton::ApplyState() {
    if (auto* b = button.get()) b->SetInteractable(buttonState == State::CanCollect);
    if (auto* o = imageCanCollect.get()) o->SetActive(buttonState == State::CanCollect);
    if (auto* o = imageIcon.get()) o->SetActive(buttonState != State::Collected);
    if (auto* o = imageCollect.get()) o->SetActive(buttonState == State::Collected);
}

}  // namespace Brindle::UI::DailyReward
