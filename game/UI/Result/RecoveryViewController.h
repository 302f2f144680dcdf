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

    // Layout references.
    void SetInteractableArea(GameFramework::CanvasGroupController* c) { interactableArea = c; }
    void SetTimer(Game::Timer* t) { timer = t; }
    void SetTimeUIController(UIElementController* c) { timeUIController = c; }
    void SetRecoveryUIController(UIElementController* c) { recoveryUIController = c; }
    void SetNoUIController(UIElementController* c) { noUIController = c; }
    void SetRecoveryButton(Engine::GameObject* o) { recoveryButton = o; }
    void SetGemRecoveryButton(Engine::GameObject* o) { gemRecoveryButton = o; }
    void SetGemRecoveryText(Engine::Text* t) { gemRecoveryText = t; }
    void SetTextWinningStreakMessage(GameFramework::Localization::LocalizationText* t) { textWinningStreakMessage = t; }
    void SetNativeAdRect(Engine::GameObject* o) { nativeAdRect = o; }
    void SetNoButton(Engine::GameObject* o) { noButton = o; }

    // Bound in the layout.
    void OnClickRecovery();
    void Recovery();
    void OnClickGemRecovery();
    void OnClickNo();
    void TimeNumberChangedHandler(std::int32_t number);

    // State, for tests and the bot.
    Game::Timer* GetTimer() const { return timer.get(); }
    Engine::GameObject* RecoveryButton() const { return recoveryButton.get(); }
    Engine::GameObject* GemRecoveryButton() const { return gemRecoveryButton.get(); }
    Engine::GameObject* NoButton() const { return noButton.get(); }
    GameFramework::Localization::LocalizationText* StreakMessage() const { return textWinningStreakMessage.get(); }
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
    Engine::Ref<Engine::GameObject> nativeAdArea;
    bool isRewardLoaded = false;
    bool choiceMade = false;
    bool covered = false;
    bool videoPending = false;
};

}  // namespace Brindle::UI::Result
