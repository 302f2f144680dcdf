// The engine's ad providers on their own: house ads fill after their latency, as often as the
// settings say, and deliver every SDK event on a worker thread in order; "none" never fills
// and says so at once.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Consent.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::AdKind;

// Draws nothing; remembers what it was asked and lets the test reward and close.
class RecordingPresenter final : public Engine::IAdPresenter {
public:
    // A refusal returns before anything is stored, so `requests` counts accepted ads only and
    // `current` still belongs to the last accepted one.
    bool Present(const Request& request, Callbacks callbacks) override {
        if (refuse) return false;
        requests.push_back(request);
        current = std::move(callbacks);
        return true;
    }
    // Null means no banner and is kept as an empty string. Copying the id avoids holding a pointer
    // to a creative owned elsewhere.
    void SetBanner(const Engine::AdCreative* creative) override { banner = creative ? creative->id : ""; }
    void AttachClicks(const std::vector<Engine::GameObject*>&, std::function<void()> onClick) override {
        click = std::move(onClick);
    }

    // The callback is not cleared after use, so a test can report the same reward or close twice
    // and see what the engine makes of it.
    void Reward() {
        if (current.rewardEarned) current.rewardEarned();
    }
    void Close() {
        if (current.closed) current.closed();
    }

    bool refuse = false;
    std::vector<Request> requests;
    Callbacks current;
    std::string banner;
    std::function<void()> click;  // what the last native ad's rectangles answer taps with
};

// SDK events as they arrive: their names in order, and whether any came on the main thread.
class EventLog {
public:
    // The returned function points back at this log, so the log has to exist whenever it runs. The
    // main thread's id is copied in, and the comparison happens on whichever thread the event
    // arrives.
    std::function<void()> Record(std::string name) {
        const auto main = mainThread;
        return [this, name, main] {
            // Events arrive on workers while the test reads the names from its own thread, hence
            // the lock here and in the getters.
            std::lock_guard lock(mutex);
            names.push_back(name);
            if (std::this_thread::get_id() == main) onMainThread = true;
        };
    }
    std::vector<std::string> Names() {
        std::lock_guard lock(mutex);
        return names;
    }
    bool OnMainThread() {
        std::lock_guard lock(mutex);
        return onMainThread;
    }

private:
    std::mutex mutex;
    std::vector<std::string> names;
    bool onMainThread = false;
    // Taken at construction, so the log must be created on the test's main thread for OnMainThread
    // to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();
};

// Base of the house ad tests: a clean set of settings, two known creatives and a recording
// presenter. A test calls Set first, then MakeClient, then lets time pass with Run.
class HouseAdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Settings::Clear();
        // Every kind of house ad; the family default is a case of its own below.
        Engine::Settings::SetString("ads", "house");
        Engine::Ads::Reset();
        // The first creative has all its fields; the second has an id, a headline and a call to
        // action, and no action to open. The tap test below counts on this order.
        Engine::Ads::SetHouseCreatives(
            {{"one", "H1", "B1", "C1", "A1", "S1", "star", "place-one"}, {"two", "H2", "", "C2", "", "", ""}});
        Engine::Ads::SetPresenter(&presenter);
    }
    void TearDown() override {
        // The client goes before the ads it came from are reset, and the settings are cleared
        // before the base fixture is torn down.
        client.reset();
        Engine::Ads::Reset();
        Engine::Settings::Clear();
        EngineTest::TearDown();
    }

    // Adds to the settings already there: most JSON texts below leave out "ads" and rely on the
    // "house" from SetUp. A failed ASSERT inside this helper marks the test as failed but returns
    // from the helper only, so the test body goes on.
    static void Set(const std::string& json) { ASSERT_TRUE(Engine::Settings::LoadText(json)); }
    // Frames of the virtual clock; SDK callbacks finish before each.
    static void Run(double seconds) {
        // The end is measured on the virtual clock, so no real time is waited for. The 1e-9
        // absorbs rounding from adding up frames: a clock standing a hair below `end` counts as
        // there, instead of costing one more frame.
        const double end = Engine::Time::realtimeSinceStartup() + seconds;
        while (Engine::Time::realtimeSinceStartup() < end - 1e-9) {
            Engine::Workers::WaitIdle();
            Frames(1);
        }
        // Callbacks started by the last frame finish here, so a test may read their results right
        // after Run.
        Engine::Workers::WaitIdle();
    }

    // Asks for the provider at this moment, so the "ads" setting has to be in place before the
    // call.
    void MakeClient() { client = Engine::Ads::Provider()->CreateClient(); }

    RecordingPresenter presenter;
    std::unique_ptr<Engine::AdClient> client;
};

