#pragma once
// Ads, in the shapes of the SDKs a phone build links: the ad SDK's client (banner,
// interstitial, rewarded video, native ads), a second network that serves rewarded
// interstitials, an app-open ad loader and the view over a native ad. A phone port replaces
// the provider behind these interfaces and nothing above them changes.
//
// On the desktop the setting "ads" picks the provider:
//   "family" (default) house ads, but only the ones a player asks for: rewarded videos and
//                      rewarded interstitials; banners, interstitials, native and app-open
//                      ads are not served;
//   "house"            every kind of house ad: loads fill and take time as the settings say
//                      (ads<Kind>Fill, ads<Kind>Latency, adsFailLoads), and the game's
//                      presenter draws them;
//   "none"             nothing ever fills, and every load says so at once.
// Like the real SDKs, every callback arrives on an SDK thread (a worker), one at a time and
// in order, never on the main thread. Calls into a client, a loader or an ad are made on the
// main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

enum class AdKind { Banner = 0, Interstitial, RewardedVideo, RewardedInterstitial, Native, AppOpen };
inline constexpr int kAdKindCount = 6;
// "Banner", "Interstitial", "RewardedVideo", "RewardedInterstitial", "Native", "AppOpen".
const char* ToString(AdKind kind);

enum class BannerPosition { Bottom, Top };

// What one ad shows. House creatives carry localization keys in headline, body,
// callToAction and sponsored; an SDK's ads carry finished texts. The advertiser is a name.
struct AdCreative {
    std::string id;
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::string sponsored;
    // A sprite of the game's UI atlas; empty: the ad has no icon.
    std::string icon;
    // Where the call to action leads: an id the game maps to a place of its own (see
    // Ads::SetActionHandler); empty: nowhere.
    std::string action;
};

// A loaded native ad. The game only passes the handle on (to a NativeAdView, and back to
// the client for reloading).
struct NativeAd {
    AdCreative creative;
    std::uint64_t serial = 0;
};
using NativeAdHandle = std::shared_ptr<const NativeAd>;

struct InterstitialListener {
    std::function<void()> onShow;
    std::function<void()> onDismiss;
};

struct RewardedVideoListener {
    std::function<void()> onShow;
    std::function<void()> onDismiss;
    std::function<void()> onFinishWithReward;
    // A rewarded video has loaded.
    std::function<void()> onSuccess;
};

// The ad SDK's client. Placement 0 is the game's only placement.
class AdClient {
public:
    virtual ~AdClient() = default;
    virtual void SetPreferredBannerSizeAdaptive() = 0;
    // `completion` runs once the SDK can serve ads.
    virtual void Initialize(std::function<void()> completion) = 0;
    virtual void SetInterstitialListener(InterstitialListener listener) = 0;
    virtual void SetRewardedVideoListener(RewardedVideoListener listener) = 0;

    virtual void ShowBanner(int placement, BannerPosition position) = 0;
    virtual void SetBannerVisibility(bool visible) = 0;

    virtual void LoadInterstitial(int placement) = 0;
    virtual bool IsInterstitialLoaded(int placement) const = 0;
    virtual bool ShowInterstitial(int placement) = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadNativeAd() = 0;
    virtual bool IsNativeAdLoaded() const = 0;
    // The loaded native ad, now handed out (null when none is loaded).
    virtual NativeAdHandle GetValidNativeAd() = 0;
    // Gives a handed-out ad back and loads the next.
    virtual void ReloadNativeAd(NativeAdHandle handle) = 0;

    // The second network's ad unit for rewarded interstitials, from the SDK's configuration.
    virtual std::string RewardedInterstitialAdUnitId() const = 0;
};

// A rewarded interstitial of the second network. Set the events before showing it.
class RewardedInterstitialAd {
public:
    virtual ~RewardedInterstitialAd() = default;
    virtual void SetOnFailedToPresent(std::function<void(const std::string& error)> handler) = 0;
    virtual void SetOnOpened(std::function<void()> handler) = 0;
    virtual void SetOnClosed(std::function<void()> handler) = 0;
    // Shows the ad once; `onEarnedReward` runs when the player has earned the reward.
    virtual void Show(std::function<void()> onEarnedReward) = 0;
};
// The loaded ad, or null and the error.
using RewardedInterstitialLoaded =
    std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error)>;

