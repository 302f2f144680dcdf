#pragma once
// The recovery offer after a lost attempt: eight seconds to continue the level from the
// question that was lost, by a video or for 80 gems. Letting the time run out or declining
// leads to the failure screen (and ends a streak on a new level). The countdown runs only
// while the offer is the top view and no full-screen ad covers it; the interstitial of the
// lost attempt waits until the offer is declined.
#include <cstdint>

#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Text.h"
#include "game/UI/Game/Timer.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::Result {

class RecoveryViewController : public View::PopupViewController {
public:
    using UIElementController = GameFramework::UI::UIElementController;

    static constexpr float kTotalTime = 8;
    static constexpr int kGemRecoveryPrice = 80;
    // The countdown ticks when its number changes to one below this.
    static constexpr int kTickBelow = 6;
    // Recovery ways are reported for the first levels only.
    static constexpr int kAnalyticsLevelLimit = 100;

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<GameFramework::CanvasGroupController> interactableArea;
        Engine::Ref<Game::Timer> timer;
        Engine::Ref<UIElementController> timeUIController;
        Engine::Ref<UIElementController> recoveryUIController;
        Engine::Ref<UIElementController> noUIController;
        Engine::Ref<Engine::GameObject> recoveryButton;
        Engine::Ref<Engine::GameObject> gemRecoveryButton;
        Engine::Ref<Engine::Text> gemRecoveryText;
        Engine::Ref<GameFramework::Localization::LocalizationText> textWinningStreakMessage;
        Engine::Ref<Engine::GameObject> nativeAdRect;
        Engine::Ref<Engine::GameObject> noButton;

        template <typename V>
        void Fields(V& v) {
            v("interactableArea", interactableArea);
            v("timer", timer);
            v("timeUIController", timeUIController);
            v("recoveryUIController", recoveryUIController);
            v("noUIController", noUIController);
            v("recoveryButton", recoveryButton);
            v("gemRecoveryButton", gemRecoveryButton);
            v("gemRecoveryText", gemRecoveryText);
            v("textWinningStreakMessage", textWinningStreakMessage);
            v("nativeAdRect", nativeAdRect);
            v("noButton", noButton);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    // Bound in the layout.
    void OnClickRecovery();
    void Recovery();
    void OnClickGemRecovery();
    void OnClickNo();
    void TimeNumberChangedHandler(std::int32_t number);

    // State, for tests and the bot.
    Game::Timer* GetTimer() const { return parts.timer.get(); }
    Engine::GameObject* RecoveryButton() const { return parts.recoveryButton.get(); }
    Engine::GameObject* GemRecoveryButton() const { return parts.gemRecoveryButton.get(); }
    Engine::GameObject* NoButton() const { return parts.noButton.get(); }
    GameFramework::Localization::LocalizationText* StreakMessage() const { return parts.textWinningStreakMessage.get(); }
    bool IsRewardLoaded() const { return isRewardLoaded; }

protected:
    void OnInitialize() override;
    void OnViewElementActive() override;
    void OnViewElementBackground() override;
    void OnVisibleHiding() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Runs the countdown unless something holds it: a view over the offer, a video asked
    // for and not answered yet, or any full-screen ad on screen.
    void UpdateCountdown();
    Engine::Routine ShowButtons();
    void LogRecoveryWay(bool isGem);
    // Input off: one choice per screen.
    bool TakeChoice();
    void DestroyNativeAdArea();

    Parts parts;
    Engine::Ref<Engine::GameObject> nativeAdArea;
    bool isRewardLoaded = false;
    bool choiceMade = false;
    bool covered = false;
    bool videoPending = false;
};

}  // namespace Brindle::UI::Result
