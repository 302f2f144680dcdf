/*
 * Connects the engine's ad interface to house ads by building a provider around one shared
 * HouseCore. The client, the app-open loader and the rewarded interstitial loads all draw on that
 * core, so they share its timers, its fill draw and its choice of ad kinds. A native view needs no
 * core: it reads its texts from the handle it was last given, and a tap on its targets opens the
 * creative through Ads.
 */
#include "engine/platform/HouseAdProvider.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/HouseAdClient.h"
#include "engine/platform/HouseAdCore.h"
#include "engine/platform/HouseAppOpenLoader.h"
#include "engine/platform/HouseRewardedInterstitial.h"

namespace Engine::detail {

namespace {

class HouseNativeAdView final : public NativeAdView {
public:
    // Nothing to do with the object: clicks are wired through the targets alone.
    void RegisterObject(GameObject*) override {}
    void LoadHandle(NativeAdHandle h) override { handle = std::move(h); }
    // Call it after LoadHandle: without a presenter or a handle it attaches nothing and says
    // nothing.
    void RegisterClickTargets(const std::vector<GameObject*>& targets) override {
        auto* presenter = Ads::Presenter();
        if (!presenter || !handle) return;
        const AdCreative creative = handle->creative;
        // The closure owns a copy of the creative, so a tap touches neither this view nor its
        // handle, which Reset or Dispose may have dropped by then.
        presenter->AttachClicks(targets, [creative] {
            Log::Info("Ads: native ad tapped: " + creative.id);
            Ads::OpenAction(creative);
        });
    }
    // This and the other text getters give an empty string while no handle is loaded.
    std::string AdvertiserName() const override { return handle ? handle->creative.advertiser : std::string(); }
    std::string Sponsored() const override { return handle ? handle->creative.sponsored : std::string(); }
    std::string Body() const override { return handle ? handle->creative.body : std::string(); }
    std::string Headline() const override { return handle ? handle->creative.headline : std::string(); }
    std::string CallToAction() const override { return handle ? handle->creative.callToAction : std::string(); }
    bool HasIcon() const override { return handle && !handle->creative.icon.empty(); }
    std::string Icon() const override { return handle ? handle->creative.icon : std::string(); }
    void Reset() override { handle.reset(); }
    void Dispose() override { handle.reset(); }

private:
    NativeAdHandle handle;
};

class HouseProvider final : public AdProvider {
public:
    explicit HouseProvider(bool rewardedOnly) : core(std::make_shared<HouseCore>(rewardedOnly)), name(rewardedOnly ? "family" : "house") {}
    std::string Name() const override { return name; }
    bool Serves(AdKind kind) const override { return core->Serves(kind); }
    std::unique_ptr<AdClient> CreateClient() override { return MakeHouseClient(core); }
    void LoadRewardedInterstitial(const std::string&, RewardedInterstitialLoaded done) override {
        // The core holds the completion until the load's latency is over, so a strong pointer in
        // it would make the core keep itself alive.
        std::weak_ptr<HouseCore> weakCore = core;
        core->Load(AdKind::RewardedInterstitial,
                   [weakCore, done = std::move(done)](bool filled, const AdCreative& creative, const std::string& reason) {
                       std::shared_ptr<RewardedInterstitialAd> ad;
                       if (filled) ad = MakeHouseRewardedInterstitial(creative, weakCore);
                       // Exactly one side carries news: a filled load has an ad and an empty
                       // error, an unfilled one a null ad and the reason.
                       const std::string error = filled ? std::string() : reason;
                       // The core finishes loads on the main thread, while the game expects this
                       // completion on the SDK thread, where it also sets the ad's handlers.
                       Ads::PostToSdkThread([done, ad, error] {
                           if (done) done(ad, error);
                       });
                   });
    }
    std::unique_ptr<AppOpenAdLoader> CreateAppOpenLoader() override { return MakeHouseAppOpenLoader(core); }
    std::unique_ptr<NativeAdView> CreateNativeAdView() override { return std::make_unique<HouseNativeAdView>(); }
    void SetPersonalizedAds(bool personalized) override { core->SetPersonalized(personalized); }

private:
    std::shared_ptr<HouseCore> core;
    std::string name;
};

}  // namespace

std::shared_ptr<AdProvider> MakeHouseProvider(bool rewardedOnly) { return std::make_shared<HouseProvider>(rewardedOnly); }

}  // namespace Engine::detail
