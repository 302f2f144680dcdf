/*
 * Stands in for an ad network by keeping its state in one FakeSdk, which the provider, its client,
 * its app-open loaders and its native views share through a shared_ptr. Calls from the game bump
 * counters and store handlers there; the test sets the flags that decide the answers, then fires
 * the stored handlers. A fired handler runs on a fresh thread that is joined before the firing
 * call returns, so its direct effects can be checked on the next line. Rewarded interstitials are
 * the one kind with a queue: a request waits until the test answers it, and the ad handed out then
 * carries its own handlers.
 */
#pragma once
// An ad provider that does only what the test tells it: loads stay as the test sets them,
// and every SDK event is fired by the test, from a thread of its own (as real SDKs do), or
// not at all. It counts what the game asked of it.
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Ads.h"

namespace AdsTesting {

// Runs `f` on a thread of its own and waits for it.
inline void FromAnotherThread(const std::function<void()>& f) {
    // The thread gets its own copy of `f`. Because the caller blocks in join, it must not hold a
    // lock that `f` needs, or both would wait forever; an exception that escapes `f` ends the
    // process.
    std::thread t(f);
    t.join();
}

struct FakeSdk;

// One ad as handed to the game. Its handlers sit behind a mutex, since the game may set them on
// one thread while a fired handler runs on another.
class FakeRewardedInterstitial final : public Engine::RewardedInterstitialAd {
public:
    void SetOnFailedToPresent(std::function<void(const std::string&)> h) override {
        std::lock_guard lock(mutex);
        onFailedToPresent = std::move(h);
    }
    void SetOnOpened(std::function<void()> h) override {
        std::lock_guard lock(mutex);
        onOpened = std::move(h);
    }
    void SetOnClosed(std::function<void()> h) override {
        std::lock_guard lock(mutex);
        onClosed = std::move(h);
    }
    // Counts the call and keeps the reward handler; nothing opens, pays or closes until the test
    // fires it. A second Show replaces the first handler.
    void Show(std::function<void()> onEarnedReward) override {
        std::lock_guard lock(mutex);
        ++shows;
        onEarned = std::move(onEarnedReward);
    }

    void FireOpened() { Fire(onOpened); }
    // Same steps as Fire, written out because this handler takes the error text; the lambda holds
    // copies of both.
    void FireFailedToPresent(const std::string& error) {
        std::function<void(const std::string&)> f;
        {
            std::lock_guard lock(mutex);
            f = onFailedToPresent;
        }
        if (f) FromAnotherThread([f, error] { f(error); });
    }
    void FireEarned() { Fire(onEarned); }
    void FireClosed() { Fire(onClosed); }
    int Shows() {
        std::lock_guard lock(mutex);
        return shows;
    }

private:
    // Takes the slot by reference so that it is read under the lock, then calls a copy after the
    // lock is released. The handler may therefore call Show or a setter on this ad; with the mutex
    // still held that would deadlock, as the firing thread waits in join. The slot is kept, so
    // firing twice calls the handler twice, and an empty slot does nothing.
    void Fire(std::function<void()>& slot) {
        std::function<void()> f;
        {
            std::lock_guard lock(mutex);
            f = slot;
        }
        if (f) FromAnotherThread(f);
    }

    std::mutex mutex;
    std::function<void(const std::string&)> onFailedToPresent;
    std::function<void()> onOpened, onClosed, onEarned;
    int shows = 0;
};

// The state behind all the fakes. Its fields have no lock: handlers fired through it are joined,
// so what they change here is visible to the test once the firing call returns.
struct FakeSdk {
    // ---- the client ----
    bool answerInitialize = true;  // completes Initialize at once, from another thread
    // Kept even when Initialize was answered at once, so a test that turns the answer off can
    // complete it later.
    std::function<void()> initCompletion;
    Engine::InterstitialListener interstitial;
    Engine::RewardedVideoListener video;
    // Set by the test alone. Loading does not turn it on and showing does not turn it off, so
    // ShowInterstitial keeps returning true until the test clears it.
    bool interstitialLoaded = true;
    bool videoLoaded = false;
    // Good for one ad: GetValidNativeAd clears it, and the test has to set it again for the next.
    bool nativeLoaded = false;
    Engine::AdCreative nativeCreative{"native", "Headline", "Body", "Go", "Advertiser", "Sponsored", "star"};
    int showInterstitialCalls = 0;
    int showVideoCalls = 0;
    int bannerShowCalls = 0;
    int interstitialLoads = 0;
    int videoLoads = 0;
    int nativeLoads = 0;
    bool bannerVisible = false;
    int handedOutNatives = 0;
    std::vector<Engine::NativeAdHandle> reloadedNatives;

