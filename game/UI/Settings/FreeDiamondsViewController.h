#pragma once
// The free-gems popup: a rewarded video watched to the end pays 50 gems through the gem
// flight, from the popup, and closes it. A video closed early pays nothing and leaves the
// popup open.
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/Ads/RewardVideoButton.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::Settings {

class FreeDiamondsViewController : public View::PopupViewController {
public:
    static constexpr int kGemValue = 10;
    static constexpr int kGemCount = 5;

    // Layout references.
    void SetTextMassage(GameFramework::Localization::LocalizationText* text) { textMassage = text; }
    void SetRewardVideoButton(Ads::RewardVideoButton* button) { rewardVideoButton = button; }
    GameFramework::Localization::LocalizationText* TextMassage() const { return textMassage.get(); }
    Ads::RewardVideoButton* RewardVideoButton() const { return rewardVideoButton.get(); }

    // Bound to the video button's close-and-finish event.
    void OnVideoFinish();
    // No taps on the popup while its video plays.
    void DisableInteractable();
    void EnableInteractable();

protected:
    void OnInitialize() override;

private:
    Engine::Ref<GameFramework::Localization::LocalizationText> textMassage;
    Engine::Ref<Ads::RewardVideoButton> rewardVideoButton;
    bool paid = false;
};

}  // namespace Brindle::UI::Settings
