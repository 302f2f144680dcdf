#include "engine/platform/Ads.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <random>
#include <sstream>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"

namespace Engine {

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "Banner";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::RewardedVideo: return "RewardedVideo";
        case AdKind::RewardedInterstitial: return "RewardedInterstitial";
        case AdKind::Native: return "Native";
        case AdKind::AppOpen: return "AppOpen";
    }
    return "Unknown";
}

namespace {

// ---- the SDK thread: a serial queue on the workers ----

struct SdkQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> callbacks;
    bool draining = false;
};

SdkQueue& Q() {
    static SdkQueue* q = new SdkQueue();  // workers may post during exit
    return *q;
}

void DrainSdkQueue() {
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(Q().mutex);
            if (Q().callbacks.empty()) {
                Q().draining = false;
                return;
            }
            next = std::move(Q().callbacks.front());
            Q().callbacks.pop_front();
        }
        // One callback that throws must not stall the ones behind it.
        try {
            if (next) next();
        } catch (const std::exception& e) {
            Log::Error(std::string("Ads: an SDK callback threw: ") + e.what());
        } catch (...) {
            Log::Error("Ads: an SDK callback threw.");
        }
    }
}

// Posts a copy of the handler (if any) to the SDK thread.
template <typename Handler, typename... Args>
void Raise(const Handler& handler, Args... args) {
    if (!handler) return;
    Ads::PostToSdkThread([handler, args...] { handler(args...); });
}

// ---- the shared state of the facade ----

struct FacadeState {
    std::mutex mutex;
    std::shared_ptr<AdProvider> chosen;   // set by SetProvider
    std::shared_ptr<AdProvider> current;  // made from the setting
    IAdPresenter* presenter = nullptr;
    std::function<void(const std::string&)> actionHandler;
    std::vector<AdCreative> creatives;
    bool personalized = true;
};

FacadeState& F() {
    static FacadeState* f = new FacadeState();
    return *f;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// ---- house ads ----

constexpr float kInitializeSeconds = 0.3f;
// A load that did not fill is tried again this much later (the ad SDK does it by itself).
constexpr float kRetrySeconds = 30.0f;
constexpr float kInterstitialCloseDelay = 3.0f;
constexpr float kAppOpenCloseDelay = 1.0f;
constexpr float kDefaultRewardSeconds = 5.0f;

double DefaultLatency(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return 0.5;
        case AdKind::Interstitial: return 1.5;
        case AdKind::RewardedVideo: return 2.0;
        case AdKind::RewardedInterstitial: return 2.5;
        case AdKind::Native: return 1.0;
        case AdKind::AppOpen: return 1.5;
    }
    return 1.0;
}

// The fill, latency and failure settings of one kind, read at every load.
struct KindSettings {
    double fill = 1;
    double latency = 1;
    bool failing = false;
};

// Longer waits mean nothing for a stand-in, and a huge value must not overflow a float timer.
constexpr double kLongestSettingSeconds = 3600;

KindSettings ReadKindSettings(AdKind kind) {
    KindSettings s;
    const std::string name = ToString(kind);
    s.fill = std::clamp(Settings::GetNumber("ads" + name + "Fill", 1.0), 0.0, 1.0);
    s.latency = std::clamp(Settings::GetNumber("ads" + name + "Latency", DefaultLatency(kind)), 0.0,
                           kLongestSettingSeconds);
    std::stringstream failing(Settings::GetString("adsFailLoads", ""));
    for (std::string item; std::getline(failing, item, ',');) {
        item = std::string(Trim(item));
        if (EqualsIgnoreCase(item, "all") || EqualsIgnoreCase(item, name)) s.failing = true;
    }
    return s;
}

float RewardSeconds() {
    return static_cast<float>(std::clamp(Settings::GetNumber("adsRewardedVideoSeconds", kDefaultRewardSeconds),
                                        0.0, kLongestSettingSeconds));
}

