/*
 * Loads and shows the game's ads through the engine's provider and client, and tells the screens
 * how each one ended. Start-up runs from OnInitialize through the SDK's callback to
 * SdkInitialized, which sets the listeners and starts the loads. SDK callbacks may come on other
 * threads: they reach the controller through the shared bridge, change flags there, and leave
 * events and routines to QueueOnMainThread. Showing a rewarded or app-open ad makes the next
 * interstitial request be skipped. Banner, native ad and cross-promotion panel share the screen,
 * so showing one of the latter two hides the banner.
 */
#include "game/Ads/AdsController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/ConstValue.h"
#include "game/Event/EventController.h"
#include "game/GameMode.h"
#include "game/Player/PlayerManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"

namespace Brindle::Ads {

namespace {
using Strategy::Category::TagType;

// Null when no analytics manager exists, so each caller tests the result before logging.
Analytics::AnalyticsManager* Analytics() { return SystemManager::Analytics(); }
}  // namespace

// The bridge is shared because SDK callbacks keep copies of it and may outlive the controller;
// they hold the bridge, never the controller itself.
AdsController::AdsController() : bridge(std::make_shared<Bridge>()) {}

// Detaches again for a controller destroyed without OnDestroy having run; clearing the owner twice
// does no harm.
AdsController::~AdsController() {
    std::lock_guard lock(bridge->mutex);
    bridge->owner = nullptr;
}

void AdsController::OnDestroy() {
    {
        // From here on SDK callbacks find nobody, and none is running.
        std::lock_guard lock(bridge->mutex);
        // The owner goes first: a callback set off while the loader and the client are torn down
        // below then finds nobody, instead of a half-dismantled controller.
        bridge->owner = nullptr;
        rewardedInterstitialAd.reset();
    }
    openAdLoader.reset();
    configClient.reset();
    GameFrameworkBehaviour::OnDestroy();
}

// The reference is looked up when the action runs, not when it is queued, so an action whose
// controller has gone in the meantime is dropped. Whatever the action needs must be captured by
// value, since the caller has long returned by then.
void AdsController::QueueOnMainThread(std::function<void(AdsController&)> action) {
    Engine::Ref<AdsController> self(this);
    auto run = [self, action = std::move(action)] {
        if (auto* controller = self.get()) action(*controller);
    };
    // The event controller is the game's one road to the main thread; a scene without one
    // (a test of this controller alone) still gets there.
    if (auto* events = SystemManager::Event()) {
        events->AddAction(std::move(run));
    } else {
        Engine::MainThread::Post(std::move(run));
    }
}

// ---- start-up ----

void AdsController::OnInitialize() {
    SingletonBehaviour::OnInitialize();
    {
        std::lock_guard lock(bridge->mutex);
        // Set before Initialize is called, as the SDK may answer at once and the answer would
        // otherwise find no owner.
        bridge->owner = this;
    }
    provider = Engine::Ads::Provider();
    configClient = provider->CreateClient();
    isBannerEnableShow = false;
    configClient->SetPreferredBannerSizeAdaptive();
    auto b = bridge;
    // Two hops: the bridge finds the controller on whatever thread the SDK uses, then the queue
    // moves the work to the main thread, where listeners are set and routines started.
    configClient->Initialize([b] {
        Call(b, [](AdsController& c) { c.QueueOnMainThread([](AdsController& self) { self.SdkInitialized(); }); });
    });
}

void AdsController::SdkInitialized() {
    // A second report from the SDK must not register and load everything again, and after
    // OnDestroy there is no client left to set up.
    if (isSdkInitialized || !configClient) return;
    isSdkInitialized = true;
    auto b = bridge;

    // Both listeners are in place before the first load below, so no result can arrive unheard.
    Engine::InterstitialListener interstitial;
    interstitial.onShow = [b] { Call(b, [](AdsController& c) { c.isShowAd = true; }); };
    interstitial.onDismiss = [b] { Call(b, [](AdsController& c) { c.isShowAd = false; }); };
    configClient->SetInterstitialListener(std::move(interstitial));

    Engine::RewardedVideoListener video;
    video.onShow = [b] { Call(b, [](AdsController& c) { c.RewardShown(); }); };
    // Only notes that the reward was earned. The payout waits for the dismissal, which reads this
    // flag, so the finish has to be reported before the close.
    video.onFinishWithReward = [b] { Call(b, [](AdsController& c) { c.isRewardVideoFinished = true; }); };
    video.onDismiss = [b] { Call(b, [](AdsController& c) { c.RewardDismissed(); }); };
    video.onSuccess = [b] {
        Call(b, [](AdsController& c) { c.QueueOnMainThread([](AdsController& self) { self.onRewardSuccess.Invoke(); }); });
    };
    configClient->SetRewardedVideoListener(std::move(video));

    // Only the kinds the provider serves are asked for: with family ads, only the rewarded
    // ones a player chooses.
    if (Serves(Engine::AdKind::Banner)) {
        // The banner is created here whatever its state, so that showing it later is only a change
        // of visibility.
        configClient->ShowBanner(kPlacement, Engine::BannerPosition::Bottom);
        // Not enabled yet (unless the home screen came first): hidden at once.
        configClient->SetBannerVisibility(isBannerEnableShow && !isPushAdShow);
    }
    if (Serves(Engine::AdKind::Interstitial)) configClient->LoadInterstitial(kPlacement);

    if (Serves(Engine::AdKind::RewardedVideo)) configClient->LoadRewardedVideo();

    reloadInterval = reloadIntervalInitValue;
    if (Serves(Engine::AdKind::RewardedInterstitial)) StartRewardedInterstitialLoop();

    if (Serves(Engine::AdKind::Native)) StartRoutine(LoadNativeNextFrame());
    LoadOpenAd();
}

Engine::Routine AdsController::LoadNativeNextFrame() {
    co_await Engine::NextFrame();
    // A frame has passed since the routine started, and OnDestroy may have released the client in
    // between.
    if (configClient) configClient->LoadNativeAd();
}

// ---- banner ----

void AdsController::CheckBannerEnableToShow() {
    // A one-way switch: the first call enables the banner for good, and later calls must not bring
    // back a banner that a panel or native ad has hidden.
    if (isBannerEnableShow) return;
    isBannerEnableShow = true;
    SetBannerVisibility(true);
    Engine::Log::Info("Enable banner show");
}

// Hiding takes effect at any time, but showing is ignored until CheckBannerEnableToShow has run.
// Callers can therefore ask for the banner back without knowing whether it was ever enabled.
void AdsController::SetBannerVisibility(bool visible) {
    if (!configClient || !Serves(Engine::AdKind::Banner)) return;
    if (!visible) {
        configClient->SetBannerVisibility(false);
    } else if (isBannerEnableShow) {
        configClient->SetBannerVisibility(true);
    }
}

// ---- availability ----

bool AdsController::IsInterstitialLoaded() const {
    // While an ad is on screen nothing counts as loaded, which keeps a second full-screen ad from
    // starting on top of the first.
    return !isShowAd && configClient && configClient->IsInterstitialLoaded(kPlacement);
}

bool AdsController::IsInternalRewardVideoLoaded() const {
    return !isShowAd && configClient && configClient->IsRewardedVideoLoaded();
}

// Reads a flag rather than the ad pointer, because the pointer is guarded by the bridge's lock and
// this query does not take it.
bool AdsController::IsInternalRewardInterstitialLoaded() const { return !isShowAd && isRewardedInterstitialLoaded; }

bool AdsController::IsRewardVideoLoaded() const {
    return IsInternalRewardVideoLoaded() || IsInternalRewardInterstitialLoaded();
}

bool AdsController::IsNativeLoaded() const { return configClient && configClient->IsNativeAdLoaded(); }

bool AdsController::Serves(Engine::AdKind kind) const { return provider && provider->Serves(kind); }

bool AdsController::IsRewardVideoOffered() const {
    return Serves(Engine::AdKind::RewardedVideo) || Serves(Engine::AdKind::RewardedInterstitial);
}

// ---- interstitials ----

bool AdsController::IsAdsEnableToShow() const {
    // Without a strategy or player no interstitial is shown. Category 2 players follow their
    // category's own rule alone; for the others both conditions must hold, the unlocked level and
    // the rating prompt already shown.
    auto* strategy = SystemManager::Strategy();
    auto* player = SystemManager::Player();
    if (!strategy || !player) return false;
    auto& questionCategory = strategy->Contrast().QuestionCategory();
    if (questionCategory.IsCategory2()) return questionCategory.CheckAdsEnableToShow();
    return player->GetMaxUnlockLevel() >= ConstValue::showAdUnlockLevel && strategy->Rate().IsRateShown();
}

void AdsController::CheckInterstitialEnableToShow(InterRequestSource source) {
    // The skip is used up by one request, before any other check. After a rewarded ad, the first
    // request returns here and clears the flag, and the second is considered normally.
    if (isNextInterstitialCancel) {
        isNextInterstitialCancel = false;
        return;
    }
    if (!IsAdsEnableToShow()) return;
    const bool loaded = IsInterstitialLoaded();
    if (auto* analytics = Analytics()) {
        analytics->LogFullAdsIsReady(loaded);
        // The flag is set only further down, so the request that brings the first interstitial is
        // not counted as coming after it.
        if (isInterFirstShown) analytics->LogFullAdsIsReadyAfterFirstShow(loaded);
    }
    if (loaded) {
        ShowInterstitial(source);
        isInterFirstShown = true;
    }
}

bool AdsController::ShowInterstitial(InterRequestSource source) {
    if (!IsInterstitialLoaded()) return false;
    interSource = source;
    // The request after a shown interstitial is always skipped.
    isNextInterstitialCancel = true;
    // The source and the skip flag are set before this call, since the SDK may call back from
    // inside it.
    const bool shown = configClient->ShowInterstitial(kPlacement);
    if (auto* analytics = Analytics()) {
        analytics->LogFullAdsShow();
        analytics->LogFullAdsByLevel(CurrentLevel());
        analytics->LogFullAds(source);
        analytics->LogFullAdsWithVersion(source);
    }
    if (auto* strategy = SystemManager::Strategy()) strategy->Contrast().LogFullAds(source);
    Engine::Log::Info("ShowInterstitial");
    return shown;
}

// ---- rewarded ads ----

void AdsController::ShowRewardVideo(RewardRequestSource source) {
    // Asked once and kept, so one kind is chosen for the whole call. A loaded rewarded video wins
    // over a rewarded interstitial; with neither, the call returns without raising
    // onRewardComplete.
    const bool video = IsInternalRewardVideoLoaded();
    if (!video && !IsInternalRewardInterstitialLoaded()) return;
    rewardSource = source;
    isNextInterstitialCancel = true;
    // The old result is cleared and the request marked pending before either ad is shown: a close
    // arriving while nothing is pending would be ignored, and a leftover finish would pay for an
    // ad not watched.
    isRewardVideoFinished = false;
    isRewardPending = true;
    auto* analytics = Analytics();
    if (video) {
        configClient->ShowRewardedVideo();
        if (analytics) {
            analytics->LogVideoAdsShow();
            analytics->LogVideoAdsByLevel(CurrentLevel());
        }
    } else {
        std::shared_ptr<Engine::RewardedInterstitialAd> ad;
        {
            std::lock_guard lock(bridge->mutex);
            // The copy keeps the ad alive through Show even if a callback drops the member
            // meanwhile.
            ad = rewardedInterstitialAd;
        }
        // One loaded ad serves one request; the flag stays down until the loop has loaded another.
        isRewardedInterstitialLoaded = false;
        if (analytics) analytics->LogRewardedFullAdsByLevel(CurrentLevel());
        if (ad) {
            auto b = bridge;
            // Called outside the lock: an SDK may call back inside Show.
            ad->Show([b] {
                Call(b, [](AdsController& c) {
                    c.isRewardVideoFinished = true;
                    Engine::Log::Info("Rewarded interstitial ad has finished.");
                });
            });
        } else {
            // The failure path changes the shared ad pointer, so it needs the lock that SDK
            // callbacks hold when they take the same path. The asking screen still gets its
            // answer, unfinished.
            std::lock_guard lock(bridge->mutex);
            RewardedInterstitialFailedToPresent("the ad is gone");
        }
    }
    if (analytics) {
        analytics->LogVideoAds(source);
        analytics->LogVideoAdsWithVersion(source);
    }
    if (auto* strategy = SystemManager::Strategy()) strategy->Contrast().LogVideoAds(source);
    Engine::Log::Info("ShowRewardVideo");
}

// Serves both rewarded kinds, the video listener and the rewarded interstitial's opened callback.
void AdsController::RewardShown() {
    isShowAd = true;
    isRewardVideoFinished = false;
    QueueOnMainThread([](AdsController& self) { self.onRewardShow.Invoke(); });
}

void AdsController::RewardDismissed() {
    isShowAd = false;
    // A close that nobody asked for, or one reported twice, pays nothing.
    if (!isRewardPending.exchange(false)) {
        Engine::Log::Warning("Ads: a rewarded ad closed that was not asked for; ignored");
        return;
    }
    // Copied now because the queued action runs later, when another ShowRewardVideo may already
    // have overwritten both members.
    const RewardRequestSource source = rewardSource;
    const bool finished = isRewardVideoFinished;
    QueueOnMainThread([source, finished](AdsController& self) { self.onRewardComplete.Invoke(source, finished); });
}

// ---- the rewarded-interstitial loading loop ----

void AdsController::StartRewardedInterstitialLoop() {
    // The old wait is stopped first; a failure and a close can both ask for a restart, and two
    // waits side by side would load two ads.
    rewardedInterstitialLoop.Stop();
    rewardedInterstitialLoop = StartRoutine(RewardedInterstitialLoop());
}

// Despite the name, one run waits once and asks for one ad. The loop closes through the callbacks:
// a failed load, a failed presentation or a close starts the next run, while a loaded ad leaves it
// at rest until shown.
Engine::Routine AdsController::RewardedInterstitialLoop() {
    co_await Engine::WaitForSeconds(reloadInterval.load());
    if (!configClient || !provider) co_return;
    auto b = bridge;
    provider->LoadRewardedInterstitial(configClient->RewardedInterstitialAdUnitId(),
                                       [b](std::shared_ptr<Engine::RewardedInterstitialAd> ad, const std::string& error) {
                                           Call(b, [&](AdsController& c) { c.RewardedInterstitialLoaded(ad, error); });
                                       });
}

// On an SDK thread, under the bridge's lock.
void AdsController::RewardedInterstitialLoaded(std::shared_ptr<Engine::RewardedInterstitialAd> ad,
                                               const std::string& error) {
    if (!ad) {
        Engine::Log::Info("Rewarded interstitial load failed: " + (error.empty() ? std::string("no ad") : error));
        // Doubles the wait after each failure up to the cap. With a start of 4 and a cap of 10,
        // say, the waits would be 4, 8, 10, 10; the next success returns to the start value.
        if (reloadInterval < kMaxReloadInterval) reloadInterval = std::min(reloadInterval * 2, kMaxReloadInterval);
        QueueOnMainThread([](AdsController& self) { self.StartRewardedInterstitialLoop(); });
        return;
    }
    reloadInterval = reloadIntervalInitValue;
    rewardedInterstitialAd = ad;
    auto b = bridge;
    // The ad's callbacks capture the bridge and not the ad, since an ad owned by its own callbacks
    // would never be freed.
    ad->SetOnFailedToPresent([b](const std::string& message) {
        Call(b, [&message](AdsController& c) { c.RewardedInterstitialFailedToPresent(message); });
    });
    ad->SetOnOpened([b] {
        Call(b, [](AdsController& c) {
            c.RewardShown();
            Engine::Log::Info("Rewarded interstitial ad has presented.");
        });
    });
    ad->SetOnClosed([b] {
        Call(b, [](AdsController& c) {
            c.RewardDismissed();
            c.QueueOnMainThread([](AdsController& self) { self.StartRewardedInterstitialLoop(); });
            Engine::Log::Info("Rewarded interstitial ad has dismissed presentation.");
        });
    });
    isRewardedInterstitialLoaded = true;
    QueueOnMainThread([](AdsController& self) { self.onRewardSuccess.Invoke(); });
    Engine::Log::Info("rewarded inter loaded.");
}

// Under the bridge's lock (or on the main thread with no SDK call running). The screen that
// asked hears of the failure as of an ad closed early, and the loop loads the next one.
void AdsController::RewardedInterstitialFailedToPresent(const std::string& message) {
    Engine::Log::Warning("Rewarded interstitial ad has failed to present." +
                         (message.empty() ? std::string() : " (" + message + ")"));
    rewardedInterstitialAd.reset();
    isRewardedInterstitialLoaded = false;
    // Shares the pending flag with RewardDismissed, so a request is answered once even if the SDK
    // reports both a failure and a close.
    if (isRewardPending.exchange(false)) {
        const RewardRequestSource source = rewardSource;
        QueueOnMainThread([source](AdsController& self) { self.onRewardComplete.Invoke(source, false); });
    }
    QueueOnMainThread([](AdsController& self) { self.StartRewardedInterstitialLoop(); });
}

// ---- native ad or cross-promotion panel ----

void AdsController::CheckNativeAndPushAd() {
    // When both are ready they take turns: with the panel off at first, successive calls give
    // panel, native, panel. If only one is ready it is chosen each time, and with neither both
    // flags end up false.
    const bool push = pushManager && pushManager->IsPushLoaded();
    if (IsNativeLoaded()) {
        if (push && !isPushAdEnable) {
            isNativeEnable = false;
            isPushAdEnable = true;
        } else {
            isNativeEnable = true;
            isPushAdEnable = false;
        }
    } else {
        isNativeEnable = false;
        isPushAdEnable = push;
    }
}

void AdsController::SetPushAd(bool show) {
    if (show != isPushAdShow) {
        if (pushManager) {
            // A negative result from Push means no panel came up, so the flag records what is on
            // screen rather than what was asked for. Pull has no result to use here; the comma
            // supplies the false.
            isPushAdShow = show ? pushManager->Push() >= 0 : (pushManager->Pull(), false);
        } else {
            isPushAdShow = false;
        }
    }
    // Runs even when the panel's state did not change, so a repeated call still brings the banner
    // into line with the panel.
    SetBannerVisibility(!isPushAdShow);
}

// Fetching the ad also logs it and hides the banner, so call it only when the ad is about to be
// shown, and hand the handle back through ReloadNativeAd, which asks for the banner again. The
// result is null without a client.
Engine::NativeAdHandle AdsController::GetValidNativeAd() {
    if (auto* analytics = Analytics()) {
        analytics->LogNativeAds(nativeSource);
        analytics->LogNativeAdsWithVersion(nativeSource);
    }
    SetBannerVisibility(false);
    return configClient ? configClient->GetValidNativeAd() : nullptr;
}

void AdsController::ReloadNativeAd(Engine::NativeAdHandle handle) {
    SetBannerVisibility(true);
    if (configClient) configClient->ReloadNativeAd(std::move(handle));
}

// ---- app-open ad ----

void AdsController::LoadOpenAd() {
    auto* strategy = SystemManager::Strategy();
    // With open ads switched off by the strategy, no event is raised, neither loaded nor failed.
    if (!strategy || !strategy->Ads().IsEnableShowOpenAd()) return;
    if (!Serves(Engine::AdKind::AppOpen)) {
        // None will come: whoever waits for one stops waiting.
        isOpenAdFailed = true;
        Engine::Log::Info("open ad not served");
        QueueOnMainThread([](AdsController& self) { self.onOpenAdFailed.Invoke(); });
        return;
    }
    StartRoutine(LoadOpenAdNextFrame());
}

Engine::Routine AdsController::LoadOpenAdNextFrame() {
    co_await Engine::NextFrame();
    if (!provider) co_return;
    openAdLoader = provider->CreateAppOpenLoader();
    auto b = bridge;
    // All three callbacks are set before Fetch, which may answer at once. Each changes its flag
    // first and queues the event second, so a listener already sees the new state.
    openAdLoader->SetOnLoaded([b] {
        Call(b, [](AdsController& c) {
            c.isOpenAdLoaded = true;
            Engine::Log::Info("open ad success");
            c.QueueOnMainThread([](AdsController& self) { self.onOpenAdLoaded.Invoke(); });
        });
    });
    openAdLoader->SetOnShown([b] {
        Call(b, [](AdsController& c) {
            // A shown ad is spent: clearing the flag makes a further ShowOpenAd return at once.
            c.isOpenAdLoaded = false;
            Engine::Log::Info("open ad show");
            c.QueueOnMainThread([](AdsController& self) { self.onOpenAdShow.Invoke(); });
        });
    });
    openAdLoader->SetOnFailedToLoad([b](const std::string& error) {
        Call(b, [&error](AdsController& c) {
            c.isOpenAdFailed = true;
            Engine::Log::Info("open ad failed: " + error);
            c.QueueOnMainThread([](AdsController& self) { self.onOpenAdFailed.Invoke(); });
        });
    });
    openAdLoader->Fetch();
}

void AdsController::ShowOpenAd() {
    if (!isOpenAdLoaded || !openAdLoader) return;
    // As with rewarded ads, the player is spared an interstitial at the very next request.
    isNextInterstitialCancel = true;
    if (auto* analytics = Analytics()) {
        analytics->LogOpenAds();
        analytics->LogOpenAdsWithVersion();
    }
    openAdLoader->ShowIfAvailable();
}

// The level in the normal category and mode, used only to label analytics events; 0 when there is
// no player manager.
std::int32_t AdsController::CurrentLevel() const {
    auto* player = SystemManager::Player();
    return player ? player->GetCurrentLevel(TagType::Normal, GameMode::Normal) : 0;
}

}  // namespace Brindle::Ads