// ---- fill and latency ----

struct FillCase {
    const char* name;
    AdKind kind;
    const char* settings;
    bool loadedBefore;  // half a second before the latency
    bool loadedAfter;   // half a second after it
};
// Lets gtest print the case by name in its messages rather than as raw bytes.
inline void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class HouseFill : public HouseAdsTest, public ::testing::WithParamInterface<FillCase> {};

// Whether the kind has loaded by now, through what the SDK shows of it.
struct KindProbe {
    // The flags are atomic because callbacks set them on workers, and shared because each callback
    // captures its own reference: a late answer then writes to memory that still exists.
    std::shared_ptr<std::atomic<bool>> loaded = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> failed = std::make_shared<std::atomic<bool>>(false);
    // Held here so that the loader lives through both Run calls, past the switch that creates it.
    std::unique_ptr<Engine::AppOpenAdLoader> loader;
};

// Starts one load with a latency of 1 s and looks twice, at 0.5 s and at 1.5 s. Both looks keep
// half a second from the latency, so a frame more or less cannot change the result.
TEST_P(HouseFill, LoadsFillAfterTheirLatencyAsOftenAsSet) {
    const auto& c = GetParam();
    Set(c.settings);
    MakeClient();
    KindProbe probe;
    auto loaded = probe.loaded;
    auto failed = probe.failed;
    switch (c.kind) {
        // A banner has no load call of its own; asking for it to be shown starts the load.
        case AdKind::Banner: client->ShowBanner(0, Engine::BannerPosition::Bottom); break;
        case AdKind::Interstitial: client->LoadInterstitial(0); break;
        case AdKind::RewardedVideo: client->LoadRewardedVideo(); break;
        case AdKind::Native: client->LoadNativeAd(); break;
        case AdKind::RewardedInterstitial:
            Engine::Ads::Provider()->LoadRewardedInterstitial(
                client->RewardedInterstitialAdUnitId(),
                [loaded, failed](std::shared_ptr<Engine::RewardedInterstitialAd> ad, const std::string& error) {
                    (ad ? *loaded : *failed) = true;
                    // Exactly one of the two comes: an ad with an empty error, or no ad with a
                    // reason.
                    EXPECT_EQ(ad == nullptr, !error.empty());
                });
            break;
        case AdKind::AppOpen:
            probe.loader = Engine::Ads::Provider()->CreateAppOpenLoader();
            // Both handlers are set before Fetch, so even an immediate answer would find them.
            probe.loader->SetOnLoaded([loaded] { *loaded = true; });
            probe.loader->SetOnFailedToLoad([failed](const std::string&) { *failed = true; });
            probe.loader->Fetch();
            break;
    }
    // Four kinds can be asked directly: the banner through the creative the presenter was given,
    // the others through the client. The rewarded interstitial and the app-open ad tell it by
    // callback, so for them the flag is read.
    auto isLoaded = [&] {
        switch (c.kind) {
            case AdKind::Banner: return !presenter.banner.empty();
            case AdKind::Interstitial: return client->IsInterstitialLoaded(0);
            case AdKind::RewardedVideo: return client->IsRewardedVideoLoaded();
            case AdKind::Native: return client->IsNativeAdLoaded();
            default: return loaded->load();
        }
    };
    Run(0.5);
    EXPECT_EQ(isLoaded(), c.loadedBefore);
    // Adds to the 0.5 s already run, which makes 1.5 s.
    Run(1.0);
    EXPECT_EQ(isLoaded(), c.loadedAfter);
    // The two kinds whose loads answer say why none came.
    if (!c.loadedAfter && (c.kind == AdKind::RewardedInterstitial || c.kind == AdKind::AppOpen)) {
        EXPECT_TRUE(failed->load());
    }
}

