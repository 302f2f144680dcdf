#pragma once
// The win screen. It reviews the level's questions page by page, moves the chapter bar on
// and pays the chapter gift every fourth level, moves the streak on from what the previous
// result screen showed and pays its gift at a threshold, offers videos for more gems and
// leads to the next level (or, after the tag's last level, to the all-complete screen) or
// home. Every payment flies to the gem counter; the screen never changes the balance
// itself. The chapter and streak gifts go into the gem cache as the screen opens, so a quit
// before they fly keeps them; a tap during the animations skips them to where the player
// has something to choose.
#include <cstdint>
#include <functional>
#include <vector>

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/ProgressBar.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/ParticleBurst.h"
#include "game/UI/Game/QuestionPanel.h"
#include "game/UI/Result/GiftBox.h"
#include "game/UI/Result/WinningStreakChapterProgress.h"
#include "game/UI/Result/WinningStreakProgress.h"
#include "game/UI/Result/WinningStreakText.h"
#include "game/UI/View/ViewElementController.h"

namespace Brindle::UI::Result {

class WinViewController : public View::ViewElementController {
public:
    using UIElementController = GameFramework::UI::UIElementController;
    using LocalizationText = GameFramework::Localization::LocalizationText;
    using ObjectTemplate = std::function<Engine::GameObject*(Engine::GameObject* parent)>;

    static constexpr int kLevelsPerChapter = 4;
    static constexpr int kChapterGift = 60;
    static constexpr int kLevelVideoReward = 60;
    static constexpr int kChapterVideoReward = 120;
    static constexpr int kChapterVideoMultiple = 3;
    static constexpr int kGemsPerPayment = 5;
    static constexpr Engine::Vec2 kGiftBoxPlace{0, 160};

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<UIElementController> areaUIController;
        Engine::Ref<UIElementController> rewardUIController;
        Engine::Ref<UIElementController> levelUIController;
        Engine::Ref<UIElementController> rewardUIController2;
        Engine::Ref<UIElementController> noUIController;
        Engine::Ref<UIElementController> animationAreaBackground;
        Engine::Ref<LocalizationText> textLevel;
        Engine::Ref<LocalizationText> textTitleLevel;
        Engine::Ref<LocalizationText> textChapter;
        Engine::Ref<Engine::Text> textProgress;
        Engine::Ref<GameFramework::UI::ProgressBar> progressBar;
        Engine::Ref<Engine::GameObject> progressObject;
        Engine::Ref<WinningStreakChapterProgress> winningStreakChapterProgress;
        Engine::Ref<WinningStreakText> winningStreakText;
        Engine::Ref<WinningStreakProgress> winningStreakProgress;
        Engine::Ref<Engine::PagedScrollView> scrollPanel;
        std::vector<Engine::Ref<Game::QuestionPanel>> questionPanels;
        Engine::Ref<Engine::GameObject> animationArea2;
        Engine::Ref<Engine::GameObject> interactableArea1;
        Engine::Ref<Engine::GameObject> interactableArea2;
        Engine::Ref<Engine::GameObject> giftBox;
        ObjectTemplate giftGemTemplate;
        Engine::Ref<Engine::ParticleBurst> winParticle;
        Engine::Ref<Engine::GameObject> nativeAdRect;
        // A flag, not a part: whether the screen may carry a native ad.
        bool isShowNative = true;
        Engine::Ref<Engine::Text> textReward;
        Engine::Ref<Engine::Text> textReward2;
        Engine::Ref<Engine::Text> textReward3;
        // The buttons behind the four button elements (they are moved around, so tests and
        // the bot reach them here).
        Engine::Ref<Engine::GameObject> video1Button;
        Engine::Ref<Engine::GameObject> levelButton;
        Engine::Ref<Engine::GameObject> video2Button;
        Engine::Ref<Engine::GameObject> noButton;
        Engine::Ref<Engine::GameObject> homeButton;
        // Takes the taps that skip the animations while they run.
        Engine::Ref<Engine::GameObject> skipArea;