// The main-thread side of house ads: timers on the virtual or real clock, the fill draw,
// the inventory. Every call and every timer runs on the main thread.
class HouseCore {
public:
    // `rewardedOnly`: only the kinds a player asks for (rewarded videos and interstitials).
    explicit HouseCore(bool rewardedOnly_) : random(0x5EED'ADu), rewardedOnly(rewardedOnly_) {
        // Each kind starts at another card, so the first ads of a run differ.
        for (int k = 0; k < kAdKindCount; ++k) nextCreative[static_cast<std::size_t>(k)] = static_cast<std::size_t>(k);
        hook = Application::AddFrameHook(FramePhase::Update, [this] { RunDue(); });
        // A loop waiting for events wakes for the next timer.
        idleCheck = Application::AddIdleCheck([this] {
            double next = std::numeric_limits<double>::infinity();
            for (const Timer& t : timers) next = std::min(next, t.at);
            return next - Time::realtimeSinceStartup();
        });
    }
    ~HouseCore() {
        Application::RemoveFrameHook(hook);
        Application::RemoveIdleCheck(idleCheck);
    }
    HouseCore(const HouseCore&) = delete;
    HouseCore& operator=(const HouseCore&) = delete;

    // Runs `action` on the main thread once `seconds` of real time have passed (never
    // inside the call, so the order of what is raised stays the order of events).
    void After(double seconds, std::function<void()> action) {
        timers.push_back({Time::realtimeSinceStartup() + seconds, ++sequence, std::move(action)});
    }

    // What a finished load brings: a creative, or why there is none.
    using LoadDone = std::function<void(bool filled, const AdCreative& creative, const std::string& reason)>;

    // Decides the load of one ad of `kind` after its latency.
    void Load(AdKind kind, LoadDone done) {
        const KindSettings s = ReadKindSettings(kind);
        After(s.latency, [this, kind, s, done = std::move(done)] {
            std::string reason;
            AdCreative creative;
            const auto inventory = Ads::HouseCreatives();
            if (s.failing) {
                reason = "loads of this kind fail (setting adsFailLoads)";
            } else if (inventory.empty()) {
                reason = "no house creatives";
            } else if (!std::bernoulli_distribution(s.fill)(random)) {
                reason = "no fill";
            } else {
                auto& next = nextCreative[static_cast<std::size_t>(kind)];
                creative = inventory[next % inventory.size()];
                ++next;
            }
            const std::string tail = personalized ? "" : " (not personalised)";
            if (reason.empty()) {
                Log::Info(std::string("Ads: ") + ToString(kind) + " loaded: " + creative.id + tail);
            } else {
                Log::Info(std::string("Ads: ") + ToString(kind) + " not loaded: " + reason + tail);
            }
            done(reason.empty(), creative, reason);
        });
    }

    void SetPersonalized(bool value) { personalized = value; }
    std::uint64_t NextSerial() { return ++serial; }
    bool Serves(AdKind kind) const {
        return !rewardedOnly || kind == AdKind::RewardedVideo || kind == AdKind::RewardedInterstitial;
    }

private:
    struct Timer {
        double at;
        std::uint64_t order;
        std::function<void()> action;
    };

    void RunDue() {
        const double now = Time::realtimeSinceStartup();
        std::vector<Timer> due;
        for (auto it = timers.begin(); it != timers.end();) {
            if (it->at <= now + 1e-9) {
                due.push_back(std::move(*it));
                it = timers.erase(it);
            } else {
                ++it;
            }
        }
        std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        for (auto& t : due) {
            if (t.action) t.action();
        }
    }

    ListenerId hook = 0;
    ListenerId idleCheck = 0;
    std::vector<Timer> timers;
    std::uint64_t sequence = 0;
    std::uint64_t serial = 0;
    std::mt19937_64 random;
    std::array<std::size_t, kAdKindCount> nextCreative{};
    bool personalized = true;
    bool rewardedOnly = false;
};

constexpr const char* kNotServed = "only the ads a player chooses are served (setting ads = family)";

