/*
 * Runs the win screen from opening to leaving as a chain of coroutines that share a few flags.
 * OnInitialize books the due gifts into the gem cache, draws the state from before the win and
 * starts ShowUIAnimation, which branches into a level that is not new, a chapter gift, a streak
 * gift or plain streak progress. The chapter branch can stop for the player's choice and goes on
 * from OnClickNo; the branches of a new level lead to ShowLevelCompleteButtons. Waits made by Wait
 * end early once skipping is set, and each owed amount is cleared as it is paid, so leaving midway
 * can settle the rest.
 */
#include "game/UI/Result/WinViewController.h"

#include <algorithm>
#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/render/CanvasGroup.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Audio/SoundType.h"
#include "game/Game/GameManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/GemSpawner.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/LevelData.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"
#include "game/UI/Result/ResultScreen.h"
#include "game/UI/Result/ResultTemplates.h"
#include "game/UI/Result/VideoReward.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Result {

namespace {
using Audio::SoundType;
using Engine::WaitForSeconds;

// Into another parent where it is on the screen and at the size it is drawn: the areas
// above the veil are not scaled as the content is.
void MoveInto(Engine::GameObject* object, Engine::GameObject* parent) {
    // An object already under this parent is left as it is, so asking for the same move twice
    // changes nothing.
    if (!object || !parent || object->parent() == parent) return;
    // Must be read before SetParent, while the object still has the scale its old parents give it.
    const Engine::Vec3 drawn = object->transform().lossyScale();
    object->SetParent(parent, true);
    const Engine::Vec3 base = parent->transform().lossyScale();
    // The local scale is what gives the old drawn size under the new parent: drawn at 0.5 under a
    // parent scaled by 2, it becomes 0.25. A parent scaled to 0 on an axis would divide by zero,
    // so that axis gets 1.
    object->transform().SetLocalScale(
        Engine::Vec3{base.x != 0 ? drawn.x / base.x : 1, base.y != 0 ? drawn.y / base.y : 1, 1});
}
}  // namespace

// The element itself must not be null; only its visible element is checked.
void WinViewController::Show(UIElementController* element) {
    if (auto* visible = element->VisibleElement()) visible->Show(false);
}

void WinViewController::Hide(UIElementController* element) {
    if (auto* visible = element->VisibleElement()) visible->Hide(false);
}

Engine::Vec2 WinViewController::PositionOf(Engine::GameObject* object) {
    return object ? object->transform().position() : Engine::Vec2{};
}

// The deadline is fixed when Wait is called, not when the result is awaited. The condition polls
// the live flag through a pointer into this controller, so a tap in the middle of a wait ends it
// too, and the controller has to outlive the wait.
WinViewController::SkippableWait WinViewController::Wait(double seconds) const {
    const double until = Engine::Time::time() + seconds;
    const bool* skip = &skipping;
    // The small tolerance keeps rounding in the added times from costing one more frame.
    return {skip, Engine::WaitUntil::Of([skip, until] { return *skip || Engine::Time::time() >= until - 1e-9; })};
}

// A skip ends only the wait, not the tween, which goes on moving; a caller that needs the end
// state has to complete the tween itself.
WinViewController::SkippableWait WinViewController::Wait(const Engine::Tween& tween) const {
    const bool* skip = &skipping;
    return {skip, Engine::WaitUntil::Of([skip, tween] { return *skip || !tween.keepWaiting(); })};
}

// Turning it off also clears a running skip, so that later waits take their time again. Turning it
// on leaves the skip alone: when ShowUIAnimation calls OnClickNo by itself, the rest of the win
// stays skipped. After a tap on next level or home the area stays off.
void WinViewController::SetSkippable(bool on) {
    if (!on) skipping = false;
    parts.skipArea->SetActive(on && !levelClicked);
}

