// What an ad SDK's callback costs: on the SDK's thread, taking the controller's lock, setting
// its flag and queueing the raise; on the main thread, the event controller running the
// queued raise and the listener it reaches (here a rewarded video that has loaded, the
// callback every rewarded button listens to).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/platform/Ads.h"
#include "game/Ads/AdsController.h"
#include "game/Event/EventController.h"

namespace {

// An SDK that keeps the listeners it is given and answers Initialize at once.
struct Listeners {
    Engine::RewardedVideoListener video;
};

class CapturingClient final : public Engine::AdClient {
public:
    explicit CapturingClient(std::shared_ptr<Listeners> l) : listeners(std::move(l)) {}
    void SetPreferredBannerSizeAdaptive() override {}
    void Initialize(std::function<void()> completion) override { completion(); }
    void SetInterstitialListener(Engine::InterstitialListener) override {}
    void SetRewardedVideoListener(Engine::RewardedVideoListener l) override { listeners->video = std::move(l); }
    void ShowBanner(int, Engine::BannerPosition) override {}
    void SetBannerVisibility(bool) override {}
    void LoadInterstitial(int) override {}
    bool IsInterstitialLoaded(int) const override { return false; }
    bool ShowInterstitial(int) override { return false; }
    void LoadRewardedVideo() override {}
    bool IsRewardedVideoLoaded() const override { return true; }
    void ShowRewardedVideo() override {}
    void LoadNativeAd() override {}
    bool IsNativeAdLoaded() const override { return false; }
    Engine::NativeAdHandle GetValidNativeAd() override { return nullptr; }
    void ReloadNativeAd(Engine::NativeAdHandle) override {}
    std::string RewardedInterstitialAdUnitId() const override { return "bench"; }

private:
    std::shared_ptr<Listeners> listeners;
};

class CapturingProvider final : public Engine::AdProvider {
public:
    explicit CapturingProvider(std::shared_ptr<Listeners> l) : listeners(std::move(l)) {}
    std::string Name() const override { return "bench"; }
    std::unique_ptr<Engine::AdClient> CreateClient() override { return std::make_unique<CapturingClient>(listeners); }
    // Never answers, so the loading loop stays quiet.
    void LoadRewardedInterstitial(const std::string&, Engine::RewardedInterstitialLoaded) override {}
    std::unique_ptr<Engine::AppOpenAdLoader> CreateAppOpenLoader() override { return nullptr; }
    std::unique_ptr<Engine::NativeAdView> CreateNativeAdView() override { return nullptr; }
    void SetPersonalizedAds(bool) override {}

private:
    std::shared_ptr<Listeners> listeners;
};

// An event controller and an ad controller, started, with one listener on OnRewardSuccess.
struct Setup {
    std::shared_ptr<Listeners> listeners = std::make_shared<Listeners>();
    Brindle::Event::EventController* events = nullptr;
    Brindle::Ads::AdsController* ads = nullptr;
    long long reached = 0;

    Setup() {
        Engine::Scene::Clear();
        Engine::MainThread::BindToCurrentThread();
        Engine::Ads::SetProvider(std::make_shared<CapturingProvider>(listeners));
        auto* object = Engine::GameObject::Create("Controllers");
        events = object->AddComponent<Brindle::Event::EventController>();
        events->Initialize();
        ads = object->AddComponent<Brindle::Ads::AdsController>();
        ads->Initialize();
        events->Drain();  // the SDK's initialisation: the listeners are set
        ads->OnRewardSuccess().Add([this] { ++reached; });
    }
    ~Setup() {
        Engine::Scene::Clear();
        Engine::Ads::Reset();
    }
};

constexpr int kBatch = 1024;

// The SDK thread's share: one callback, queued.
void BM_SdkCallbackQueued(benchmark::State& state) {
    Setup s;
    int queued = 0;
    for (auto _ : state) {
        s.listeners->video.onSuccess();
        if (++queued == kBatch) {
            state.PauseTiming();
            s.events->Drain();
            queued = 0;
            state.ResumeTiming();
        }
    }
    s.events->Drain();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdkCallbackQueued);

// The main thread's share: a queued callback raised to its listener.
void BM_MainThreadRaise(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kBatch; ++i) s.listeners->video.onSuccess();
        state.ResumeTiming();
        s.events->Drain();
    }
    benchmark::DoNotOptimize(s.reached);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_MainThreadRaise);

}  // namespace

BENCHMARK_MAIN();
