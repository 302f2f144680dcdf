#pragma once
// One day of the daily-reward popup: its day, its gems, and whether it can be collected
// (highlighted and tappable), is still to come, or was collected (a check mark instead of
// the gems).
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Button.h"
#include "engine/render/Text.h"
#include "game/Configure/GameConfigure.h"

namespace Brindle::UI::DailyReward {

class DailyRewardButton : public GameFramework::GameFrameworkBehaviour {
public:
    enum class State { CanNotCollect = 0, CanCollect = 1, Collected = 2 };

    // Layout references.
    void SetType(Configure::DailyRewardType value) { type = value; }
    void SetButton(Engine::Button* b) { button = b; }
    void SetImageCanCollect(Engine::GameObject* o) { imageCanCollect = o; }
    void SetImageIcon(Engine::GameObject* o) { imageIcon = o; }
    void SetTextDay(GameFramework::Localization::LocalizationText* t) { textDay = t; }
    void SetTextValue(Engine::Text* t) { textValue = t; }
    void SetImageCollect(Engine::GameObject* o) { imageCollect = o; }

    Configure::DailyRewardType Type() const { return type; }
    Engine::Button* GetButton() const { return button.get(); }
    State ButtonState() const { return buttonState; }
    const Configure::DailyRewardInfo& DailyRewardInfo() const { return dailyRewardInfo; }
    // The configuration has a reward for this button's day of the cycle.
    bool HasInfo() const { return hasInfo; }

    // Setting the state it has changes nothing.
    void SetButtonState(State state);

protected:
    // Takes its info by its type and its state from the daily reward's record.
    void OnInitialize() override;

private:
    void ApplyState();

    Configure::DailyRewardType type = Configure::DailyRewardType::Day1;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::GameObject> imageCanCollect;
    Engine::Ref<Engine::GameObject> imageIcon;
    Engine::Ref<GameFramework::Localization::LocalizationText> textDay;
    Engine::Ref<Engine::Text> textValue;
    Engine::Ref<Engine::GameObject> imageCollect;
    State buttonState = State::CanNotCollect;
    Configure::DailyRewardInfo dailyRewardInfo;
    bool hasInfo = false;
};

}  // namespace Brindle::UI::DailyReward