    // ---- the second network ----
    struct RewardedInterstitialRequest {
        double at;  // game time
        Engine::RewardedInterstitialLoaded done;
    };
    // Answered requests stay in the list, so its size is the number of loads asked for and the
    // times show the gaps between them.
    std::vector<RewardedInterstitialRequest> rewardedInterstitialRequests;
    // Shared with the game, so the test can still fire events after the game has let go of the ad.
    // An error answer leaves the previous ad here.
    std::shared_ptr<FakeRewardedInterstitial> lastRewardedInterstitial;

    // Answers the newest load request from another thread: an ad, or the error.
    void AnswerRewardedInterstitial(bool filled, const std::string& error = "no fill") {
        // Needs at least one request, as back() on an empty vector is undefined. The handler is
        // copied because it may ask for the next ad at once, and that push can move the vector's
        // elements while it runs.
        auto done = rewardedInterstitialRequests.back().done;
        std::shared_ptr<Engine::RewardedInterstitialAd> ad;
        if (filled) {
            lastRewardedInterstitial = std::make_shared<FakeRewardedInterstitial>();
            ad = lastRewardedInterstitial;
        }
        // An ad comes with an empty message, so `error` counts for nothing when `filled` is true.
        const std::string message = filled ? std::string() : error;
        FromAnotherThread([done, ad, message] { done(ad, message); });
    }

    // ---- the app-open loader ----
    int appOpenLoaders = 0;
    int appOpenFetches = 0;
    int appOpenShows = 0;
    bool appOpenFills = true;  // a fetch loads at once (from another thread)
    // These belong to the SDK, not to a loader: handlers set through a second loader replace those
    // of the first.
    std::function<void()> appOpenLoaded, appOpenShown;
    std::function<void(const std::string&)> appOpenFailed;

    // ---- native ad views ----
    std::vector<std::vector<Engine::GameObject*>> clickTargets;

