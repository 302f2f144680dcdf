#pragma once
// The ad controller of the scene: decides when the game shows which ad and tells the rest
// of the game what is available. It fronts the ad SDK's client, loads rewarded
// interstitials from the second network itself (waiting 2, 4, 8 … 64 s between failed
// attempts) and owns the app-open ad.
//
// SDK callbacks arrive on another thread. They only set flags and queue what they make
// visible (the events below, a reload) on the main thread through the event controller, so
// every listener runs on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/Ads.h"
#include "game/Ads/AdSources.h"
#include "game/Ads/IPushManager.h"

namespace Brindle::Ads {

class AdsController : public GameFramework::SingletonBehaviour<AdsController> {
public:
    static constexpr int kPlacement = 0;
    static constexpr float reloadIntervalInitValue = 2.0f;
    static constexpr float kMaxReloadInterval = 64.0f;

    AdsController();
    ~AdsController() override;

    // Raised on the main thread.
    Engine::Event<>& OnRewardShow() { return onRewardShow; }
    Engine::Event<>& OnRewardSuccess() { return onRewardSuccess; }
    Engine::Event<RewardRequestSource, bool>& OnRewardComplete() { return onRewardComplete; }
    Engine::Event<>& OnOpenAdLoaded() { return onOpenAdLoaded; }
    Engine::Event<>& OnOpenAdShow() { return onOpenAdShow; }
    // No app-open ad will come in this run: the loader found none.
    Engine::Event<>& OnOpenAdFailed() { return onOpenAdFailed; }

    bool IsOpenAdLoaded() const { return isOpenAdLoaded; }
    bool IsOpenAdFailed() const { return isOpenAdFailed; }
    bool IsNativeEnable() const { return isNativeEnable; }
    bool IsPushAdEnable() const { return isPushAdEnable; }

    // Nothing reports itself loaded while a full-screen ad is on screen (but native ads).
    bool IsInterstitialLoaded() const;
    bool IsInternalRewardVideoLoaded() const;
    bool IsInternalRewardInterstitialLoaded() const;
    bool IsRewardVideoLoaded() const;
    bool IsNativeLoaded() const;
    // Whether the provider serves this kind at all (family ads: the rewarded kinds only).
    bool Serves(Engine::AdKind kind) const;
    // Whether rewarded videos exist in this run at all (false with ads off): a video button
    // is then not offered, rather than waiting for a video that never comes.
    bool IsRewardVideoOffered() const;

    // The home screen, each time it has finished showing: enables the banner once.
    void CheckBannerEnableToShow();
    // Hiding always reaches the SDK; showing only once the banner is enabled.
    void SetBannerVisibility(bool visible);

    // After a win or a failure: the interstitial policy.
    void CheckInterstitialEnableToShow(InterRequestSource source);
    bool ShowInterstitial(InterRequestSource source);
    // Outside links and the update button: the next interstitial request is skipped.
    void CancelNextInterstitial() { isNextInterstitialCancel = true; }

    // Plays a rewarded video, or a rewarded interstitial when no video is loaded.
    void ShowRewardVideo(RewardRequestSource source);

    // The result screens: native ad or cross-promotion panel, alternating when both exist.
    void CheckNativeAndPushAd();
    void SetPushAd(bool show);
    void SetNativeSource(NativeRequestSource source) { nativeSource = source; }
    Engine::NativeAdHandle GetValidNativeAd();
    void ReloadNativeAd(Engine::NativeAdHandle handle);

    void LoadOpenAd();
    // At the first home screen of a run, when one is loaded.
    void ShowOpenAd();

    // The cross-promotion manager, while one exists (null: none).
    void SetPushManager(IPushManager* manager) { pushManager = manager; }

    // State, for tests and tools.
    bool IsSdkInitialized() const { return isSdkInitialized; }
    bool IsShowAd() const { return isShowAd; }
    bool IsRewardVideoFinished() const { return isRewardVideoFinished; }
    bool IsNextInterstitialCancel() const { return isNextInterstitialCancel; }
    bool IsBannerEnableShow() const { return isBannerEnableShow; }
    bool IsInterFirstShown() const { return isInterFirstShown; }
    bool IsPushAdShow() const { return isPushAdShow; }
    bool IsRewardedInterstitialLoaded() const { return isRewardedInterstitialLoaded; }
    float ReloadInterval() const { return reloadInterval; }
    RewardRequestSource RewardSource() const { return rewardSource; }
    InterRequestSource InterSource() const { return interSource; }
    NativeRequestSource NativeSource() const { return nativeSource; }
    Engine::AdClient* Client() const { return configClient.get(); }
    // Whether ads may show now (level reached and rate prompt seen, or the A/B group's rule).
    bool IsAdsEnableToShow() const;

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    // What SDK callbacks reach the controller through: while the controller lives, a
    // callback runs under the lock; once it is gone they find nobody.
    struct Bridge {
        std::mutex mutex;
        AdsController* owner = nullptr;
    };
    template <typename F>
    static void Call(const std::shared_ptr<Bridge>& bridge, F&& f) {
        std::lock_guard lock(bridge->mutex);
        if (bridge->owner) f(*bridge->owner);
    }
    // Runs `action` on the main thread in the next frame, while the controller lives.
    void QueueOnMainThread(std::function<void(AdsController&)> action);

    void SdkInitialized();
    Engine::Routine LoadNativeNextFrame();
    Engine::Routine LoadOpenAdNextFrame();
    void StartRewardedInterstitialLoop();
    Engine::Routine RewardedInterstitialLoop();
    void RewardedInterstitialLoaded(std::shared_ptr<Engine::RewardedInterstitialAd> ad, const std::string& error);
    void RewardedInterstitialFailedToPresent(const std::string& message);
    void RewardShown();
    void RewardDismissed();
    std::int32_t CurrentLevel() const;

    Engine::Event<> onRewardShow;
    Engine::Event<> onRewardSuccess;
    Engine::Event<RewardRequestSource, bool> onRewardComplete;
    Engine::Event<> onOpenAdLoaded;
    Engine::Event<> onOpenAdShow;
    Engine::Event<> onOpenAdFailed;

    // Set from SDK threads.
    std::atomic<bool> isOpenAdLoaded{false};
    std::atomic<bool> isOpenAdFailed{false};
    std::atomic<bool> isRewardVideoFinished{false};
    std::atomic<bool> isShowAd{false};
    std::atomic<bool> isRewardedInterstitialLoaded{false};
    std::atomic<float> reloadInterval{reloadIntervalInitValue};
    // A rewarded ad was asked for and has not closed yet: its close is reported once.
    std::atomic<bool> isRewardPending{false};
    std::shared_ptr<Engine::RewardedInterstitialAd> rewardedInterstitialAd;  // under bridge->mutex

    bool isNativeEnable = false;
    bool isPushAdEnable = false;
    bool isSdkInitialized = false;
    std::unique_ptr<Engine::AdClient> configClient;
    std::shared_ptr<Engine::AdProvider> provider;
    RewardRequestSource rewardSource = RewardRequestSource::ChapterComplete;
    InterRequestSource interSource = InterRequestSource::Win;
    NativeRequestSource nativeSource = NativeRequestSource::Win;
    bool isNextInterstitialCancel = false;
    bool isBannerEnableShow = false;
    std::unique_ptr<Engine::AppOpenAdLoader> openAdLoader;
    bool isInterFirstShown = false;
    bool isPushAdShow = false;
    IPushManager* pushManager = nullptr;
    Engine::RoutineHandle rewardedInterstitialLoop;
    std::shared_ptr<Bridge> bridge;
};

}  // namespace Brindle::Ads
