/*
 * Stands in for an ad provider when ads are switched off, so callers need no special case for it.
 * Its client completes initialization but drops its listeners and reports nothing loaded, and its
 * native view is blank. Loads that have a failure path, app-open and rewarded interstitial, answer
 * with the shared reason text instead of staying silent.
 */
#include "engine/platform/NoneAdProvider.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AdCallbacks.h"

namespace Engine::detail {

namespace {

constexpr const char* kAdsOff = "ads are off (setting ads = none)";

class NoneClient final : public AdClient {
public:
    void SetPreferredBannerSizeAdaptive() override {}
    // The completion is still raised, because a caller that waits for it before going on would
    // otherwise hang.
    void Initialize(std::function<void()> completion) override { Raise(completion); }
    // The listeners are dropped, so the load calls below end without any event; callers learn the
    // outcome from the Is...Loaded queries.
    void SetInterstitialListener(InterstitialListener) override {}
    void SetRewardedVideoListener(RewardedVideoListener) override {}
    void ShowBanner(int, BannerPosition) override {}
    void SetBannerVisibility(bool) override {}
    void LoadInterstitial(int) override {}
    bool IsInterstitialLoaded(int) const override { return false; }
    bool ShowInterstitial(int) override { return false; }
    void LoadRewardedVideo() override {}
    bool IsRewardedVideoLoaded() const override { return false; }
    void ShowRewardedVideo() override {}
    void LoadNativeAd() override {}
    bool IsNativeAdLoaded() const override { return false; }
    // There is no handle to give, which agrees with IsNativeAdLoaded being false.
    NativeAdHandle GetValidNativeAd() override { return nullptr; }
    void ReloadNativeAd(NativeAdHandle) override {}
    std::string RewardedInterstitialAdUnitId() const override { return "none"; }
};

// Keeps the failure handler alone, as loading and showing do not happen here.
class NoneAppOpenLoader final : public AppOpenAdLoader {
public:
    void SetOnLoaded(std::function<void()>) override {}
    void SetOnShown(std::function<void()>) override {}
    void SetOnFailedToLoad(std::function<void(const std::string&)> handler) override { onFailed = std::move(handler); }
    // Each fetch fails anew, so set the handler first or the reason is lost.
    void Fetch() override { Raise(onFailed, std::string(kAdsOff)); }
    bool ShowIfAvailable() override { return false; }

private:
    std::function<void(const std::string&)> onFailed;
};

// Ignores any handle and answers with empty strings, so code that fills in a layout can run
// unchanged.
class NoneNativeAdView final : public NativeAdView {
public:
    void RegisterObject(GameObject*) override {}
    void LoadHandle(NativeAdHandle) override {}
    void RegisterClickTargets(const std::vector<GameObject*>&) override {}
    std::string AdvertiserName() const override { return {}; }
    std::string Sponsored() const override { return {}; }
    std::string Body() const override { return {}; }
    std::string Headline() const override { return {}; }
    std::string CallToAction() const override { return {}; }
    bool HasIcon() const override { return false; }
    std::string Icon() const override { return {}; }
    void Reset() override {}
    void Dispose() override {}
};

class NoneProvider final : public AdProvider {
public:
    std::string Name() const override { return "none"; }
    std::unique_ptr<AdClient> CreateClient() override {
        // Logged for each client created, so that a log without ads explains itself.
        Log::Info(std::string("Ads: ") + kAdsOff + "; nothing will fill");
        return std::make_unique<NoneClient>();
    }
    void LoadRewardedInterstitial(const std::string&, RewardedInterstitialLoaded done) override {
        // Goes through the SDK thread as the house provider's completion does, so the game handles
        // both alike. The ad is null and the error holds the reason.
        Ads::PostToSdkThread([done = std::move(done)] {
            if (done) done(nullptr, kAdsOff);
        });
    }
    std::unique_ptr<AppOpenAdLoader> CreateAppOpenLoader() override { return std::make_unique<NoneAppOpenLoader>(); }
    std::unique_ptr<NativeAdView> CreateNativeAdView() override { return std::make_unique<NoneNativeAdView>(); }
    void SetPersonalizedAds(bool) override {}
    // False for every kind, the ones a player asks for included.
    bool Serves(AdKind) const override { return false; }
};

}  // namespace

std::shared_ptr<AdProvider> MakeNoneProvider() { return std::make_shared<NoneProvider>(); }

}  // namespace Engine::detail
