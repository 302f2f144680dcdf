#pragma once
// The failure screen: the attempt is over. The player tries again (optionally after a video
// that also pays 60 gems), skips the level after a video once it has been failed often, or
// goes home. On a new level the streak line and bar count down to what is left.
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Text.h"
#include "game/UI/Result/WinningStreakProgress.h"
#include "game/UI/Result/WinningStreakText.h"
#include "game/UI/View/ViewElementController.h"

namespace Brindle::UI::Result {

class FailedViewController : public View::ViewElementController {
public:
    using UIElementController = GameFramework::UI::UIElementController;

    static constexpr int kTryAgainVideoReward = 60;
    // The streak line: a player without a streak is asked to start one; a lost streak is
    // said to be over.
    static constexpr const char* kNoStreakKey = "Winning streak_Victory_2";
    static constexpr const char* kStreakLostKey = "Winning streak_Failure";
    static constexpr int kGemsPerPayment = 5;

    // What the template hands over in one call; the view system opens no screen missing one.
    // The elements, the streak widgets (each with its own element), the try-again video's
    // label and the native slot.
    struct Parts {
        Engine::Ref<UIElementController> bannerAreaUIController;
        Engine::Ref<UIElementController> tryAgainRewardUIController;
        Engine::Ref<UIElementController> skipRewardUIController;
        Engine::Ref<UIElementController> tryAgainUIController;
        Engine::Ref<UIElementController> noUIController;
        Engine::Ref<WinningStreakText> winningStreakText;
        Engine::Ref<UIElementController> winningStreakTextElement;
        Engine::Ref<WinningStreakProgress> winningStreakProgress;
        Engine::Ref<UIElementController> winningStreakProgressElement;
        Engine::Ref<Engine::Text> textTryAgainReward;
        Engine::Ref<GameFramework::Localization::LocalizationText> textLevel;
        Engine::Ref<Engine::GameObject> nativeAdRect;
        Engine::Ref<Engine::GameObject> tryAgainRewardButton;
        Engine::Ref<Engine::GameObject> skipRewardButton;
        Engine::Ref<Engine::GameObject> tryAgainButton;
        Engine::Ref<Engine::GameObject> noButton;

        template <typename V>
        void Fields(V& v) {
            v("bannerAreaUIController", bannerAreaUIController);
            v("tryAgainRewardUIController", tryAgainRewardUIController);
            v("skipRewardUIController", skipRewardUIController);
            v("tryAgainUIController", tryAgainUIController);
            v("noUIController", noUIController);
            v("winningStreakText", winningStreakText);
            v("winningStreakTextElement", winningStreakTextElement);
            v("winningStreakProgress", winningStreakProgress);
            v("winningStreakProgressElement", winningStreakProgressElement);
            v("textTryAgainReward", textTryAgainReward);
            v("textLevel", textLevel);
            v("nativeAdRect", nativeAdRect);
            v("tryAgainRewardButton", tryAgainRewardButton);
            v("skipRewardButton", skipRewardButton);
            v("tryAgainButton", tryAgainButton);
            v("noButton", noButton);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    // Bound in the layout.
    void OnClickTryAgain();
    void OnClickNo();
    // Ends nothing by itself: the reward and the new attempt follow only when the video reports
    // that it was finished.
    void OnClickTryAgainVideo();
    void OnClickSkipVideo();
    // Reached from the video request's callback, not from a button of the layout.
    void OnVideoButtonTryAgainCloseAndFinish();
    void OnVideoButtonSkipCloseAndFinish();
    void Skip();
    // Takes the choice as Skip does, but calls a different method of the game manager.
    void SkipQuestion();

    // State, for tests and the bot.
    bool IsSkip() const { return isSkip; }
    Engine::GameObject* TryAgainRewardButton() const { return parts.tryAgainRewardButton.get(); }
    Engine::GameObject* SkipRewardButton() const { return parts.skipRewardButton.get(); }
    Engine::GameObject* TryAgainButton() const { return parts.tryAgainButton.get(); }
    Engine::GameObject* NoButton() const { return parts.noButton.get(); }
    WinningStreakText* StreakText() const { return parts.winningStreakText.get(); }
    WinningStreakProgress* StreakProgress() const { return parts.winningStreakProgress.get(); }

protected:
    // The layout references must be set before this runs, since it checks them and initializes the
    // elements.
    void OnInitialize() override;
    void OnVisibleHiding() override;

private:
    Engine::Routine ShowButtons();
    Engine::Routine ShowWinningStreak();
    // Runs beside the button entrance, first the text and then the bar.
    Engine::Routine UpdateWinningStreak();
    // True for the first caller only; a handler that gets false must do nothing more.
    bool TakeChoice();

    Parts parts;
    // Made by ShowButtons when native ads are enabled and destroyed when the view hides; otherwise
    // it stays null.
    Engine::Ref<Engine::GameObject> nativeAdArea;
    // Decided once in OnInitialize, so the kind of video on offer does not change while the screen
    // is up.
    bool isSkip = false;
    bool isNewLevel = false;
    // True only on a new level with a streak to show, so it is never true without `isNewLevel`.
    bool updateWinningStreakText = false;
    // Goes to true once and never back; a view serves a single choice.
    bool choiceMade = false;
};

}  // namespace Brindle::UI::Result