void WinViewController::SkipAnimations() {
    if (skipping || levelClicked) return;
    skipping = true;
    // What already moves jumps to its end; what comes next runs at once.
    KillTween(gemTween);
    if (auto* box = currentBox.get()) box->FinishAnimations();
}

// With nothing due there is no save request either.
void WinViewController::Grant(std::int32_t gems) {
    if (gems <= 0) return;
    if (auto* player = SystemManager::Player()) player->AddGemCache(gems);
    if (auto* storage = SystemManager::Storage()) storage->RequestSave();
}

// Takes the owed amount by reference because clearing it is what makes a payment happen once: a
// second call for the same gift, as from OnVisibleHiding, returns at the first check.
void WinViewController::PayGranted(Engine::Vec2 position, std::int32_t& owed) {
    if (owed <= 0) return;
    const std::int32_t gems = owed;
    // Cleared before anything is paid, so nothing called below can find the amount still open.
    owed = 0;
    // Out of the cache into the flight, which puts it back there until each gem lands.
    if (auto* player = SystemManager::Player()) player->AddGemCache(-gems);
    // The flight has a fixed number of gems, so the amount is turned into a value for each: 60
    // gives five gems worth 12.
    Pay(position, gems / kGemsPerPayment);
}

// The order matters: level and streak are read first, then the streak snapshot moves on, the gifts
// are granted, the old progress is drawn, and only then does the animation start.
void WinViewController::OnInitialize() {
    View::ViewElementController::OnInitialize();
    IgnoreGameScreenChecks();
    CheckNativeAndPushAd();

    for (auto* element : {parts.areaUIController.get(), parts.rewardUIController.get(), parts.levelUIController.get(),
                          parts.rewardUIController2.get(), parts.noUIController.get(),
                          parts.animationAreaBackground.get()}) {
        InitializeObject(element);
    }
    for (auto& panel : parts.questionPanels) InitializeObject(panel.get());
    InitializeObject(parts.progressBar.get());
    InitializeObject(parts.winningStreakChapterProgress.get());

    // Without a game isNewLevel stays false and levelIndex 0, so neither gift becomes due.
    if (auto* game = GameManager()) {
        isNewLevel = game->IsNewLevel();
        levelIndex = game->CurrentLevelIndex();
    }
    // The widgets are built from what the previous result screen showed, then the snapshot
    // moves on and the animations follow it.
    InitializeObject(parts.winningStreakText.get());
    InitializeObject(parts.winningStreakProgress.get());
    if (auto* streak = Streak()) {
        updateWinningStreakText = streak->HasUIWinningStreak();
        // Has to be compared before UpdateUIWinningStreakCount below, which moves the shown count
        // on; a difference means the streak has changed since the last result screen.
        const bool counted = streak->UIWinningStreakCount() != streak->WinningStreakCount();
        streakGiftDue = isNewLevel && counted && streak->IsCanCollect();
        parts.winningStreakText->SetIsWin(updateWinningStreakText, "Winning streak_Victory_2");
        // Rounded down to a multiple of five, because the flight carries five gems of equal whole
        // value: 63 would be owed as 60. Granting the rest would leave gems that PayGranted cannot
        // move.
        if (streakGiftDue) owedStreak = streak->UIReward() / kGemsPerPayment * kGemsPerPayment;
        streak->UpdateUIGroup();
        streak->UpdateUIWinningStreakCount();
    }
    // The gifts this win has earned are the player's from now on, whatever happens next.
    if (isNewLevel && levelIndex % kLevelsPerChapter == kLevelsPerChapter - 1) owedChapter = kChapterGift;
    // One grant and one save for both gifts; the two owed fields keep them apart, since they fly
    // at different moments.
    Grant(owedChapter + owedStreak);
    // Asked once and kept: which buttons appear and whether the chapter gift waits for a choice
    // follow this answer, even if a video becomes ready later.
    isRewardVideoLoaded = IsRewardVideoReady();

    if (auto* visible = parts.areaUIController->VisibleElement()) {
        visible->OnVisibleStateChanged().Add(
            [this](GameFramework::UI::IVisibleElement*, GameFramework::UI::VisibleElementState state) {
                if (state != GameFramework::UI::VisibleElementState::Shown) return;
                // The element is shared with the view stack and may change state while
                // the screen is taken down, its panels already gone.
                for (auto& panel : parts.questionPanels) {
                    if (auto* p = panel.get()) p->CheckLayout();
                }
            },
            this);
    }
    UpdateUI();
    SetSkippable(true);
    StartRoutine(ShowUIAnimation());
    auto* game = GameManager();
    // Without a game there are no pages.
    parts.scrollPanel->SetPageCount(game ? game->QuestionCount() : 0);
    parts.scrollPanel->ScrollToPage(0, false);
    PlaySound(SoundType::LevelComplete);
    parts.winParticle->SetEmissionRadius(gameObject()->transform().width() / 2);
    parts.winParticle->Play();
}

