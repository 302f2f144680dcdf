/*
 * Runs the failure screen from its opening to the player's single choice. OnInitialize prepares
 * the elements and settles which of the two video buttons stays, then a chain of routines reveals
 * ads, streak and buttons in turn. Each way out passes through TakeChoice, so the first answer
 * wins and later ones are dropped, and then hands over to the game manager or the view system. A
 * video button takes no choice by itself; its callback does so once the video was finished.
 */
#include "game/UI/Result/FailedViewController.h"

#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "game/Game/GameManager.h"
#include "game/Player/GemSpawner.h"
#include "game/Player/PlayerManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"
#include "game/UI/Result/ResultScreen.h"
#include "game/UI/Result/VideoReward.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Result {

namespace {
using Engine::WaitForSeconds;

// An element without a visible part is passed over, so callers need not test for one.
void Show(GameFramework::UI::UIElementController* element) {
    if (auto* visible = element->VisibleElement()) visible->Show(false);
}

void TakeOut(GameFramework::UI::UIElementController* element) {
    element->gameObject()->SetActive(false);
}
}  // namespace

void FailedViewController::OnInitialize() {
    View::ViewElementController::OnInitialize();
    IgnoreGameScreenChecks();
    CheckNativeAndPushAd();

    for (auto* element : {parts.bannerAreaUIController.get(), parts.tryAgainRewardUIController.get(),
                          parts.skipRewardUIController.get(), parts.tryAgainUIController.get(), parts.noUIController.get()}) {
        InitializeObject(element);
    }

    auto* game = GameManager();
    // Without a game manager this stays false, and ShowButtons then leaves the streak widgets
    // unrevealed.
    isNewLevel = game && game->IsNewLevel();
    InitializeObject(parts.winningStreakText.get());
    InitializeObject(parts.winningStreakTextElement.get());
    InitializeObject(parts.winningStreakProgress.get());
    InitializeObject(parts.winningStreakProgressElement.get());
    if (auto* streak = Streak()) {
        // True only on a new level with a streak to count down; ShowWinningStreak reads it later
        // to decide whether the countdown runs.
        updateWinningStreakText = isNewLevel && streak->HasUIWinningStreak();
        // Without a streak to lose, the line asks for one; a lost one says so once counted down.
        parts.winningStreakText->SetIsWin(updateWinningStreakText, kNoStreakKey);
        streak->UpdateUIGroup();
        streak->UpdateUIWinningStreakCount();
    }

    parts.textTryAgainReward->SetText(std::string("+").append(std::to_string(kTryAgainVideoReward)));
    // The level index starts at 0, so index 4 is shown as level 5.
    if (game) parts.textLevel->SetInsertValues({std::to_string(game->CurrentLevelIndex() + 1)});

    auto* player = SystemManager::Player();
    isSkip = player && game && player->IsShowSkip(game->CurrentTag(), game->CurrentGameMode());
    // Both video buttons are built on the same spot, so one of them has to go before anything is
    // revealed.
    TakeOut(isSkip ? parts.tryAgainRewardUIController.get() : parts.skipRewardUIController.get());
    StartRoutine(ShowButtons());
}

// With a video ready and no new level, the video button appears after 0.7 s, try again after 0.9 s
// and home after 1.9 s. Without a video, try again comes at 0.7 s and home at 1.7 s.
Engine::Routine FailedViewController::ShowButtons() {
    co_await WaitForSeconds(0.5);
    if (IsNativeEnable()) {
        nativeAdArea = CreateNativeAdArea(parts.nativeAdRect.get(), Ads::NativeRequestSource::Failed);
    } else {
        ShowPushAd(true);
        Show(parts.bannerAreaUIController.get());
    }
    if (isNewLevel) co_await ShowWinningStreak();
    // Whether a video can be offered is judged when the buttons appear.
    if (!IsRewardVideoReady()) {
        TakeOut(parts.tryAgainRewardUIController.get());
        TakeOut(parts.skipRewardUIController.get());
        co_await WaitForSeconds(0.2);
    } else {
        co_await WaitForSeconds(0.2);
        Show(isSkip ? parts.skipRewardUIController.get() : parts.tryAgainRewardUIController.get());
        co_await WaitForSeconds(0.2);
    }
    Show(parts.tryAgainUIController.get());
    co_await WaitForSeconds(1.0);
    Show(parts.noUIController.get());
}