    // Fires a listener event from another thread.
    static void Fire(const std::function<void()>& f) {
        if (f) FromAnotherThread(f);
    }
};

class FakeClient final : public Engine::AdClient {
public:
    explicit FakeClient(std::shared_ptr<FakeSdk> s) : sdk(std::move(s)) {}
    void SetPreferredBannerSizeAdaptive() override {}
    // Stores the completion before firing it, so it is in place even while the handler runs.
    void Initialize(std::function<void()> completion) override {
        sdk->initCompletion = completion;
        if (sdk->answerInitialize) FakeSdk::Fire(completion);
    }
    void SetInterstitialListener(Engine::InterstitialListener l) override { sdk->interstitial = std::move(l); }
    void SetRewardedVideoListener(Engine::RewardedVideoListener l) override { sdk->video = std::move(l); }
    void ShowBanner(int, Engine::BannerPosition) override {
        ++sdk->bannerShowCalls;
        sdk->bannerVisible = true;
    }
    void SetBannerVisibility(bool visible) override { sdk->bannerVisible = visible; }
    void LoadInterstitial(int) override { ++sdk->interstitialLoads; }
    bool IsInterstitialLoaded(int) const override { return sdk->interstitialLoaded; }
    // Raises no event. The test plays the show and the dismissal through the listener stored in
    // `interstitial`.
    bool ShowInterstitial(int) override {
        ++sdk->showInterstitialCalls;
        return sdk->interstitialLoaded;
    }
    void LoadRewardedVideo() override { ++sdk->videoLoads; }
    bool IsRewardedVideoLoaded() const override { return sdk->videoLoaded; }
    void ShowRewardedVideo() override { ++sdk->showVideoCalls; }
    void LoadNativeAd() override { ++sdk->nativeLoads; }
    bool IsNativeAdLoaded() const override { return sdk->nativeLoaded; }
    // Hands out a new NativeAd with a copy of the creative, so changing `nativeCreative` later
    // does not touch ads already given.
    Engine::NativeAdHandle GetValidNativeAd() override {
        if (!sdk->nativeLoaded) return nullptr;
        sdk->nativeLoaded = false;
        ++sdk->handedOutNatives;
        return std::make_shared<Engine::NativeAd>(Engine::NativeAd{sdk->nativeCreative, 1});
    }
    void ReloadNativeAd(Engine::NativeAdHandle handle) override { sdk->reloadedNatives.push_back(std::move(handle)); }
    std::string RewardedInterstitialAdUnitId() const override { return "fake-unit"; }

private:
    std::shared_ptr<FakeSdk> sdk;
};

class FakeAppOpenLoader final : public Engine::AppOpenAdLoader {
public:
    explicit FakeAppOpenLoader(std::shared_ptr<FakeSdk> s) : sdk(std::move(s)) {}
    void SetOnLoaded(std::function<void()> h) override { sdk->appOpenLoaded = std::move(h); }
    void SetOnShown(std::function<void()> h) override { sdk->appOpenShown = std::move(h); }
    void SetOnFailedToLoad(std::function<void(const std::string&)> h) override { sdk->appOpenFailed = std::move(h); }
    // `loaded` is set before the event, so a handler that shows the ad straight away succeeds. A
    // failing fetch leaves `loaded` alone: an ad from an earlier fetch can still be shown.
    void Fetch() override {
        ++sdk->appOpenFetches;
        if (sdk->appOpenFills) {
            loaded = true;
            FakeSdk::Fire(sdk->appOpenLoaded);
        } else if (auto failed = sdk->appOpenFailed) {
            FromAnotherThread([failed] { failed("no fill"); });
        }
    }
    // One show per loaded ad. The flag is cleared before the event, so a handler that calls this
    // again gets false.
    bool ShowIfAvailable() override {
        if (!loaded) return false;
        loaded = false;
        ++sdk->appOpenShows;
        FakeSdk::Fire(sdk->appOpenShown);
        return true;
    }

private:
    std::shared_ptr<FakeSdk> sdk;
    bool loaded = false;
};

class FakeNativeAdView final : public Engine::NativeAdView {
public:
    explicit FakeNativeAdView(std::shared_ptr<FakeSdk> s) : sdk(std::move(s)) {}
    void RegisterObject(Engine::GameObject*) override {}
    void LoadHandle(Engine::NativeAdHandle h) override { handle = std::move(h); }
    // Appends one list per call, so a test sees how often targets were registered as well as which
    // ones.
    void RegisterClickTargets(const std::vector<Engine::GameObject*>& targets) override {
        sdk->clickTargets.push_back(targets);
    }
    std::string AdvertiserName() const override { return handle ? handle->creative.advertiser : ""; }
    std::string Sponsored() const override { return handle ? handle->creative.sponsored : ""; }
    std::string Body() const override { return handle ? handle->creative.body : ""; }
    std::string Headline() const override { return handle ? handle->creative.headline : ""; }
    std::string CallToAction() const override { return handle ? handle->creative.callToAction : ""; }
    bool HasIcon() const override { return handle && !handle->creative.icon.empty(); }
    std::string Icon() const override { return handle ? handle->creative.icon : ""; }
    // Counts only; the handle and its texts stay until Dispose, after which the text getters
    // return empty strings and HasIcon is false.
    void Reset() override { ++resets; }
    void Dispose() override { handle.reset(); }

    int resets = 0;

private:
    std::shared_ptr<FakeSdk> sdk;
    Engine::NativeAdHandle handle;
};

class FakeProvider final : public Engine::AdProvider {
public:
    explicit FakeProvider(std::shared_ptr<FakeSdk> s) : sdk(std::move(s)) {}
    std::string Name() const override { return "fake"; }
    std::unique_ptr<Engine::AdClient> CreateClient() override { return std::make_unique<FakeClient>(sdk); }
    // Ignores the unit id and answers nothing here; AnswerRewardedInterstitial calls `done` when
    // the test wants it.
    void LoadRewardedInterstitial(const std::string&, Engine::RewardedInterstitialLoaded done) override {
        sdk->rewardedInterstitialRequests.push_back({Engine::Time::time(), std::move(done)});
    }
    std::unique_ptr<Engine::AppOpenAdLoader> CreateAppOpenLoader() override {
        ++sdk->appOpenLoaders;
        return std::make_unique<FakeAppOpenLoader>(sdk);
    }
    std::unique_ptr<Engine::NativeAdView> CreateNativeAdView() override {
        return std::make_unique<FakeNativeAdView>(sdk);
    }
    void SetPersonalizedAds(bool p) override { personalized = p; }
    bool Serves(Engine::AdKind kind) const override { return served[static_cast<std::size_t>(kind)]; }

    bool personalized = true;
    // The kinds it serves (all, unless a test says otherwise).
    std::array<bool, Engine::kAdKindCount> served{true, true, true, true, true, true};

private:
    std::shared_ptr<FakeSdk> sdk;
};

}  // namespace AdsTesting