// Presents a full-screen house ad. `rewardEarned` and `closed` run on the main thread
// a frame after the presenter reports them, at most once each and never after closing.
bool PresentFullScreen(const std::shared_ptr<HouseCore>& core, IAdPresenter::Request request,
                       std::function<void()> rewardEarned, std::function<void()> closed) {
    auto* presenter = Ads::Presenter();
    if (!presenter) {
        Log::Warning(std::string("Ads: nothing can show the ") + ToString(request.kind) + " (no presenter)");
        return false;
    }
    struct Once {
        bool rewarded = false;
        bool closed = false;
    };
    auto once = std::make_shared<Once>();
    std::weak_ptr<HouseCore> weakCore = core;
    IAdPresenter::Callbacks callbacks;
    callbacks.rewardEarned = [weakCore, once, rewardEarned] {
        if (once->rewarded || once->closed) return;
        once->rewarded = true;
        if (auto c = weakCore.lock()) c->After(0, rewardEarned);
    };
    callbacks.closed = [weakCore, once, closed] {
        if (once->closed) return;
        once->closed = true;
        if (auto c = weakCore.lock()) c->After(0, closed);
    };
    return presenter->Present(request, std::move(callbacks));
}

class HouseClient final : public AdClient {
public:
    explicit HouseClient(std::shared_ptr<HouseCore> core_) : core(std::move(core_)), state(std::make_shared<State>()) {}
    ~HouseClient() override {
        if (state->banner.shown) {
            if (auto* presenter = Ads::Presenter()) presenter->SetBanner(nullptr);
        }
    }

    void SetPreferredBannerSizeAdaptive() override { state->banner.adaptive = true; }

    void Initialize(std::function<void()> completion) override {
        const bool all = core->Serves(AdKind::Banner);
        core->After(kInitializeSeconds, [completion = std::move(completion), all] {
            Log::Info(all ? "Ads: house ads ready" : "Ads: house ads ready, rewarded ones only (ads = family)");
            Raise(completion);
        });
    }

    void SetInterstitialListener(InterstitialListener listener) override { state->interstitial = std::move(listener); }
    void SetRewardedVideoListener(RewardedVideoListener listener) override { state->video = std::move(listener); }

    void ShowBanner(int, BannerPosition) override {
        if (!core->Serves(AdKind::Banner)) return;
        auto& banner = state->banner;
        banner.visible = true;
        if (banner.loading || banner.loaded) {
            ApplyBanner(*state);
            return;
        }
        LoadBanner(state, core);
    }

    void SetBannerVisibility(bool visible) override {
        state->banner.visible = visible;
        ApplyBanner(*state);
    }

    void LoadInterstitial(int) override { LoadSlot(state, core, AdKind::Interstitial); }
    bool IsInterstitialLoaded(int) const override { return Slot(AdKind::Interstitial).state == SlotState::Ready; }
    bool ShowInterstitial(int) override { return ShowSlot(AdKind::Interstitial); }

    void LoadRewardedVideo() override { LoadSlot(state, core, AdKind::RewardedVideo); }
    bool IsRewardedVideoLoaded() const override { return Slot(AdKind::RewardedVideo).state == SlotState::Ready; }
    void ShowRewardedVideo() override { ShowSlot(AdKind::RewardedVideo); }

    void LoadNativeAd() override { LoadSlot(state, core, AdKind::Native); }
    bool IsNativeAdLoaded() const override { return Slot(AdKind::Native).state == SlotState::Ready; }
    NativeAdHandle GetValidNativeAd() override {
        auto& slot = MutableSlot(AdKind::Native);
        if (slot.state != SlotState::Ready) return nullptr;
        slot.state = SlotState::HandedOut;
        return slot.native;
    }
    void ReloadNativeAd(NativeAdHandle handle) override {
        auto& slot = MutableSlot(AdKind::Native);
        if (!handle || slot.state != SlotState::HandedOut || handle != slot.native) {
            Log::Warning("Ads: a native ad was given back that is not the one handed out");
            return;
        }
        slot.state = SlotState::Empty;
        slot.native.reset();
        LoadSlot(state, core, AdKind::Native);
    }

    std::string RewardedInterstitialAdUnitId() const override { return "house/rewarded-interstitial"; }

private:
    enum class SlotState { Empty, Loading, Ready, Showing, HandedOut };
    struct AdSlot {
        SlotState state = SlotState::Empty;
        AdCreative creative;
        NativeAdHandle native;
    };
    struct Banner {
        bool adaptive = false;
        bool loading = false;
        bool loaded = false;
        bool visible = false;
        bool shown = false;
        AdCreative creative;
    };
    struct State {
        InterstitialListener interstitial;
        RewardedVideoListener video;
        std::array<AdSlot, kAdKindCount> slots;
        Banner banner;
    };

