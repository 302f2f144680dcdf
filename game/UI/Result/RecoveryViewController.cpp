/*
 * Offers a way to carry on after a failed attempt while a countdown runs, and treats its end as a
 * refusal. UpdateCountdown, called each frame and whenever the popup is covered or a video starts
 * or breaks off, is the one place that holds or resumes the timer. Accepting ends in Recovery and
 * refusing in OnClickNo; both go through TakeChoice, so at most one of them takes effect. A
 * refusal leads on to the failure screen.
 */
#include "game/UI/Result/RecoveryViewController.h"

#include "GameFramework/Runtime/Wiring.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Audio/SoundType.h"
#include "game/Game/GameManager.h"
#include "game/Player/PlayerManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"
#include "game/Tools/Palette.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/Result/ResultScreen.h"
#include "game/UI/Result/VideoReward.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Result {

namespace {
void Show(GameFramework::UI::UIElementController* element) {
    if (auto* visible = element->VisibleElement()) visible->Show(false);
}
}  // namespace

void RecoveryViewController::OnInitialize() {
    View::PopupViewController::OnInitialize();
    CheckNativeAndPushAd();
    // Asked once and kept, so the way to recover does not switch while the popup is open.
    isRewardLoaded = IsRewardVideoReady();

    parts.timer->SetTotalTime(kTotalTime);
    parts.timer->SetShowImageNumber(true);
    // Running out of time takes the same path as the No button, and does nothing if a choice was
    // already made.
    parts.timer->OnComplete().Add([this] { OnClickNo(); }, this);
    parts.timer->OnTimeNumberChanged().Add([this](std::int32_t n) { TimeNumberChangedHandler(n); }, this);
    InitializeObject(parts.timer.get());
    InitializeObject(parts.timeUIController.get());
    InitializeObject(parts.recoveryUIController.get());
    InitializeObject(parts.noUIController.get());
    Show(parts.timeUIController.get());
    // This also starts the clock: the timer is not running yet, so unless something holds it, it
    // is started here.
    UpdateCountdown();

    parts.gemRecoveryText->SetText(std::to_string(kGemRecoveryPrice));
    // Too few gems: the price says so before the tap does nothing.
    auto* player = SystemManager::Player();
    if (player && player->GemBalance() < kGemRecoveryPrice) parts.gemRecoveryText->SetColor(Tools::Palette::WrongBar);
    // One way to recover: the video when one is ready, else the gems.
    if (auto* o = isRewardLoaded ? parts.gemRecoveryButton.get() : parts.recoveryButton.get()) o->SetActive(false);
    // Recovery is shown at once, while the refusal button is held back for one second.
    StartRoutine(ShowButtons());

    if (IsNativeEnable()) {
        nativeAdArea = CreateNativeAdArea(parts.nativeAdRect.get(), Ads::NativeRequestSource::Recovery);
    } else {
        ShowPushAd(true);
    }

    auto* game = GameManager();
    auto* streak = Streak();
    // The streak message only concerns new levels; on others its object is switched off.
    if (game && game->IsNewLevel()) {
        parts.textWinningStreakMessage->SetKey(streak && streak->HasUIWinningStreak() ? "Winning streak_Resurrection"
                                                                                     : "Winning streak_Resurrection_2");
    } else {
        parts.textWinningStreakMessage->gameObject()->SetActive(false);
    }
}

Engine::Routine RecoveryViewController::ShowButtons() {
    Show(parts.recoveryUIController.get());
    co_await Engine::WaitForSeconds(1.0);
    Show(parts.noUIController.get());
}

void RecoveryViewController::OnViewElementActive() {
    View::PopupViewController::OnViewElementActive();
    // Must be set before UpdateCountdown, which reads it to decide whether the timer may run.
    covered = false;
    UpdateCountdown();
    if (auto* floatLayer = FloatUI::FloatUILayerController::Live()) floatLayer->DisableInteractable();
}

void RecoveryViewController::OnViewElementBackground() {
    View::PopupViewController::OnViewElementBackground();
    covered = true;
    UpdateCountdown();
    // The float layer is blocked only while this popup is on top, so it is released here and again
    // in OnDestroy, in case the popup goes without being covered first.
    if (auto* floatLayer = FloatUI::FloatUILayerController::Live()) floatLayer->EnableInteractable();
}

void RecoveryViewController::Update() { UpdateCountdown(); }

