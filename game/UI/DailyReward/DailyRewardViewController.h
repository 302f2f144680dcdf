#pragma once
// The daily-reward popup over the home screen: the days of the cycle, today's to collect.
// Tapping today's day collects its gems (they fly to the counter) and closes the popup; so
// do Back and the close button, which comes after 3 s. A rewarded video watched to the end
// adds twice the day's gems on top.
#include <vector>

#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Text.h"
#include "game/UI/Ads/RewardVideoButton.h"
#include "game/UI/DailyReward/DailyRewardButton.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::DailyReward {

class DailyRewardViewController : public View::PopupViewController {
public:
    static constexpr float kCloseDelay = 3.0f;
    // What a watched video pays: the day's gems this many times in all.
    static constexpr int kVideoMultiple = 3;

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<GameFramework::CanvasGroupController> interactableArea;
        std::vector<Engine::Ref<DailyRewardButton>> dailyRewardButtons;
        Engine::Ref<GameFramework::UI::UIElementController> noUIElementController;
        Engine::Ref<Engine::GameObject> video;
        Engine::Ref<Ads::RewardVideoButton> rewardVideoButton;
        Engine::Ref<GameFramework::Localization::LocalizationText> textReward;
        Engine::Ref<Engine::Text> textVideoRewardCount;

        template <typename V>
        void Fields(V& v) {
            v("interactableArea", interactableArea);
            v("dailyRewardButtons", dailyRewardButtons);
            v("noUIElementController", noUIElementController);
            v("video", video);
            v("rewardVideoButton", rewardVideoButton);
            v("textReward", textReward);
            v("textVideoRewardCount", textVideoRewardCount);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    // The day buttons in display order (null where a button is gone).
    std::vector<DailyRewardButton*> DailyRewardButtons() const;
    // The first collectable one; -1 when none is.
    int CollectableIndex() const;
    Ads::RewardVideoButton* GetRewardVideoButton() const { return parts.rewardVideoButton.get(); }
    GameFramework::UI::UIElementController* CloseElement() const { return parts.noUIElementController.get(); }

    // Bound in the layout.
    void OnRewardButtonClick(int index);
    void OnVideoButtonFinish();
    void OnClickClose() override;
    void EnableInteractable();
    void DisableInteractable();

protected:
    void OnInitialize() override;
    void OnVisibleShowing() override;

private:
    void GenerateUI();
    Engine::Routine ShowCloseLater();

    Parts parts;
    bool closeShown = false;
};

}  // namespace Brindle::UI::DailyReward
