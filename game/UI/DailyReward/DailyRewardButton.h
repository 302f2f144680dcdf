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
    // The layout's parts, handed over by the template in one call and checked on initialise.
    struct Parts {
        Engine::Ref<Engine::Button> button;
        Engine::Ref<Engine::GameObject> imageCanCollect;
        Engine::Ref<Engine::GameObject> imageIcon;
        Engine::Ref<GameFramework::Localization::LocalizationText> textDay;
        Engine::Ref<Engine::Text> textValue;
        Engine::Ref<Engine::GameObject> imageCollect;
        template <typename V>
        void Fields(V& v) {
            v("button", button);
            v("imageCanCollect", imageCanCollect);
            v("imageIcon", imageIcon);
            v("textDay", textDay);
            v("textValue", textValue);
            v("imageCollect", imageCollect);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }

    Configure::DailyRewardType Type() const { return type; }
    Engine::Button* GetButton() const { return parts.button.get(); }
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
    Parts parts;
    State buttonState = State::CanNotCollect;
    Configure::DailyRewardInfo dailyRewardInfo;
    bool hasInfo = false;
};

}  // namespace Brindle::UI::DailyReward