    const AdSlot& Slot(AdKind kind) const { return state->slots[static_cast<std::size_t>(kind)]; }
    AdSlot& MutableSlot(AdKind kind) { return state->slots[static_cast<std::size_t>(kind)]; }

    static void ApplyBanner(State& s) {
        auto& banner = s.banner;
        const bool show = banner.loaded && banner.visible;
        auto* presenter = Ads::Presenter();
        if (!presenter) {
            banner.shown = false;
            return;
        }
        if (show == banner.shown) return;
        presenter->SetBanner(show ? &banner.creative : nullptr);
        banner.shown = show;
    }

    static void LoadBanner(const std::shared_ptr<State>& s, const std::shared_ptr<HouseCore>& core) {
        s->banner.loading = true;
        std::weak_ptr<State> weak = s;
        std::weak_ptr<HouseCore> weakCore = core;
        core->Load(AdKind::Banner, [weak, weakCore](bool filled, const AdCreative& creative, const std::string&) {
            auto st = weak.lock();
            if (!st) return;
            st->banner.loading = false;
            if (filled) {
                st->banner.loaded = true;
                st->banner.creative = creative;
                ApplyBanner(*st);
                return;
            }
            if (auto c = weakCore.lock()) {
                c->After(kRetrySeconds, [weak, weakCore] {
                    auto again = weak.lock();
                    auto core = weakCore.lock();
                    if (again && core && !again->banner.loaded && !again->banner.loading) LoadBanner(again, core);
                });
            }
        });
    }

    static void LoadSlot(const std::shared_ptr<State>& s, const std::shared_ptr<HouseCore>& core, AdKind kind) {
        auto& slot = s->slots[static_cast<std::size_t>(kind)];
        if (slot.state != SlotState::Empty) return;
        // Never loaded, so never tried again either.
        if (!core->Serves(kind)) return;
        slot.state = SlotState::Loading;
        std::weak_ptr<State> weak = s;
        std::weak_ptr<HouseCore> weakCore = core;
        core->Load(kind, [weak, weakCore, kind](bool filled, const AdCreative& creative, const std::string&) {
            auto st = weak.lock();
            auto c = weakCore.lock();
            if (!st || !c) return;
            auto& slot = st->slots[static_cast<std::size_t>(kind)];
            if (filled) {
                slot.state = SlotState::Ready;
                slot.creative = creative;
                if (kind == AdKind::Native) slot.native = std::make_shared<NativeAd>(NativeAd{creative, c->NextSerial()});
                if (kind == AdKind::RewardedVideo) Raise(st->video.onSuccess);
                return;
            }
            slot.state = SlotState::Empty;
            c->After(kRetrySeconds, [weak, weakCore, kind] {
                auto again = weak.lock();
                auto core = weakCore.lock();
                if (again && core) LoadSlot(again, core, kind);
            });
        });
    }

    bool ShowSlot(AdKind kind) {
        auto& slot = MutableSlot(kind);
        if (slot.state != SlotState::Ready) {
            Log::Warning(std::string("Ads: no ") + ToString(kind) + " is loaded to show");
            return false;
        }
        const bool rewarded = kind == AdKind::RewardedVideo;
        IAdPresenter::Request request;
        request.kind = kind;
        request.creative = slot.creative;
        request.rewardSeconds = rewarded ? RewardSeconds() : 0.0f;
        request.closeDelay = rewarded ? 0.0f : kInterstitialCloseDelay;

        std::weak_ptr<State> weak = state;
        std::weak_ptr<HouseCore> weakCore = core;
        auto earned = [weak] {
            if (auto st = weak.lock()) Raise(st->video.onFinishWithReward);
        };
        auto closed = [weak, weakCore, kind] {
            auto st = weak.lock();
            auto c = weakCore.lock();
            if (!st || !c) return;
            st->slots[static_cast<std::size_t>(kind)].state = SlotState::Empty;
            Raise(kind == AdKind::RewardedVideo ? st->video.onDismiss : st->interstitial.onDismiss);
            // The next one loads by itself, as the SDK does after every full-screen ad.
            LoadSlot(st, c, kind);
        };
        if (!PresentFullScreen(core, request, earned, closed)) return false;
        slot.state = SlotState::Showing;
        Raise(rewarded ? state->video.onShow : state->interstitial.onShow);
        return true;
    }

