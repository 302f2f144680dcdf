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
    if (!object || !parent || object->parent() == parent) return;
    const Engine::Vec3 drawn = object->transform().lossyScale();
    object->SetParent(parent, true);
    const Engine::Vec3 base = parent->transform().lossyScale();
    object->transform().SetLocalScale(
        Engine::Vec3{base.x != 0 ? drawn.x / base.x : 1, base.y != 0 ? drawn.y / base.y : 1, 1});
}
}  // namespace

void WinViewController::Show(UIElementController* element) {
    if (auto* visible = element ? element->VisibleElement() : nullptr) visible->Show(false);
}

void WinViewController::Hide(UIElementController* element) {
    if (auto* visible = element ? element->VisibleElement() : nullptr) visible->Hide(false);
}

Engine::Vec2 WinViewController::PositionOf(Engine::GameObject* object) {
    return object ? object->transform().position() : Engine::Vec2{};
}

WinViewController::SkippableWait WinViewController::Wait(double seconds) const {
    const double until = Engine::Time::time() + seconds;
    const bool* skip = &skipping;
    return {skip, Engine::WaitUntil::Of([skip, until] { return *skip || Engine::Time::time() >= until - 1e-9; })};
}

WinViewController::SkippableWait WinViewController::Wait(const Engine::Tween& tween) const {
    const bool* skip = &skipping;
    return {skip, Engine::WaitUntil::Of([skip, tween] { return *skip || !tween.keepWaiting(); })};
}

void WinViewController::SetSkippable(bool on) {
    if (!on) skipping = false;
    if (auto* area = skipArea.get()) area->SetActive(on && !levelClicked);
}

void WinViewController::SkipAnimations() {
    if (skipping || levelClicked) return;
    skipping = true;
    // What already moves jumps to its end; what comes next runs at once.
    KillTween(gemTween);
    if (auto* box = currentBox.get()) box->FinishAnimations();
}

void WinViewController::Grant(std::int32_t gems) {
    if (gems <= 0) return;
    if (auto* player = SystemManager::Player()) player->AddGemCache(gems);
    if (auto* storage = SystemManager::Storage()) storage->RequestSave();
}

void WinViewController::PayGranted(Engine::Vec2 position, std::int32_t& owed) {
    if (owed <= 0) return;
    const std::int32_t gems = owed;
    owed = 0;
    // Out of the cache into the flight, which puts it back there until each gem lands.
    if (auto* player = SystemManager::Player()) player->AddGemCache(-gems);
    Pay(position, gems / kGemsPerPayment);
}

void WinViewController::OnInitialize() {
    View::ViewElementController::OnInitialize();
    GameFramework::Wiring::Require(*this, {{"areaUIController", areaUIController},
                                           {"rewardUIController", rewardUIController},
                                           {"levelUIController", levelUIController},
                                           {"rewardUIController2", rewardUIController2},
                                           {"noUIController", noUIController},
                                           {"animationAreaBackground", animationAreaBackground},
                                           {"textLevel", textLevel},
                                           {"textProgress", textProgress},
                                           {"winningStreakChapterProgress", winningStreakChapterProgress},
                                           {"winningStreakText", winningStreakText},
                                           {"winningStreakProgress", winningStreakProgress},
                                           {"scrollPanel", scrollPanel},
                                           {"animationArea2", animationArea2},
                                           {"interactableArea1", interactableArea1},
                                           {"interactableArea2", interactableArea2},
                                           {"giftBox", giftBox},
                                           {"levelButton", levelButton},
                                           {"noButton", noButton}});
    IgnoreGameScreenChecks();
    CheckNativeAndPushAd();

    for (auto* element : {areaUIController.get(), rewardUIController.get(), levelUIController.get(),
                          rewardUIController2.get(), noUIController.get(), animationAreaBackground.get()}) {
        InitializeObject(element);
    }
    for (auto& panel : questionPanels) InitializeObject(panel.get());
    InitializeObject(progressBar.get());
    InitializeObject(winningStreakChapterProgress.get());

    if (auto* game = GameManager()) {
        isNewLevel = game->IsNewLevel();
        levelIndex = game->CurrentLevelIndex();
    }
    // The widgets are built from what the previous result screen showed, then the snapshot
    // moves on and the animations follow it.
    InitializeObject(winningStreakText.get());
    InitializeObject(winningStreakProgress.get());
    if (auto* streak = Streak()) {
        updateWinningStreakText = streak->HasUIWinningStreak();
        const bool counted = streak->UIWinningStreakCount() != streak->WinningStreakCount();
        streakGiftDue = isNewLevel && counted && streak->IsCanCollect();
        if (auto* text = winningStreakText.get()) text->SetIsWin(updateWinningStreakText, "Winning streak_Victory_2");
        if (streakGiftDue) owedStreak = streak->UIReward() / kGemsPerPayment * kGemsPerPayment;
        streak->UpdateUIGroup();
        streak->UpdateUIWinningStreakCount();
    }
    // The gifts this win has earned are the player's from now on, whatever happens next.
    if (isNewLevel && levelIndex % kLevelsPerChapter == kLevelsPerChapter - 1) owedChapter = kChapterGift;
    Grant(owedChapter + owedStreak);
    isRewardVideoLoaded = IsRewardVideoReady();

    if (auto* area = areaUIController.get(); area && area->VisibleElement()) {
        area->VisibleElement()->OnVisibleStateChanged().Add(
            [this](GameFramework::UI::IVisibleElement*, GameFramework::UI::VisibleElementState state) {
                if (state != GameFramework::UI::VisibleElementState::Shown) return;
                for (auto& panel : questionPanels) {
                    if (auto* p = panel.get()) p->CheckLayout();
                }
            },
            this);
    }
    UpdateUI();
    SetSkippable(true);
    StartRoutine(ShowUIAnimation());
    if (auto* pages = scrollPanel.get()) {
        auto* game = GameManager();
        pages->SetPageCount(game ? game->QuestionCount() : 0);
        pages->ScrollToPage(0, false);
    }
    PlaySound(SoundType::LevelComplete);
    if (auto* burst = winParticle.get()) {
        burst->SetEmissionRadius(gameObject()->transform().width() / 2);
        burst->Play();
    }
}