// Six cases fill, one per kind. The rest keep the latency and vary the outcome: a fill of 0, a
// list of failing kinds whose second name follows a comma and a space, "all", and a list naming a
// different kind, which must leave the native ad loading.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HouseFill,
    ::testing::Values(
        FillCase{"interstitial", AdKind::Interstitial, R"({"adsInterstitialLatency": 1})", false, true},
        FillCase{"video", AdKind::RewardedVideo, R"({"adsRewardedVideoLatency": 1})", false, true},
        FillCase{"native", AdKind::Native, R"({"adsNativeLatency": 1})", false, true},
        FillCase{"banner", AdKind::Banner, R"({"adsBannerLatency": 1})", false, true},
        FillCase{"app_open", AdKind::AppOpen, R"({"adsAppOpenLatency": 1})", false, true},
        FillCase{"rewarded_interstitial", AdKind::RewardedInterstitial, R"({"adsRewardedInterstitialLatency": 1})",
                 false, true},
        FillCase{"no_fill", AdKind::Interstitial, R"({"adsInterstitialLatency": 1, "adsInterstitialFill": 0})", false,
                 false},
        FillCase{"failing_kind", AdKind::RewardedInterstitial,
                 R"({"adsRewardedInterstitialLatency": 1, "adsFailLoads": "Banner, RewardedInterstitial"})", false,
                 false},
        FillCase{"all_failing", AdKind::AppOpen, R"({"adsAppOpenLatency": 1, "adsFailLoads": "all"})", false, false},
        FillCase{"other_kind_failing", AdKind::Native, R"({"adsNativeLatency": 1, "adsFailLoads": "Interstitial"})",
                 false, true}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// ---- full-screen ads: what the presenter is asked and what the SDK raises ----

struct ShowCase {
    const char* name;
    AdKind kind;
    // When false, the viewer leaves early and the expected events hold no "reward".
    bool rewardFirst;  // the presenter reports the reward before closing
    std::vector<std::string> events;
};
inline void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class HouseShow : public HouseAdsTest, public ::testing::WithParamInterface<ShowCase> {};

// Takes an ad through its whole life: load, show, reports from the presenter, then the next load
// without being asked. The same body serves both kinds, with `video` choosing the calls.
TEST_P(HouseShow, RaisesItsEventsOnAWorkerInOrder) {
    const auto& c = GetParam();
    // Latencies of 0.1 s fit well inside the 0.3 s runs below. The 7 seconds are there to be found
    // again in the request.
    Set(R"({"adsInterstitialLatency": 0.1, "adsRewardedVideoLatency": 0.1, "adsRewardedVideoSeconds": 7})");
    MakeClient();
    EventLog log;
    client->SetInterstitialListener({log.Record("show"), log.Record("dismiss")});
    // The listener's fields run show, dismiss, reward, which is not the order of the events: a
    // watched video is expected to raise show, reward, dismiss. The fourth callback is left empty.
    client->SetRewardedVideoListener({log.Record("show"), log.Record("dismiss"), log.Record("reward"), {}});
    const bool video = c.kind == AdKind::RewardedVideo;
    video ? client->LoadRewardedVideo() : client->LoadInterstitial(0);
    Run(0.3);
    ASSERT_TRUE(video ? client->IsRewardedVideoLoaded() : client->IsInterstitialLoaded(0));
    if (video) {
        client->ShowRewardedVideo();
    } else {
        ASSERT_TRUE(client->ShowInterstitial(0));
    }
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].kind, c.kind);
    EXPECT_EQ(presenter.requests[0].rewardSeconds, video ? 7.0f : 0.0f);
    // The 3 seconds are not among the settings above, so this checks the engine's default for
    // interstitials; a video asks for no close delay.
    EXPECT_EQ(presenter.requests[0].closeDelay, video ? 0.0f : 3.0f);
    // Not loaded while it is up.
    EXPECT_FALSE(video ? client->IsRewardedVideoLoaded() : client->IsInterstitialLoaded(0));
    Run(0.1);
    if (c.rewardFirst) presenter.Reward();
    presenter.Close();
    // A presenter that reports twice changes nothing.
    presenter.Reward();
    presenter.Close();
    Run(0.1);
    // In the early-close case the extra Reward above comes after Close, so a list without "reward"
    // shows that a late reward is dropped. In the watched case the list shows that neither event
    // is raised twice.
    EXPECT_EQ(log.Names(), c.events);
    EXPECT_FALSE(log.OnMainThread());
    // The next one loads by itself.
    Run(0.3);
    // Nothing here called Load again; the earlier run of 0.1 s plus this 0.3 s outlast the 0.1 s
    // latency.
    EXPECT_TRUE(video ? client->IsRewardedVideoLoaded() : client->IsInterstitialLoaded(0));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HouseShow,
    ::testing::Values(ShowCase{"interstitial", AdKind::Interstitial, false, {"show", "dismiss"}},
                      ShowCase{"video_watched", AdKind::RewardedVideo, true, {"show", "reward", "dismiss"}},
                      ShowCase{"video_closed_early", AdKind::RewardedVideo, false, {"show", "dismiss"}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

// Covers both ways a show can fail: a presenter that refuses, and no presenter at all. Neither
// uses up the ad.
TEST_F(HouseAdsTest, WithoutAPresenterNothingShowsAndTheAdStaysLoaded) {
    Set(R"({"adsInterstitialLatency": 0})");
    MakeClient();
    client->LoadInterstitial(0);
    Run(0.1);
    presenter.refuse = true;
    EXPECT_FALSE(client->ShowInterstitial(0));
    Engine::Ads::RemovePresenter(&presenter);
    EXPECT_FALSE(client->ShowInterstitial(0));
    EXPECT_TRUE(client->IsInterstitialLoaded(0));
}

// The first Show goes through in full; the second, on the same ad, must end in the
// failed-to-present handler without reaching the presenter.
TEST_F(HouseAdsTest, ARewardedInterstitialShowsOnceAndReportsTheRewardOnAWorker) {
    Set(R"({"adsRewardedInterstitialLatency": 0.2})");
    MakeClient();
    std::shared_ptr<Engine::RewardedInterstitialAd> ad;
    // `ad` is written on a worker and needs no lock, because Run waits for the workers before the
    // main thread reads it.
    Engine::Ads::Provider()->LoadRewardedInterstitial("unit", [&ad](auto loaded, const std::string&) { ad = loaded; });
    Run(0.4);
    ASSERT_NE(ad, nullptr);
    EventLog log;
    std::atomic<bool> failedToPresent{false};
    ad->SetOnOpened(log.Record("opened"));
    ad->SetOnClosed(log.Record("closed"));
    ad->SetOnFailedToPresent([&failedToPresent](const std::string&) { failedToPresent = true; });
    ad->Show(log.Record("earned"));
    // Reward and close follow Show with no frame between them, so the three events are queued
    // close together and still have to arrive in order.
    presenter.Reward();
    presenter.Close();
    Run(0.1);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"opened", "earned", "closed"}));
    EXPECT_FALSE(log.OnMainThread());
    ad->Show(log.Record("earned again"));
    Run(0.1);
    EXPECT_TRUE(failedToPresent);
    // Still the one request from the first Show, so the presenter was not asked again.
    EXPECT_EQ(presenter.requests.size(), 1u);
}