    std::shared_ptr<HouseCore> core;
    std::shared_ptr<State> state;
};

class HouseRewardedInterstitial final : public RewardedInterstitialAd,
                                        public std::enable_shared_from_this<HouseRewardedInterstitial> {
public:
    HouseRewardedInterstitial(AdCreative creative_, std::weak_ptr<HouseCore> core_)
        : creative(std::move(creative_)), core(std::move(core_)) {}

    // The game sets these on the SDK thread, in the load's completion.
    void SetOnFailedToPresent(std::function<void(const std::string&)> handler) override {
        std::lock_guard lock(mutex);
        onFailedToPresent = std::move(handler);
    }
    void SetOnOpened(std::function<void()> handler) override {
        std::lock_guard lock(mutex);
        onOpened = std::move(handler);
    }
    void SetOnClosed(std::function<void()> handler) override {
        std::lock_guard lock(mutex);
        onClosed = std::move(handler);
    }

    void Show(std::function<void()> onEarnedReward) override {
        auto c = core.lock();
        if (shown || !c) {
            Raise(FailedHandler(), std::string(shown ? "the ad was already shown" : "the ad has expired"));
            return;
        }
        IAdPresenter::Request request;
        request.kind = AdKind::RewardedInterstitial;
        request.creative = creative;
        request.rewardSeconds = RewardSeconds();
        std::weak_ptr<HouseRewardedInterstitial> self = weak_from_this();
        auto earned = [onEarnedReward] { Raise(onEarnedReward); };
        auto closed = [self] {
            if (auto ad = self.lock()) {
                std::lock_guard lock(ad->mutex);
                Raise(ad->onClosed);
            }
        };
        if (!PresentFullScreen(c, request, earned, closed)) {
            Raise(FailedHandler(), std::string("nothing can show it"));
            return;
        }
        shown = true;
        std::lock_guard lock(mutex);
        Raise(onOpened);
    }

private:
    std::function<void(const std::string&)> FailedHandler() {
        std::lock_guard lock(mutex);
        return onFailedToPresent;
    }

    AdCreative creative;
    std::weak_ptr<HouseCore> core;
    std::mutex mutex;
    std::function<void(const std::string&)> onFailedToPresent;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    bool shown = false;
};

class HouseAppOpenLoader final : public AppOpenAdLoader {
public:
    explicit HouseAppOpenLoader(std::shared_ptr<HouseCore> core_) : core(std::move(core_)), state(std::make_shared<State>()) {}

    void SetOnLoaded(std::function<void()> handler) override { state->onLoaded = std::move(handler); }
    void SetOnShown(std::function<void()> handler) override { state->onShown = std::move(handler); }
    void SetOnFailedToLoad(std::function<void(const std::string&)> handler) override {
        state->onFailedToLoad = std::move(handler);
    }

    void Fetch() override {
        if (state->phase != Phase::Empty) return;
        if (!core->Serves(AdKind::AppOpen)) {
            Raise(state->onFailedToLoad, std::string(kNotServed));
            return;
        }
        state->phase = Phase::Loading;
        std::weak_ptr<State> weak = state;
        core->Load(AdKind::AppOpen, [weak](bool filled, const AdCreative& creative, const std::string& reason) {
            auto st = weak.lock();
            if (!st) return;
            if (filled) {
                st->phase = Phase::Ready;
                st->creative = creative;
                Raise(st->onLoaded);
            } else {
                st->phase = Phase::Empty;
                Raise(st->onFailedToLoad, reason);
            }
        });
    }

