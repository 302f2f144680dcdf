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

    // Layout references.
    void SetAreaUIController(UIElementController* c) { areaUIController = c; }
    void SetRewardUIController(UIElementController* c) { rewardUIController = c; }
    void SetLevelUIController(UIElementController* c) { levelUIController = c; }
    void SetRewardUIController2(UIElementController* c) { rewardUIController2 = c; }
    void SetNoUIController(UIElementController* c) { noUIController = c; }
    void SetAnimationAreaBackground(UIElementController* c) { animationAreaBackground = c; }
    void SetTextLevel(LocalizationText* t) { textLevel = t; }
    void SetTextTitleLevel(LocalizationText* t) { textTitleLevel = t; }
    void SetTextChapter(LocalizationText* t) { textChapter = t; }
    void SetTextProgress(Engine::Text* t) { textProgress = t; }
    void SetProgressBar(GameFramework::UI::ProgressBar* p) { progressBar = p; }
    void SetProgressObject(Engine::GameObject* o) { progressObject = o; }
    void SetWinningStreakChapterProgress(WinningStreakChapterProgress* p) { winningStreakChapterProgress = p; }
    void SetWinningStreakText(WinningStreakText* t) { winningStreakText = t; }
    void SetWinningStreakProgress(WinningStreakProgress* p) { winningStreakProgress = p; }
    void SetScrollPanel(Engine::PagedScrollView* s) { scrollPanel = s; }
    void AddQuestionPanel(Game::QuestionPanel* p) { questionPanels.emplace_back(p); }
    void SetAnimationArea2(Engine::GameObject* o) { animationArea2 = o; }
    void SetInteractableAreas(Engine::GameObject* area1, Engine::GameObject* area2) {
        interactableArea1 = area1;
        interactableArea2 = area2;
    }
    void SetGiftBox(Engine::GameObject* o) { giftBox = o; }
    void SetGiftGemTemplate(ObjectTemplate t) { giftGemTemplate = std::move(t); }
    void SetWinParticle(Engine::ParticleBurst* p) { winParticle = p; }
    void SetNativeAdRect(Engine::GameObject* o) { nativeAdRect = o; }
    void SetIsShowNative(bool value) { isShowNative = value; }
    void SetRewardTexts(Engine::Text* reward, Engine::Text* reward2, Engine::Text* reward3) {
        textReward = reward;
        textReward2 = reward2;
        textReward3 = reward3;
    }
    // The buttons behind the four button elements (they are moved around, so tests and the
    // bot reach them here).
    void SetButtons(Engine::GameObject* video1, Engine::GameObject* level, Engine::GameObject* video2,
                    Engine::GameObject* no) {
        video1Button = video1;
        levelButton = level;
        video2Button = video2;
        noButton = no;
    }
    void SetHomeButton(Engine::GameObject* o) { homeButton = o; }
    // Takes the taps that skip the animations while they run.
    void SetSkipArea(Engine::GameObject* o) { skipArea = o; }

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
    Engine::GameObject* LevelButton() const { return levelButton.get(); }
    Engine::GameObject* NoButton() const { return noButton.get(); }
    Engine::GameObject* Video1Button() const { return video1Button.get(); }
    Engine::GameObject* Video2Button() const { return video2Button.get(); }
    Engine::GameObject* HomeButton() const { return homeButton.get(); }
    UIElementController* Area() const { return areaUIController.get(); }
    Engine::GameObject* SkipArea() const { return skipArea.get(); }
    // Gifts granted into the gem cache that have not started flying yet.
    std::int32_t Owed() const { return owedChapter + owedStreak; }
    WinningStreakText* StreakText() const { return winningStreakText.get(); }
    WinningStreakProgress* StreakProgress() const { return winningStreakProgress.get(); }
    WinningStreakChapterProgress* ChapterProgress() const { return winningStreakChapterProgress.get(); }
    Engine::Text* TextProgress() const { return textProgress.get(); }
    Engine::Text* TextLevel() const { return textLevel ? textLevel->Text() : nullptr; }
    Engine::PagedScrollView* ScrollPanel() const { return scrollPanel.get(); }
    Game::QuestionPanel* QuestionPanelAt(std::size_t i) const { return i < questionPanels.size() ? questionPanels[i].get() : nullptr; }
    Engine::GameObject* GiftGem() const { return giftGem.get(); }
    Engine::GameObject* NativeAdRect() const { return nativeAdRect.get(); }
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
    bool isShowNative = true;
    Engine::Ref<Engine::Text> textReward;
    Engine::Ref<Engine::Text> textReward2;
    Engine::Ref<Engine::Text> textReward3;
    Engine::Ref<Engine::GameObject> video1Button;
    Engine::Ref<Engine::GameObject> levelButton;
    Engine::Ref<Engine::GameObject> video2Button;
    Engine::Ref<Engine::GameObject> noButton;
    Engine::Ref<Engine::GameObject> homeButton;
    Engine::Ref<Engine::GameObject> skipArea;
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