        template <typename V>
        void Fields(V& v) {
            v("areaUIController", areaUIController);
            v("rewardUIController", rewardUIController);
            v("levelUIController", levelUIController);
            v("rewardUIController2", rewardUIController2);
            v("noUIController", noUIController);
            v("animationAreaBackground", animationAreaBackground);
            v("textLevel", textLevel);
            v("textTitleLevel", textTitleLevel);
            v("textChapter", textChapter);
            v("textProgress", textProgress);
            v("progressBar", progressBar);
            v("progressObject", progressObject);
            v("winningStreakChapterProgress", winningStreakChapterProgress);
            v("winningStreakText", winningStreakText);
            v("winningStreakProgress", winningStreakProgress);
            v("scrollPanel", scrollPanel);
            v("questionPanels", questionPanels);
            v("animationArea2", animationArea2);
            v("interactableArea1", interactableArea1);
            v("interactableArea2", interactableArea2);
            v("giftBox", giftBox);
            v("giftGemTemplate", giftGemTemplate);
            v("winParticle", winParticle);
            v("nativeAdRect", nativeAdRect);
            v("textReward", textReward);
            v("textReward2", textReward2);
            v("textReward3", textReward3);
            v("video1Button", video1Button);
            v("levelButton", levelButton);
            v("video2Button", video2Button);
            v("noButton", noButton);
            v("homeButton", homeButton);
            v("skipArea", skipArea);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    // Bound in the layout.
    void OnClickLevel();
    void OnClickHome();
    void OnClickNo();
    // A tap while the animations run: they jump to their end (every gift still paid once).
    void SkipAnimations();
    void OnClickVideo1();
    void OnClickVideo2();
    void OnVideoButton1CloseAndFinish();
    void OnVideoButton2CloseAndFinish();
    void PreviousView();
    void NextView();

    // The level won is the tag's last one.
    bool IsShowLevelComplete() const;

    // State, for tests and the bot.
    Engine::GameObject* LevelButton() const { return parts.levelButton.get(); }
    Engine::GameObject* NoButton() const { return parts.noButton.get(); }
    Engine::GameObject* Video1Button() const { return parts.video1Button.get(); }
    Engine::GameObject* Video2Button() const { return parts.video2Button.get(); }
    Engine::GameObject* HomeButton() const { return parts.homeButton.get(); }
    UIElementController* Area() const { return parts.areaUIController.get(); }
    Engine::GameObject* SkipArea() const { return parts.skipArea.get(); }
    // Gifts granted into the gem cache that have not started flying yet.
    std::int32_t Owed() const { return owedChapter + owedStreak; }
    WinningStreakText* StreakText() const { return parts.winningStreakText.get(); }
    WinningStreakProgress* StreakProgress() const { return parts.winningStreakProgress.get(); }
    WinningStreakChapterProgress* ChapterProgress() const { return parts.winningStreakChapterProgress.get(); }
    Engine::Text* TextProgress() const { return parts.textProgress.get(); }
    Engine::Text* TextLevel() const { return parts.textLevel ? parts.textLevel->Text() : nullptr; }
    Engine::PagedScrollView* ScrollPanel() const { return parts.scrollPanel.get(); }
    Game::QuestionPanel* QuestionPanelAt(std::size_t i) const { return i < parts.questionPanels.size() ? parts.questionPanels[i].get() : nullptr; }
    Engine::GameObject* GiftGem() const { return giftGem.get(); }
    Engine::GameObject* NativeAdRect() const { return parts.nativeAdRect.get(); }
    bool IsRewardVideoLoaded() const { return isRewardVideoLoaded; }
    // The payments this screen made so far (gems granted, whether landed or still flying).
    std::int32_t Paid() const { return paid; }

protected:
    void OnInitialize() override;
    void OnVisibleHiding() override;
    void OnDestroy() override;
    void OnEscapeKeyDown() override { OnClickHome(); }

private:
    // A wait of the animations; over at once while they are skipped.
    struct SkippableWait {
        const bool* skipping;
        Engine::WaitUntil wait;
        bool await_ready() const noexcept { return *skipping; }
        void await_suspend(Engine::Routine::Handle h) { wait.await_suspend(h); }
        void await_resume() const noexcept {}
    };
    SkippableWait Wait(double seconds) const;
    SkippableWait Wait(const Engine::Tween& tween) const;
    // The animations run (true) and a tap skips them, or they wait for the player (false).
    void SetSkippable(bool on);
    // Puts granted gems into the cache; pays them out of it as a gem flight.
    void Grant(std::int32_t gems);
    void PayGranted(Engine::Vec2 position, std::int32_t& owed);
    void UpdateUI();
    Engine::Routine ShowUIAnimation();
    Engine::Routine PlayWinningStreakChapterCollectAnimation();
    Engine::Routine ShowWinningStreakProgress();
    Engine::Routine ShowWinningStreakProgressCollect2();
    Engine::Routine ShowWinningStreakProgressCollect();
    Engine::Routine ShowLevelCompleteButtons();
    Engine::Routine PlayWinningStreakProgressAnimation();
    Engine::Routine PlayGiftBoxCollectAnimation(GiftBox* box, std::int32_t count, const char* titleKey);
    Engine::Routine ShowAnimationAreaBackground(bool show);
    Engine::Routine CheckNative();
    void HideGem();
    void Pay(Engine::Vec2 position, std::int32_t gemValue);
    void SetInteractable(bool on);

    static void Show(UIElementController* element);
    static void Hide(UIElementController* element);
    static Engine::Vec2 PositionOf(Engine::GameObject* object);

    Parts parts;
    Engine::Ref<GiftBox> currentBox;

    bool isRewardVideoLoaded = false;
    bool updateWinningStreakText = false;
    // This win moved the streak onto a threshold: its gift is paid here (a skipped level
    // moves nothing, so it pays no streak gift again).
    bool streakGiftDue = false;
    bool isNewLevel = false;
    std::int32_t levelIndex = 0;
    Engine::Ref<Engine::GameObject> giftGem;
    Engine::Ref<Engine::GameObject> nativeAdArea;
    Engine::Tween gemTween;
    // Each payment once: the chapter gift (by the button, the video or on its own), the
    // level video reward, the next-level tap.
    bool chapterGiftTaken = false;
    bool video1Paid = false;
    bool video2Requested = false;
    bool levelClicked = false;
    std::int32_t paid = 0;
    std::int32_t owedChapter = 0;
    std::int32_t owedStreak = 0;
    bool skipping = false;
};

}  // namespace Brindle::UI::Result