// ---- none ----

TEST_F(HouseAdsTest, NoneNeverFillsAndSaysSoAtOnce) {
    Set(R"({"ads": "none"})");
    auto provider = Engine::Ads::Provider();
    EXPECT_EQ(provider->Name(), "none");
    MakeClient();
    std::atomic<bool> initialized{false}, rewardedFailed{false}, appOpenFailed{false};
    client->Initialize([&initialized] { initialized = true; });
    provider->LoadRewardedInterstitial("unit", [&rewardedFailed](auto ad, const std::string& error) {
        // Needs both a null ad and a reason; a null ad with an empty error would leave the flag
        // false.
        rewardedFailed = ad == nullptr && !error.empty();
    });
    auto loader = provider->CreateAppOpenLoader();
    loader->SetOnFailedToLoad([&appOpenFailed](const std::string&) { appOpenFailed = true; });
    loader->Fetch();
    client->LoadInterstitial(0);
    client->LoadRewardedVideo();
    client->LoadNativeAd();
    client->ShowBanner(0, Engine::BannerPosition::Bottom);
    // Answered without a single frame of waiting.
    Engine::Workers::WaitIdle();
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(rewardedFailed);
    EXPECT_TRUE(appOpenFailed);
    // Gives a load that was merely slow the time to show up.
    Run(5);
    EXPECT_FALSE(client->IsInterstitialLoaded(0));
    EXPECT_FALSE(client->IsRewardedVideoLoaded());
    EXPECT_FALSE(client->IsNativeAdLoaded());
    EXPECT_FALSE(loader->ShowIfAvailable());
    EXPECT_TRUE(presenter.requests.empty());
    EXPECT_TRUE(presenter.banner.empty());
}