void WinViewController::UpdateUI() {
    auto* game = GameManager();
    if (game) {
        const auto& questions = game->GetLevelQuestions();
        for (std::size_t i = 0; i < questionPanels.size(); ++i) {
            auto* panel = questionPanels[i].get();
            if (!panel) continue;
            const bool used = i < questions.size();
            panel->gameObject()->SetActive(used);
            if (!used) continue;
            panel->SetQuestion(questions[i]);
            panel->SetIndex(static_cast<int>(i), static_cast<int>(questions.size()));
        }
    }
    if (auto* text = textLevel.get()) {
        if (IsShowLevelComplete()) {
            text->SetKey("Complete");
        } else if (auto* player = SystemManager::Player(); player && game) {
            text->SetInsertValues({player->GetCurrentLevelName(game->CurrentTag(), game->CurrentGameMode())});
        }
    }
    if (auto* text = textTitleLevel.get()) text->SetInsertValues({std::to_string(levelIndex + 1)});
    if (auto* text = textChapter.get()) text->SetInsertValues({std::to_string(levelIndex / kLevelsPerChapter + 1)});

    const int p = levelIndex % kLevelsPerChapter;
    if (auto* chapter = winningStreakChapterProgress.get()) chapter->SetProgress(p);
    if (auto* bar = progressBar.get()) bar->SetProgress(static_cast<float>(p) * 0.25f);
    if (auto* text = textProgress.get()) text->SetText(std::to_string(p) + "/" + std::to_string(kLevelsPerChapter));

    if (auto* text = textReward.get()) text->SetText(std::string("+").append(std::to_string(kLevelVideoReward)));
    if (auto* text = textReward2.get()) text->SetText(std::to_string(kChapterVideoMultiple) + "\u00D7");
    if (auto* text = textReward3.get()) text->SetText(std::to_string(kChapterGift + kChapterVideoReward));
}

bool WinViewController::IsShowLevelComplete() const {
    auto* game = GameManager();
    auto* localization = SystemManager::Localization();
    auto* player = SystemManager::Player();
    if (!game || !localization || !player) return false;
    const int count = localization->GetLevelCount(game->CurrentTag());
    return count == levelIndex + 1 && player->GetLevelData(game->CurrentTag(), game->CurrentGameMode()).UnlockLevel() >= count;
}