// Draws the chapter progress as it stood before this win; ShowUIAnimation then moves it on by one.
void WinViewController::UpdateUI() {
    auto* game = GameManager();
    if (game) {
        const auto& questions = game->GetLevelQuestions();
        for (std::size_t i = 0; i < parts.questionPanels.size(); ++i) {
            auto* panel = parts.questionPanels[i].get();
            if (!panel) continue;
            // Panels beyond the number of questions are switched off, and questions beyond the
            // number of panels get none.
            const bool used = i < questions.size();
            panel->gameObject()->SetActive(used);
            if (!used) continue;
            panel->SetQuestion(questions[i]);
            panel->SetIndex(static_cast<int>(i), static_cast<int>(questions.size()));
        }
    }
    if (IsShowLevelComplete()) {
        parts.textLevel->SetKey("Complete");
    } else if (auto* player = SystemManager::Player(); player && game) {
        parts.textLevel->SetInsertValues({player->GetCurrentLevelName(game->CurrentTag(), game->CurrentGameMode())});
    }
    // Level and chapter are shown counting from 1: index 7 reads as level 8 in chapter 2.
    parts.textTitleLevel->SetInsertValues({std::to_string(levelIndex + 1)});
    parts.textChapter->SetInsertValues({std::to_string(levelIndex / kLevelsPerChapter + 1)});

    // Levels of this chapter before the current one: index 6 gives 2, so the bar stands at 0.5 and
    // the text at 2/4.
    const int p = levelIndex % kLevelsPerChapter;
    parts.winningStreakChapterProgress->SetProgress(p);
    // The factor is one over kLevelsPerChapter and has to change together with it.
    parts.progressBar->SetProgress(static_cast<float>(p) * 0.25f);
    parts.textProgress->SetText(std::to_string(p) + "/" + std::to_string(kLevelsPerChapter));

    parts.textReward->SetText(std::string("+").append(std::to_string(kLevelVideoReward)));
    parts.textReward2->SetText(std::to_string(kChapterVideoMultiple) + "\u00D7");
    // The total with the video, 60 + 120 = 180. It has to stay kChapterVideoMultiple times the
    // plain gift, since the label above states that multiple.
    parts.textReward3->SetText(std::to_string(kChapterGift + kChapterVideoReward));
}

// If a system is absent the answer is no, and OnClickLevel takes the ordinary way to the next
// level.
bool WinViewController::IsShowLevelComplete() const {
    auto* game = GameManager();
    auto* localization = SystemManager::Localization();
    auto* player = SystemManager::Player();
    if (!game || !localization || !player) return false;
    const int count = localization->GetLevelCount(game->CurrentTag());
    // Being on the last index is not enough, the unlock level must have reached the count as well:
    // with 40 levels, index 39 and an unlock level of at least 40.
    return count == levelIndex + 1 && player->GetLevelData(game->CurrentTag(), game->CurrentGameMode()).UnlockLevel() >= count;
}