void RecoveryViewController::UpdateCountdown() {
    // Also reached from the view stack while the popup is taken down, when its children
    // (the timer among them) are already gone.
    auto* t = parts.timer.get();
    // The test of choiceMade matters after a choice: the timer has been paused, and the next
    // Update would otherwise start it again.
    if (!t || choiceMade) return;
    // A video outlasts the eight seconds: the offer waits for its answer.
    const bool hold = covered || videoPending || IsFullScreenAdUp();
    // Compared with the timer's present state, so the calls each frame pause or restart it only
    // when something has changed.
    if (hold && t->IsStart()) {
        t->Pause(false);
    } else if (!hold && !t->IsStart()) {
        t->Restart();
    }
}

bool RecoveryViewController::TakeChoice() {
    if (choiceMade) return false;
    choiceMade = true;
    parts.interactableArea->SetInteractable(false);
    return true;
}

void RecoveryViewController::LogRecoveryWay(bool isGem) {
    auto* game = GameManager();
    auto* analytics = SystemManager::Analytics();
    // Only levels with an index below the limit are logged.
    if (game && analytics && game->CurrentLevelIndex() < kAnalyticsLevelLimit) {
        analytics->LogLevelResurrectWay(game->CurrentLevelIndex(), isGem, game->CurrentTag());
    }
}

void RecoveryViewController::OnClickRecovery() {
    if (choiceMade || videoPending) return;
    LogRecoveryWay(false);
    // Blocks a second tap and holds the timer until the callback arrives; UpdateCountdown right
    // after applies the hold without waiting for the next frame.
    videoPending = true;
    UpdateCountdown();
    Engine::Ref<RecoveryViewController> self(this);
    RequestRewardVideo(parts.recoveryButton.get(), Ads::RewardRequestSource::FailedRecovery, [self](bool finished) {
        if (!self) return;
        // Cleared first, so that an unfinished video lets the countdown go on. After a finished
        // one, Recovery takes the choice and the timer stays stopped.
        self->videoPending = false;
        if (finished) {
            self->Recovery();
        } else {
            self->UpdateCountdown();
        }
    });
}

void RecoveryViewController::Recovery() {
    if (!TakeChoice()) return;
    parts.timer->Pause(true);
    if (auto* game = GameManager()) game->Recovery();
}

void RecoveryViewController::OnClickGemRecovery() {
    // Checked before paying, so no gems are taken when Recovery would refuse. A balance equal to
    // the price is enough and leaves 0.
    if (choiceMade) return;
    LogRecoveryWay(true);
    auto* player = SystemManager::Player();
    if (!player || player->GemBalance() < kGemRecoveryPrice) return;
    player->SetGemBalance(player->GemBalance() - kGemRecoveryPrice);
    Recovery();
}

void RecoveryViewController::OnClickNo() {
    if (!TakeChoice()) return;
    parts.timer->Pause(true);
    DestroyNativeAdArea();
    auto* game = GameManager();
    if (game && game->IsNewLevel()) {
        // Comes before the failure view is entered, because that screen reads the streak while it
        // initialises.
        if (auto* streak = Streak()) streak->Fail();
    }
    auto* views = Views();
    // The failure view and the interstitial follow only if this popup could be closed.
    if (views && views->TryQuitView(false)) {
        views->EnterView(View::ViewType::Failed, false);
        // The lost attempt's interstitial, held back while the offer stood.
        RequestInterstitial(Ads::InterRequestSource::Failed);
    }
}

void RecoveryViewController::TimeNumberChangedHandler(std::int32_t number) {
    // Strictly below: the number equal to kTickBelow is still silent.
    if (number < kTickBelow) PlaySound(Audio::SoundType::Countdown);
}

void RecoveryViewController::DestroyNativeAdArea() {
    if (auto* area = nativeAdArea.get()) Engine::GameObject::Destroy(area);
    // OnClickNo and OnVisibleHiding both get here; the reset makes the second call do nothing.
    nativeAdArea.reset();
}

void RecoveryViewController::OnVisibleHiding() {
    View::PopupViewController::OnVisibleHiding();
    ShowPushAd(false);
    DestroyNativeAdArea();
}

void RecoveryViewController::OnDestroy() {
    if (auto* floatLayer = FloatUI::FloatUILayerController::Live()) floatLayer->EnableInteractable();
    View::PopupViewController::OnDestroy();
}

}  // namespace Brindle::UI::Result