Engine::Routine FailedViewController::ShowWinningStreak() {
    co_await WaitForSeconds(0.2);
    Show(parts.winningStreakTextElement.get());
    Show(parts.winningStreakProgressElement.get());
    if (!updateWinningStreakText) co_return;
    // Started but not awaited: the buttons follow after another 0.5 s while the countdown is still
    // running.
    StartRoutine(UpdateWinningStreak());
    co_await WaitForSeconds(0.5);
}

Engine::Routine FailedViewController::UpdateWinningStreak() {
    co_await WaitForSeconds(0.5);
    // UpdateUI returns how long its animation takes, and that time is waited out, so the number,
    // the bar and the closing message play one after another.
    const float counted = parts.winningStreakText->UpdateUI(false);
    co_await WaitForSeconds(counted);
    float filled = 0;
    parts.winningStreakProgress->UpdateGroupCache();
    parts.winningStreakProgress->UpdateState();
    filled = parts.winningStreakProgress->UpdateUI(false, true);
    co_await WaitForSeconds(filled);
    parts.winningStreakText->SetIsWin(false, kStreakLostKey);
}

// A latch that is not reset, so a reopened choice would need choiceMade cleared as well as
// interaction switched back on.
bool FailedViewController::TakeChoice() {
    if (choiceMade) return false;
    choiceMade = true;
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(false);
    return true;
}

void FailedViewController::OnClickTryAgain() {
    if (!TakeChoice()) return;
    auto* views = Views();
    if (views && views->TryQuitView(false)) {
        if (auto* game = GameManager()) game->TryAgain();
    }
}

void FailedViewController::OnClickNo() {
    if (!TakeChoice()) return;
    auto* views = Views();
    if (views && views->TryQuitView(false)) views->ChangeView(View::ViewType::Home, false);
}

// Only checks the latch, so a video broken off early leaves the other buttons usable. The callback
// may arrive after the screen is gone, hence the Ref tested before use.
void FailedViewController::OnClickTryAgainVideo() {
    if (choiceMade) return;
    Engine::Ref<FailedViewController> self(this);
    RequestRewardVideo(parts.tryAgainRewardButton.get(), Ads::RewardRequestSource::FailedTryAgain, [self](bool finished) {
        if (self && finished) self->OnVideoButtonTryAgainCloseAndFinish();
    });
}

void FailedViewController::OnClickSkipVideo() {
    if (choiceMade) return;
    Engine::Ref<FailedViewController> self(this);
    RequestRewardVideo(parts.skipRewardButton.get(), Ads::RewardRequestSource::SkipLevel, [self](bool finished) {
        if (self && finished) self->OnVideoButtonSkipCloseAndFinish();
    });
}

void FailedViewController::OnVideoButtonTryAgainCloseAndFinish() {
    // Tested before the gems are spawned, so a player who already chose is not paid. TakeChoice
    // must not be called here, because OnClickTryAgain calls it and would then return early. The
    // reward of 60 is split as 60 / 5 = 12 payments of 5.
    if (choiceMade) return;
    Player::GemSpawner::Spawn(parts.tryAgainRewardButton->transform().position(), kTryAgainVideoReward / kGemsPerPayment,
                              kGemsPerPayment);
    OnClickTryAgain();
}

void FailedViewController::OnVideoButtonSkipCloseAndFinish() { Skip(); }

void FailedViewController::Skip() {
    if (!TakeChoice()) return;
    if (auto* game = GameManager()) game->Skip();
}

void FailedViewController::SkipQuestion() {
    if (!TakeChoice()) return;
    if (auto* game = GameManager()) game->SkipQuestion();
}

void FailedViewController::OnVisibleHiding() {
    View::ViewElementController::OnVisibleHiding();
    ShowPushAd(false);
    if (auto* area = nativeAdArea.get()) Engine::GameObject::Destroy(area);
    // Cleared so that a second hiding finds nothing to destroy.
    nativeAdArea.reset();
}

}  // namespace Brindle::UI::Result