// No reset is called between the steps, so each call to Provider has to notice the changed setting
// by itself.
TEST_F(HouseAdsTest, TheSettingPicksTheProviderAgainWhenItChanges) {
    EXPECT_EQ(Engine::Ads::Provider()->Name(), "house");
    Set(R"({"ads": "none"})");
    EXPECT_EQ(Engine::Ads::Provider()->Name(), "none");
    // An unknown name falls back to "family", and so does a missing setting below.
    Set(R"({"ads": "loud"})");
    EXPECT_EQ(Engine::Ads::Provider()->Name(), "family");
    Engine::Settings::Clear();
    EXPECT_EQ(Engine::Ads::Provider()->Name(), "family");
}

// ---- where a tapped ad leads ----

TEST_F(HouseAdsTest, ATappedNativeAdHandsItsActionToTheGame) {
    Set(R"({"adsNativeLatency": 0})");
    std::vector<std::string> opened;
    Engine::Ads::SetActionHandler([&opened](const std::string& action) { opened.push_back(action); });
    MakeClient();
    // The two creatives in turn: one leads somewhere, the other nowhere.
    for (const char* expected : {"place-one", ""}) {
        client->LoadNativeAd();
        Run(0.1);
        auto handle = client->GetValidNativeAd();
        ASSERT_TRUE(handle);
        auto view = Engine::Ads::Provider()->CreateNativeAdView();
        view->LoadHandle(handle);
        // Cleared each round, so the check below proves that this view attached a click, not the
        // one before it.
        presenter.click = nullptr;
        // The target list may be empty here, since the presenter stores the click whatever the
        // targets are.
        view->RegisterClickTargets({});
        ASSERT_TRUE(presenter.click) << handle->creative.id;
        presenter.click();
        client->ReloadNativeAd(handle);
        // An empty string is false. In the second round `opened` still holds the one entry from
        // the first, so a size of 1 means that nothing was added.
        if (*expected) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened.back(), expected);
        } else {
            EXPECT_EQ(opened.size(), 1u) << "an ad without an action opens nothing";
        }
    }
    // The handler refers to the local `opened`, so it is removed before that vector goes out of
    // scope.
    Engine::Ads::SetActionHandler(nullptr);
}

// ---- family: only what a player chooses ----