Engine::Routine WinViewController::ShowUIAnimation() {
    co_await Wait(0.5);
    Show(parts.areaUIController.get());
    // A level that is not new moves no progress, so the streak and chapter parts are hidden and
    // only the level button follows.
    if (!isNewLevel) {
        for (Engine::GameObject* o :
             {parts.winningStreakChapterProgress->gameObject(),
              parts.winningStreakText->gameObject(),
              parts.winningStreakProgress->gameObject(), parts.progressObject.get()}) {
            if (o) o->SetActive(false);
        }
    }
    co_await Wait(0.5);
    if (!isNewLevel) {
        Show(parts.levelUIController.get());
        SetSkippable(false);
        co_return;
    }
    // Counts this win too, so it runs from 1 to 4, and 4 means the chapter is full.
    const int p = levelIndex % kLevelsPerChapter + 1;
    PlaySound(SoundType::LevelProgress);
    parts.winningStreakChapterProgress->ToProgress(p);
    co_await Wait(0.9);
    parts.textProgress->SetText(std::to_string(p) + "/" + std::to_string(kLevelsPerChapter));
    if (p == kLevelsPerChapter) {
        // The streak and the chapter's buttons stay above the veil of the gift.
        MoveInto(parts.winningStreakText->gameObject(), parts.interactableArea1.get());
        MoveInto(parts.winningStreakProgress->gameObject(), parts.interactableArea1.get());
        MoveInto(parts.rewardUIController2->gameObject(), parts.interactableArea2.get());
        MoveInto(parts.noUIController->gameObject(), parts.interactableArea2.get());
        co_await PlayWinningStreakChapterCollectAnimation();
        // With a video on offer this routine ends with both buttons shown, and the win goes on
        // only from OnClickNo, reached by the button or through the finished video. A streak gift
        // due at the same time is played after that.
        if (isRewardVideoLoaded) {
            co_await Wait(0.1);
            Show(parts.rewardUIController2.get());
            co_await Wait(1.0);
            Show(parts.noUIController.get());
            // The player chooses: the gift, or three times it with a video.
            SetSkippable(false);
        } else {
            co_await Wait(1.0);
            // No video means no choice to make, so the gift is taken as if the button had been
            // tapped.
            OnClickNo();
        }
        co_return;
    }
    if (streakGiftDue) {
        co_await ShowWinningStreakProgressCollect();
        co_return;
    }
    co_await PlayWinningStreakProgressAnimation();
}

Engine::Routine WinViewController::PlayWinningStreakChapterCollectAnimation() {
    GiftBox* box = nullptr;
    box = parts.winningStreakChapterProgress->ShowGiftBox(parts.animationArea2.get());
    parts.winningStreakChapterProgress->HideProgress();
    co_await PlayGiftBoxCollectAnimation(box, kChapterGift, "Chapter Gift");
}