Engine::Routine WinViewController::ShowUIAnimation() {
    co_await Wait(0.5);
    Show(areaUIController.get());
    if (!isNewLevel) {
        for (Engine::GameObject* o :
             {winningStreakChapterProgress ? winningStreakChapterProgress->gameObject() : nullptr,
              winningStreakText ? winningStreakText->gameObject() : nullptr,
              winningStreakProgress ? winningStreakProgress->gameObject() : nullptr, progressObject.get()}) {
            if (o) o->SetActive(false);
        }
    }
    co_await Wait(0.5);
    if (!isNewLevel) {
        Show(levelUIController.get());
        SetSkippable(false);
        co_return;
    }
    const int p = levelIndex % kLevelsPerChapter + 1;
    PlaySound(SoundType::LevelProgress);
    if (auto* chapter = winningStreakChapterProgress.get()) chapter->ToProgress(p);
    co_await Wait(0.9);
    if (auto* text = textProgress.get()) text->SetText(std::to_string(p) + "/" + std::to_string(kLevelsPerChapter));
    if (p == kLevelsPerChapter) {
        // The streak and the chapter's buttons stay above the veil of the gift.
        MoveInto(winningStreakText ? winningStreakText->gameObject() : nullptr, interactableArea1.get());
        MoveInto(winningStreakProgress ? winningStreakProgress->gameObject() : nullptr, interactableArea1.get());
        MoveInto(rewardUIController2 ? rewardUIController2->gameObject() : nullptr, interactableArea2.get());
        MoveInto(noUIController ? noUIController->gameObject() : nullptr, interactableArea2.get());
        co_await PlayWinningStreakChapterCollectAnimation();
        if (isRewardVideoLoaded) {
            co_await Wait(0.1);
            Show(rewardUIController2.get());
            co_await Wait(1.0);
            Show(noUIController.get());
            // The player chooses: the gift, or three times it with a video.
            SetSkippable(false);
        } else {
            co_await Wait(1.0);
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
    if (auto* chapter = winningStreakChapterProgress.get()) {
        box = chapter->ShowGiftBox(animationArea2.get());
        chapter->HideProgress();
    }
    co_await PlayGiftBoxCollectAnimation(box, kChapterGift, "Chapter Gift");
}

Engine::Routine WinViewController::PlayGiftBoxCollectAnimation(GiftBox* box, std::int32_t count, const char* titleKey) {
    Engine::GameObject* gem = giftGemTemplate && animationArea2 ? giftGemTemplate(animationArea2.get()) : nullptr;
    giftGem = gem;
    if (gem) {
        if (!box) gem->transform().SetPosition(PositionOf(giftBox.get()));
        if (auto* text = ResultTemplates::GiftGemCount(gem)) text->SetText(std::string("\u00D7").append(std::to_string(count)));
        if (auto* title = ResultTemplates::GiftGemTitle(gem)) title->SetKey(titleKey);
        if (box) box->SetGift(gem);
    }
    co_await ShowAnimationAreaBackground(true);
    if (box) {
        Engine::Ref<GiftBox> boxRef(box);
        currentBox = box;
        auto& rect = box->transform();
        auto move = Engine::TweenAnchorPos(rect, kGiftBoxPlace, 0.5f).SetEase(Engine::Ease::InOutSine).SetLink(box);
        auto grow = Engine::TweenScale(rect, 1.0f, 0.5f).SetEase(Engine::Ease::InOutSine).SetLink(box);
        co_await Wait(move);
        co_await Wait(grow);
        if (skipping) {
            move.Complete();
            grow.Complete();
        }
        if (!boxRef) co_return;
        auto lid = box->OpenBox();
        co_await Wait(lid);
        if (!boxRef) co_return;
        box->HideBox();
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
            if (skipping) {
                group->SetAlpha(1);
                continue;
            }
            Engine::TweenOpacity([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, 0.25f)
                .SetEase(Engine::Ease::InOutSine)
                .SetLink(group);
        }
    }
}

void WinViewController::OnClickNo() {
    if (chapterGiftTaken) return;
    chapterGiftTaken = true;
    // The rest of the win animates again until the next-level button.
    SetSkippable(true);
    const Engine::Vec2 start = giftGem ? PositionOf(giftGem.get()) : PositionOf(giftBox.get());
    // The review and the chapter card stay: the native ad has a place of its own.
    PayGranted(start, owedChapter);
    Hide(rewardUIController2.get());
    Hide(noUIController.get());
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

Engine::Routine WinViewController::ShowWinningStreakProgressCollect() {
    MoveInto(winningStreakText ? winningStreakText->gameObject() : nullptr, animationArea2.get());
    MoveInto(winningStreakProgress ? winningStreakProgress->gameObject() : nullptr, animationArea2.get());
    co_await ShowAnimationAreaBackground(true);
    if (auto* text = winningStreakText.get()) text->UpdateUI(true);
    if (auto* progress = winningStreakProgress.get()) progress->UpdateUI(true, true);
    co_await Wait(WinningStreakProgress::kDuration);

    auto* streak = Streak();
    const std::int32_t reward = streak ? streak->UIReward() : 0;
    GiftBox* box = winningStreakProgress ? winningStreakProgress->ShowGiftBox(animationArea2.get()) : nullptr;
    co_await PlayGiftBoxCollectAnimation(box, reward, "Streak Gift");
    co_await Wait(1.0);

    if (auto* progress = winningStreakProgress.get()) progress->UpdateState();
    const Engine::Vec2 from = giftGem ? PositionOf(giftGem.get()) : PositionOf(giftBox.get());
    HideGem();
    PayGranted(from, owedStreak);
    co_await Engine::NextFrame();

    if (auto* progress = winningStreakProgress.get()) {
        progress->UpdateGroupCache();
        progress->UpdateState();
        progress->UpdateUI(true, false);
    }
    co_await ShowAnimationAreaBackground(false);
    co_await ShowLevelCompleteButtons();
}

Engine::Routine WinViewController::PlayWinningStreakProgressAnimation() {
    if (auto* text = winningStreakText.get()) text->UpdateUI(true);
    if (auto* progress = winningStreakProgress.get()) progress->UpdateUI(true, true);
    co_await Wait(WinningStreakProgress::kDuration);
    co_await ShowLevelCompleteButtons();
}

Engine::Routine WinViewController::ShowLevelCompleteButtons() {
    if (isShowNative) StartRoutine(CheckNative());
    if (isRewardVideoLoaded) {
        co_await Wait(0.1);
        Show(rewardUIController.get());
        co_await Wait(0.65);
        co_await Wait(0.1);
    } else {
        co_await Wait(0.1);
    }
    Show(levelUIController.get());
    SetSkippable(false);
    PlaySound(SoundType::LevelUp);
}

void WinViewController::Pay(Engine::Vec2 position, std::int32_t gemValue) {
    paid += gemValue * kGemsPerPayment;
    Player::GemSpawner::Spawn(position, gemValue, kGemsPerPayment);
}

void WinViewController::HideGem() {
    auto* gem = giftGem.get();
    if (!gem) return;
    KillTween(gemTween);
    gemTween = Engine::TweenScale(gem->transform(), 0.0f, 0.25f).SetEase(Engine::Ease::InOutSine).SetLink(gem);
    if (skipping) gemTween.Complete();
}

Engine::Routine WinViewController::ShowAnimationAreaBackground(bool show) {
    if (show) {
        Show(animationAreaBackground.get());
    } else {
        Hide(animationAreaBackground.get());
    }
    co_await Wait(0.25);
}

Engine::Routine WinViewController::CheckNative() {
    if (!IsNativeEnable()) {
        ShowPushAd(true);
        co_return;
    }
    co_await WaitForSeconds(0.25);
    if (auto* rect = nativeAdRect.get()) nativeAdArea = CreateNativeAdArea(rect, Ads::NativeRequestSource::Win);
}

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
    if (views && views->TryQuitView(false)) views->ChangeView(View::ViewType::Home, false);
}

void WinViewController::OnClickVideo1() {
    if (video1Paid) return;
    Engine::Ref<WinViewController> self(this);
    RequestRewardVideo(video1Button.get(), Ads::RewardRequestSource::LevelComplete, [self](bool finished) {
        if (self && finished) self->OnVideoButton1CloseAndFinish();
    });
}

void WinViewController::OnClickVideo2() {
    if (chapterGiftTaken || video2Requested) return;
    video2Requested = true;
    Engine::Ref<WinViewController> self(this);
    RequestRewardVideo(video2Button.get(), Ads::RewardRequestSource::ChapterComplete, [self](bool finished) {
        if (!self) return;
        self->video2Requested = false;
        if (finished) self->OnVideoButton2CloseAndFinish();
    });
}

void WinViewController::OnVideoButton1CloseAndFinish() {
    if (video1Paid) return;
    video1Paid = true;
    Pay(PositionOf(video1Button.get()), kLevelVideoReward / kGemsPerPayment);
    Hide(rewardUIController.get());
}

void WinViewController::OnVideoButton2CloseAndFinish() {
    // The video's gems come with the chapter gift; once that is taken there is nothing to add.
    if (chapterGiftTaken) return;
    Pay(PositionOf(giftBox.get()), kChapterVideoReward / kGemsPerPayment);
    OnClickNo();
}

void WinViewController::PreviousView() {
    if (auto* pages = scrollPanel.get()) pages->PreviousPage();
}

void WinViewController::NextView() {
    if (auto* pages = scrollPanel.get()) pages->NextPage();
}

void WinViewController::SetInteractable(bool on) {
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(on);
}

void WinViewController::OnVisibleHiding() {
    View::ViewElementController::OnVisibleHiding();
    // Left before the gifts flew (home, Back): they fly now, once.
    StopAllRoutines();
    PayGranted(PositionOf(giftBox.get()), owedChapter);
    PayGranted(PositionOf(giftBox.get()), owedStreak);
    ShowPushAd(false);
    if (auto* area = nativeAdArea.get()) Engine::GameObject::Destroy(area);
    nativeAdArea.reset();
}

void WinViewController::OnDestroy() {
    KillTween(gemTween);
    View::ViewElementController::OnDestroy();
}

}  // namespace Brindle::UI::Result