    bool ShowIfAvailable() override {
        if (state->phase != Phase::Ready) return false;
        IAdPresenter::Request request;
        request.kind = AdKind::AppOpen;
        request.creative = state->creative;
        request.closeDelay = kAppOpenCloseDelay;
        std::weak_ptr<State> weak = state;
        auto closed = [weak] {
            if (auto st = weak.lock()) st->phase = Phase::Empty;
        };
        if (!PresentFullScreen(core, request, {}, closed)) return false;
        state->phase = Phase::Showing;
        Raise(state->onShown);
        return true;
    }

private:
    enum class Phase { Empty, Loading, Ready, Showing };
    struct State {
        Phase phase = Phase::Empty;
        AdCreative creative;
        std::function<void()> onLoaded;
        std::function<void()> onShown;
        std::function<void(const std::string&)> onFailedToLoad;
    };
    std::shared_ptr<HouseCore> core;
    std::shared_ptr<State> state;
};

class HouseNativeAdView final : public NativeAdView {
public:
    void RegisterObject(GameObject*) override {}
    void LoadHandle(NativeAdHandle h) override { handle = std::move(h); }
    void RegisterClickTargets(const std::vector<GameObject*>& targets) override {
        auto* presenter = Ads::Presenter();
        if (!presenter || !handle) return;
        const AdCreative creative = handle->creative;
        presenter->AttachClicks(targets, [creative] {
            Log::Info("Ads: native ad tapped: " + creative.id);
            Ads::OpenAction(creative);
        });
    }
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
    std::unique_ptr<AdClient> CreateClient() override { return std::make_unique<HouseClient>(core); }
    void LoadRewardedInterstitial(const std::string&, RewardedInterstitialLoaded done) override {
        std::weak_ptr<HouseCore> weakCore = core;
        core->Load(AdKind::RewardedInterstitial,
                   [weakCore, done = std::move(done)](bool filled, const AdCreative& creative, const std::string& reason) {
                       std::shared_ptr<RewardedInterstitialAd> ad;
                       if (filled) ad = std::make_shared<HouseRewardedInterstitial>(creative, weakCore);
                       const std::string error = filled ? std::string() : reason;
                       Ads::PostToSdkThread([done, ad, error] {
                           if (done) done(ad, error);
                       });
                   });
    }
    std::unique_ptr<AppOpenAdLoader> CreateAppOpenLoader() override { return std::make_unique<HouseAppOpenLoader>(core); }
    std::unique_ptr<NativeAdView> CreateNativeAdView() override { return std::make_unique<HouseNativeAdView>(); }
    void SetPersonalizedAds(bool personalized) override { core->SetPersonalized(personalized); }

private:
    std::shared_ptr<HouseCore> core;
    std::string name;
};

// ---- no ads: nothing fills, and every load says so at once ----

constexpr const char* kAdsOff = "ads are off (setting ads = none)";

class NoneClient final : public AdClient {
public:
    void SetPreferredBannerSizeAdaptive() override {}
    void Initialize(std::function<void()> completion) override { Raise(completion); }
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
    NativeAdHandle GetValidNativeAd() override { return nullptr; }
    void ReloadNativeAd(NativeAdHandle) override {}
    std::string RewardedInterstitialAdUnitId() const override { return "none"; }
};

class NoneAppOpenLoader final : public AppOpenAdLoader {
public:
    void SetOnLoaded(std::function<void()>) override {}
    void SetOnShown(std::function<void()>) override {}
    void SetOnFailedToLoad(std::function<void(const std::string&)> handler) override { onFailed = std::move(handler); }
    void Fetch() override { Raise(onFailed, std::string(kAdsOff)); }
    bool ShowIfAvailable() override { return false; }

private:
    std::function<void(const std::string&)> onFailed;
};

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
        Log::Info(std::string("Ads: ") + kAdsOff + "; nothing will fill");
        return std::make_unique<NoneClient>();
    }
    void LoadRewardedInterstitial(const std::string&, RewardedInterstitialLoaded done) override {
        Ads::PostToSdkThread([done = std::move(done)] {
            if (done) done(nullptr, kAdsOff);
        });
    }
    std::unique_ptr<AppOpenAdLoader> CreateAppOpenLoader() override { return std::make_unique<NoneAppOpenLoader>(); }
    std::unique_ptr<NativeAdView> CreateNativeAdView() override { return std::make_unique<NoneNativeAdView>(); }
    void SetPersonalizedAds(bool) override {}
    bool Serves(AdKind) const override { return false; }
};

}  // namespace