class AppOpenAdLoader {
public:
    virtual ~AppOpenAdLoader() = default;
    virtual void SetOnLoaded(std::function<void()> handler) = 0;
    virtual void SetOnShown(std::function<void()> handler) = 0;
    // The fetch found no ad (the SDKs report it; the game stops waiting for one).
    virtual void SetOnFailedToLoad(std::function<void(const std::string& error)> handler) = 0;
    virtual void Fetch() = 0;
    // Shows the loaded ad; false when there is none.
    virtual bool ShowIfAvailable() = 0;
};

// The view over one native ad: the game lays the texts out, the view makes the registered
// rectangles answer taps as the ad's.
class NativeAdView {
public:
    virtual ~NativeAdView() = default;
    virtual void RegisterObject(GameObject* object) = 0;
    virtual void LoadHandle(NativeAdHandle handle) = 0;
    virtual void RegisterClickTargets(const std::vector<GameObject*>& targets) = 0;
    virtual std::string AdvertiserName() const = 0;
    virtual std::string Sponsored() const = 0;
    virtual std::string Body() const = 0;
    virtual std::string Headline() const = 0;
    virtual std::string CallToAction() const = 0;
    virtual bool HasIcon() const = 0;
    virtual std::string Icon() const = 0;
    virtual void Reset() = 0;
    virtual void Dispose() = 0;
};

// Everything a port implements.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual std::string Name() const = 0;
    virtual std::unique_ptr<AdClient> CreateClient() = 0;
    virtual void LoadRewardedInterstitial(const std::string& adUnitId, RewardedInterstitialLoaded done) = 0;
    virtual std::unique_ptr<AppOpenAdLoader> CreateAppOpenLoader() = 0;
    virtual std::unique_ptr<NativeAdView> CreateNativeAdView() = 0;
    // False after the player refused consent: requests are then not personalised.
    virtual void SetPersonalizedAds(bool personalized) = 0;
    // Whether ads of this kind are served at all (false: never ask for one).
    virtual bool Serves(AdKind) const { return true; }
};

// What draws house ads: the engine cannot draw the game's UI, so the game registers one.
// Called on the main thread; it answers on the main thread.
class IAdPresenter {
public:
    struct Request {
        AdKind kind = AdKind::Interstitial;
        AdCreative creative;
        // Rewarded kinds: how long the player watches before the reward is earned.
        float rewardSeconds = 0;
        // How long the close button stays away (rewarded kinds close at any time, and
        // closing before the end gives the reward up).
        float closeDelay = 0;
    };
    struct Callbacks {
        std::function<void()> rewardEarned;  // at most once, before closed
        std::function<void()> closed;        // exactly once
    };

    virtual ~IAdPresenter() = default;
    // A full-screen ad; false when it cannot be shown now.
    virtual bool Present(const Request& request, Callbacks callbacks) = 0;
    // The banner with this creative, or none.
    virtual void SetBanner(const AdCreative* creative) = 0;
    // Makes the objects answer taps with `onClick`.
    virtual void AttachClicks(const std::vector<GameObject*>& targets, std::function<void()> onClick) = 0;
};

class Ads {
public:
    // The provider in use: one set with SetProvider, else the one the setting "ads" names
    // (made again when the setting changes).
    static std::shared_ptr<AdProvider> Provider();
    // Tests and a port; null goes back to the setting's provider.
    static void SetProvider(std::shared_ptr<AdProvider> provider);

    static void SetPresenter(IAdPresenter* presenter);
    // Only when it is the one registered.
    static void RemovePresenter(IAdPresenter* presenter);
    static IAdPresenter* Presenter();

    // What a tapped house ad opens: the game maps each creative's action id to a place of
    // its own. Called on the main thread.
    static void SetActionHandler(std::function<void(const std::string& action)> handler);
    // A house ad was tapped: its action goes to the handler (logged either way).
    static void OpenAction(const AdCreative& creative);

    // The house ads' inventory, used in turn.
    static void SetHouseCreatives(std::vector<AdCreative> creatives);
    static std::vector<AdCreative> HouseCreatives();

    // From the consent step: whether ads may be personalised. Logged when it changes and
    // passed to the provider.
    static void SetPersonalizedAds(bool personalized);
    static bool PersonalizedAds();

    // Runs `callback` on the SDK thread: a worker, one callback at a time, in the order posted.
    static void PostToSdkThread(std::function<void()> callback);

    // Back to the state of a fresh process (tests): no provider, presenter, action handler or
    // inventory.
    static void Reset();
};

}  // namespace Engine