// Accepts a null box: the gem then appears at the giftBox part and the opening is left out. The
// gem is kept in giftGem, where the callers find the start of the flight and HideGem finds what to
// shrink.
Engine::Routine WinViewController::PlayGiftBoxCollectAnimation(GiftBox* box, std::int32_t count, const char* titleKey) {
    Engine::GameObject* gem = parts.giftGemTemplate(parts.animationArea2.get());
    giftGem = gem;
    if (gem) {
        if (!box) gem->transform().SetPosition(PositionOf(parts.giftBox.get()));
        if (auto* text = ResultTemplates::GiftGemCount(gem)) text->SetText(std::string("\u00D7").append(std::to_string(count)));
        if (auto* title = ResultTemplates::GiftGemTitle(gem)) title->SetKey(titleKey);
        if (box) box->SetGift(gem);
    }
    co_await ShowAnimationAreaBackground(true);
    if (box) {
        // The box can go away during any wait, so it is tested through this reference after the
        // waits before it is used again.
        Engine::Ref<GiftBox> boxRef(box);
        currentBox = box;
        auto& rect = box->transform();
        auto move = Engine::TweenAnchorPos(rect, kGiftBoxPlace, 0.5f).SetEase(Engine::Ease::InOutSine).SetLink(box);
        auto grow = Engine::TweenScale(rect, 1.0f, 0.5f).SetEase(Engine::Ease::InOutSine).SetLink(box);
        // Both tweens started together and last half a second, so waiting for one after the other
        // takes about half a second in all, not a whole one.
        co_await Wait(move);
        co_await Wait(grow);
        // The skip has only cut the waits short; without this the box would still be on its way
        // when it opens.
        if (skipping) {
            move.Complete();
            grow.Complete();
        }
        if (!boxRef) co_return;
        auto lid = box->OpenBox();
        co_await Wait(lid);
        if (!boxRef) co_return;
        box->HideBox();
        // SkipAnimations finishes just what ran at the moment of the tap; what the box started
        // after that has to be finished here.
        if (skipping) box->FinishAnimations();
    }
    if (auto* g = giftGem.get()) {
        for (auto* burst : g->GetComponentsInChildren<Engine::ParticleBurst>()) burst->Play();
    }
    co_await Wait(0.5);
    if (auto* g = giftGem.get()) {
        for (const char* part : {"Count", "Title"}) {
            auto* object = g->Find(part);
            auto* group = object ? object->GetComponent<Engine::CanvasGroup>() : nullptr;
            if (!group) continue;
            // With a skip running, the text is set to fully visible at once and no fade is
            // started.
            if (skipping) {
                group->SetAlpha(1);
                continue;
            }
            // The callbacks hold the group by raw pointer, which is why the tween is linked to it.
            Engine::TweenOpacity([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, 0.25f)
                .SetEase(Engine::Ease::InOutSine)
                .SetLink(group);
        }
    }
}

// Reached from the button, from the finished video and from ShowUIAnimation when there is no
// video; the flag lets the first of them through and stops the others.
void WinViewController::OnClickNo() {
    if (chapterGiftTaken) return;
    chapterGiftTaken = true;
    // The rest of the win animates again until the next-level button.
    SetSkippable(true);
    // The gem may have been moved by its box, so the flight starts where it is now; the giftBox
    // part serves when there is no gem.
    const Engine::Vec2 start = giftGem ? PositionOf(giftGem.get()) : PositionOf(parts.giftBox.get());
    // The review and the chapter card stay: the native ad has a place of its own.
    PayGranted(start, owedChapter);
    Hide(parts.rewardUIController2.get());
    Hide(parts.noUIController.get());
    if (streakGiftDue) {
        StartRoutine(ShowWinningStreakProgressCollect2());
    } else {
        StartRoutine(ShowWinningStreakProgress());
    }
}

Engine::Routine WinViewController::ShowWinningStreakProgress() {
    HideGem();
    co_await Wait(1.0);
    co_await ShowAnimationAreaBackground(false);
    co_await Wait(0.5);
    co_await PlayWinningStreakProgressAnimation();
}

Engine::Routine WinViewController::ShowWinningStreakProgressCollect2() {
    HideGem();
    co_await Wait(1.0);
    co_await ShowAnimationAreaBackground(false);
    co_await ShowWinningStreakProgressCollect();
}

// Plays the streak gift, either straight after the chapter bar or after the chapter gift. In the
// second case text and progress already sit in interactableArea1 and move on from there.
Engine::Routine WinViewController::ShowWinningStreakProgressCollect() {
    MoveInto(parts.winningStreakText->gameObject(), parts.animationArea2.get());
    MoveInto(parts.winningStreakProgress->gameObject(), parts.animationArea2.get());
    co_await ShowAnimationAreaBackground(true);
    parts.winningStreakText->UpdateUI(true);
    parts.winningStreakProgress->UpdateUI(true, true);
    co_await Wait(WinningStreakProgress::kDuration);

    auto* streak = Streak();
    const std::int32_t reward = streak ? streak->UIReward() : 0;
    GiftBox* box = parts.winningStreakProgress->ShowGiftBox(parts.animationArea2.get());
    co_await PlayGiftBoxCollectAnimation(box, reward, "Streak Gift");
    co_await Wait(1.0);

    parts.winningStreakProgress->UpdateState();
    // Read before HideGem starts shrinking the gem that marks the place.
    const Engine::Vec2 from = giftGem ? PositionOf(giftGem.get()) : PositionOf(parts.giftBox.get());
    HideGem();
    PayGranted(from, owedStreak);
    // A plain frame wait that a skip does not shorten, so the group is always refreshed a frame
    // after the payment at the earliest.
    co_await Engine::NextFrame();

    parts.winningStreakProgress->UpdateGroupCache();
    parts.winningStreakProgress->UpdateState();
    parts.winningStreakProgress->UpdateUI(true, false);
    co_await ShowAnimationAreaBackground(false);
    co_await ShowLevelCompleteButtons();
}

Engine::Routine WinViewController::PlayWinningStreakProgressAnimation() {
    parts.winningStreakText->UpdateUI(true);
    parts.winningStreakProgress->UpdateUI(true, true);
    co_await Wait(WinningStreakProgress::kDuration);
    co_await ShowLevelCompleteButtons();
}

Engine::Routine WinViewController::ShowLevelCompleteButtons() {
    // Started beside this routine and not awaited, so the ad never holds up the buttons.
    if (parts.isShowNative) StartRoutine(CheckNative());
    // The video button comes first and the level button 0.75 seconds after it; without a video the
    // level button comes after 0.1.
    if (isRewardVideoLoaded) {
        co_await Wait(0.1);
        Show(parts.rewardUIController.get());
        co_await Wait(0.65);
        co_await Wait(0.1);
    } else {
        co_await Wait(0.1);
    }
    Show(parts.levelUIController.get());
    // From here the player has something to choose, so a running skip ends and the skip area goes.
    SetSkippable(false);
    PlaySound(SoundType::LevelUp);
}

// gemValue is the worth of one gem, not the whole sum: 12 pays 12 x 5 = 60. The total is counted
// at the start of the flight, not on landing.
void WinViewController::Pay(Engine::Vec2 position, std::int32_t gemValue) {
    paid += gemValue * kGemsPerPayment;
    Player::GemSpawner::Spawn(position, gemValue, kGemsPerPayment);
}

// Only shrinks the gem. giftGem stays set, so its position can still be read until the next gift
// replaces it.
void WinViewController::HideGem() {
    auto* gem = giftGem.get();
    if (!gem) return;
    // An earlier tween would otherwise work on the same scale as the new one.
    KillTween(gemTween);
    gemTween = Engine::TweenScale(gem->transform(), 0.0f, 0.25f).SetEase(Engine::Ease::InOutSine).SetLink(gem);
    if (skipping) gemTween.Complete();
}

Engine::Routine WinViewController::ShowAnimationAreaBackground(bool show) {
    if (show) {
        Show(parts.animationAreaBackground.get());
    } else {
        Hide(parts.animationAreaBackground.get());
    }
    co_await Wait(0.25);
}

Engine::Routine WinViewController::CheckNative() {
    if (!IsNativeEnable()) {
        ShowPushAd(true);
        co_return;
    }
    // Not one of the skippable waits, so a tap that skips the animations does not bring the ad
    // forward.
    co_await WaitForSeconds(0.25);
    nativeAdArea = CreateNativeAdArea(parts.nativeAdRect.get(), Ads::NativeRequestSource::Win);
}

// Shares levelClicked with OnClickHome, so whichever is tapped first decides and the other does
// nothing. The flag is set before SetSkippable, which reads it.
void WinViewController::OnClickLevel() {
    if (levelClicked) return;
    levelClicked = true;
    SetInteractable(false);
    SetSkippable(false);
    auto* views = Views();
    if (!views) return;
    if (IsShowLevelComplete()) {
        views->ChangeView(View::ViewType::AllComplete, false);
        return;
    }
    auto* game = GameManager();
    auto* player = SystemManager::Player();
    views->TryQuitView(false);
    if (game && player) {
        const auto tag = game->CurrentTag();
        const auto mode = game->CurrentGameMode();
        // Mixed practice starts its own next round; other games start at the player's current
        // level for the same tag and mode.
        if (game->IsMixedPractice()) game->StartMixedPractice();
        else game->StartGame(tag, mode, player->GetCurrentLevel(tag, mode), 0);
    }
}

void WinViewController::OnClickHome() {
    if (levelClicked) return;
    levelClicked = true;
    SetInteractable(false);
    SetSkippable(false);
    auto* views = Views();
    // Home opens only if the view agreed to quit.
    if (views && views->TryQuitView(false)) views->ChangeView(View::ViewType::Home, false);
}

void WinViewController::OnClickVideo1() {
    if (video1Paid) return;
    // The answer can arrive after the screen has gone, so the callback holds a reference it can
    // test instead of this.
    Engine::Ref<WinViewController> self(this);
    RequestRewardVideo(parts.video1Button.get(), Ads::RewardRequestSource::LevelComplete, [self](bool finished) {
        if (self && finished) self->OnVideoButton1CloseAndFinish();
    });
}

// Blocked while a request is open and once the gift is taken. An unfinished video reopens the
// button, and the plain gift can still be taken meanwhile.
void WinViewController::OnClickVideo2() {
    if (chapterGiftTaken || video2Requested) return;
    video2Requested = true;
    Engine::Ref<WinViewController> self(this);
    RequestRewardVideo(parts.video2Button.get(), Ads::RewardRequestSource::ChapterComplete, [self](bool finished) {
        if (!self) return;
        self->video2Requested = false;
        if (finished) self->OnVideoButton2CloseAndFinish();
    });
}

void WinViewController::OnVideoButton1CloseAndFinish() {
    if (video1Paid) return;
    video1Paid = true;
    // These gems were never granted ahead, so they go straight to Pay and not through PayGranted.
    Pay(PositionOf(parts.video1Button.get()), kLevelVideoReward / kGemsPerPayment);
    Hide(parts.rewardUIController.get());
}

void WinViewController::OnVideoButton2CloseAndFinish() {
    // The video's gems come with the chapter gift; once that is taken there is nothing to add.
    if (chapterGiftTaken) return;
    // Flies the extra 120 as five gems worth 24; OnClickNo then pays the 60 of the gift itself,
    // which makes the 180 shown on the button.
    Pay(PositionOf(parts.giftBox.get()), kChapterVideoReward / kGemsPerPayment);
    OnClickNo();
}

void WinViewController::PreviousView() {
    parts.scrollPanel->PreviousPage();
}

void WinViewController::NextView() {
    parts.scrollPanel->NextPage();
}

void WinViewController::SetInteractable(bool on) {
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(on);
}

// Routines are stopped first, so none can go on to pay or show anything while the rest is settled.
// Gifts that have already flown have nothing owed and are passed over.
void WinViewController::OnVisibleHiding() {
    View::ViewElementController::OnVisibleHiding();
    // Left before the gifts flew (home, Back): they fly now, once.
    StopAllRoutines();
    PayGranted(PositionOf(parts.giftBox.get()), owedChapter);
    PayGranted(PositionOf(parts.giftBox.get()), owedStreak);
    ShowPushAd(false);
    // The ad area was created by CheckNative for this showing and is destroyed with it.
    if (auto* area = nativeAdArea.get()) Engine::GameObject::Destroy(area);
    nativeAdArea.reset();
}

void WinViewController::OnDestroy() {
    KillTween(gemTween);
    View::ViewElementController::OnDestroy();
}

}  // namespace Brindle::UI::Result