TEST_F(HouseAdsTest, FamilyServesOnlyTheRewardedKinds) {
    struct Case {
        const char* setting;
        // Indexed by the enum's value. A new kind, or a new order in AdKind, needs the three rows
        // below changed with it.
        std::array<bool, Engine::kAdKindCount> serves;  // in AdKind order
    };
    for (const Case& c : {Case{"family", {false, false, true, true, false, false}},
                          Case{"house", {true, true, true, true, true, true}},
                          Case{"none", {false, false, false, false, false, false}}}) {
        Engine::Settings::SetString("ads", c.setting);
        auto provider = Engine::Ads::Provider();
        EXPECT_EQ(provider->Name(), c.setting);
        for (int k = 0; k < Engine::kAdKindCount; ++k) {
            const auto kind = static_cast<AdKind>(k);
            EXPECT_EQ(provider->Serves(kind), c.serves[static_cast<std::size_t>(k)]) << c.setting << " " << ToString(kind);
        }
    }
}

// Asks a family provider for all six kinds with no latency, so a kind that stays empty is one that
// is not served, not one that is slow. The two rewarded kinds load, the app-open loader reports a
// failure, and the others stay empty.
TEST_F(HouseAdsTest, FamilyAdsLoadTheVideosAndNothingElseEvenWhenAsked) {
    Set(R"({"ads": "family", "adsBannerLatency": 0, "adsInterstitialLatency": 0, "adsNativeLatency": 0,
            "adsRewardedVideoLatency": 0, "adsRewardedInterstitialLatency": 0, "adsAppOpenLatency": 0})");
    auto provider = Engine::Ads::Provider();
    MakeClient();
    std::atomic<bool> rewardedLoaded{false}, appOpenFailed{false};
    provider->LoadRewardedInterstitial("unit", [&rewardedLoaded](auto ad, const std::string&) { rewardedLoaded = ad != nullptr; });
    auto loader = provider->CreateAppOpenLoader();
    loader->SetOnFailedToLoad([&appOpenFailed](const std::string&) { appOpenFailed = true; });
    loader->Fetch();
    client->ShowBanner(0, Engine::BannerPosition::Bottom);
    client->LoadInterstitial(0);
    client->LoadNativeAd();
    client->LoadRewardedVideo();
    Run(40);  // past the 30 s a failed load waits before it is tried again
    EXPECT_TRUE(client->IsRewardedVideoLoaded());
    EXPECT_TRUE(rewardedLoaded);
    EXPECT_TRUE(appOpenFailed);
    EXPECT_FALSE(loader->ShowIfAvailable());
    EXPECT_FALSE(client->IsInterstitialLoaded(0));
    EXPECT_FALSE(client->ShowInterstitial(0));
    EXPECT_FALSE(client->IsNativeAdLoaded());
    EXPECT_EQ(client->GetValidNativeAd(), nullptr);
    EXPECT_TRUE(presenter.banner.empty());
    // ShowInterstitial was called above, so this also shows that the refused call did not reach
    // the presenter.
    EXPECT_TRUE(presenter.requests.empty());
}

// Refusing consent does not stop ads: requests stay allowed and the ad still loads, but without
// personalisation, which the log must mention.
TEST_F(HouseAdsTest, ARefusedConsentMakesRequestsImpersonal) {
    Set(R"({"consentRequired": true, "consentRefused": true, "adsInterstitialLatency": 0})");
    Engine::Consent::Reset();
    // Starts capturing before the consent flow and the load, so that the line checked at the end
    // is among those caught.
    Engine::LogCapture log;
    // The form is asked for inside the callback of the update, as it depends on the update's
    // result. The frames below give both callbacks time to arrive.
    Engine::Consent::RequestInfoUpdate({}, [](const std::string&) {
        Engine::Consent::LoadAndShowFormIfRequired([](const std::string&) {});
    });
    Frames(3);
    EXPECT_TRUE(Engine::Consent::CanRequestAds());
    EXPECT_FALSE(Engine::Consent::PersonalizedAdsAllowed());
    // The ads take this over from the consent; the test does not set it.
    EXPECT_FALSE(Engine::Ads::PersonalizedAds());
    MakeClient();
    client->LoadInterstitial(0);
    Run(0.1);
    EXPECT_TRUE(client->IsInterstitialLoaded(0));
    EXPECT_TRUE(log.Contains("not personalised"));
}

}  // namespace