std::shared_ptr<AdProvider> Ads::Provider() {
    auto& f = F();
    std::lock_guard lock(f.mutex);
    if (f.chosen) return f.chosen;
    std::string wanted = Settings::GetString("ads", "family");
    if (wanted != "family" && wanted != "house" && wanted != "none") {
        Log::Warning("Ads: the setting ads takes \"family\", \"house\" or \"none\", not \"" + wanted +
                     "\"; family ads are used");
        wanted = "family";
    }
    if (!f.current || f.current->Name() != wanted) {
        if (wanted == "none") {
            f.current = std::make_shared<NoneProvider>();
        } else {
            f.current = std::make_shared<HouseProvider>(wanted == "family");
        }
        f.current->SetPersonalizedAds(f.personalized);
    }
    return f.current;
}

void Ads::SetProvider(std::shared_ptr<AdProvider> provider) {
    auto& f = F();
    std::lock_guard lock(f.mutex);
    f.chosen = std::move(provider);
    if (f.chosen) f.chosen->SetPersonalizedAds(f.personalized);
}

void Ads::SetPresenter(IAdPresenter* presenter) {
    std::lock_guard lock(F().mutex);
    F().presenter = presenter;
}

void Ads::RemovePresenter(IAdPresenter* presenter) {
    std::lock_guard lock(F().mutex);
    if (F().presenter == presenter) F().presenter = nullptr;
}

IAdPresenter* Ads::Presenter() {
    std::lock_guard lock(F().mutex);
    return F().presenter;
}

void Ads::SetActionHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(F().mutex);
    F().actionHandler = std::move(handler);
}

void Ads::OpenAction(const AdCreative& creative) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(F().mutex);
        handler = F().actionHandler;
    }
    if (creative.action.empty() || !handler) {
        Log::Info("Ads: the ad " + creative.id + " leads nowhere");
        return;
    }
    Log::Info("Ads: the ad " + creative.id + " opens " + creative.action);
    // Outside the lock: the handler may change screens, and they may ask the facade.
    handler(creative.action);
}

void Ads::SetHouseCreatives(std::vector<AdCreative> creatives) {
    std::lock_guard lock(F().mutex);
    F().creatives = std::move(creatives);
}

std::vector<AdCreative> Ads::HouseCreatives() {
    std::lock_guard lock(F().mutex);
    return F().creatives;
}

void Ads::SetPersonalizedAds(bool personalized) {
    std::shared_ptr<AdProvider> provider;
    {
        auto& f = F();
        std::lock_guard lock(f.mutex);
        if (f.personalized == personalized) return;
        f.personalized = personalized;
        provider = f.chosen ? f.chosen : f.current;
    }
    Log::Info(personalized ? "Ads: requests are personalised" : "Ads: requests are not personalised (consent refused)");
    if (provider) provider->SetPersonalizedAds(personalized);
}

bool Ads::PersonalizedAds() {
    std::lock_guard lock(F().mutex);
    return F().personalized;
}

void Ads::PostToSdkThread(std::function<void()> callback) {
    bool start = false;
    {
        std::lock_guard lock(Q().mutex);
        Q().callbacks.push_back(std::move(callback));
        if (!Q().draining) {
            Q().draining = true;
            start = true;
        }
    }
    if (start) Workers::Run(&DrainSdkQueue);
}

void Ads::Reset() {
    std::shared_ptr<AdProvider> chosen, current;
    {
        auto& f = F();
        std::lock_guard lock(f.mutex);
        chosen = std::move(f.chosen);
        current = std::move(f.current);
        f.chosen.reset();
        f.current.reset();
        f.presenter = nullptr;
        f.actionHandler = nullptr;
        f.creatives.clear();
        f.personalized = true;
    }
    // The providers go here, outside the lock, on the calling (main) thread.
}

}  // namespace Engine
