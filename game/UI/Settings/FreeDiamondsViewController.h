#pragma once
// The free-gems popup: a rewarded video watched to the end pays 50 gems through the gem
// flight, from the popup, and closes it. A video closed early pays nothing and leaves the
// popup open.
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/Ads/RewardVideoButton.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::Settings {

class FreeDiamondsViewController : public View::PopupViewController {
public:
    static constexpr int kGemValue = 10;
    static constexpr int kGemCount = 5;

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<GameFramework::Localization::LocalizationText> textMassage;
        Engine::Ref<Ads::RewardVideoButton> rewardVideoButton;

        template <typename V>
        void Fields(V& v) {
            v("textMassage", textMassage);
            v("rewardVideoButton", rewardVideoButton);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }
    GameFramework::Localization::LocalizationText* TextMassage() const { return parts.textMassage.get(); }
    Ads::RewardVideoButton* RewardVideoButton() const { return parts.rewardVideoButton.get(); }

    // Bound to the video button's close-and-finish event.
    void OnVideoFinish();
    // No taps on the popup while its video plays.
    void DisableInteractable();
    void EnableInteractable();

protected:
    void OnInitialize() override;

private:
    Parts parts;
    bool paid = false;
};

}  // namespace Brindle::UI::Settings
