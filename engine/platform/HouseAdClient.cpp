/*
 * Keeps the ads of a simulated provider: it starts loads on HouseCore, remembers what each ad kind
 * has ready, hands creatives to the presenter and raises the caller's listeners. Load results,
 * retries and the reward and closing of a full-screen ad all come back through the core's timers.
 * The slots, the banner and the listeners sit in one shared State that these callbacks hold only
 * weakly, so they do nothing once the client is gone.
 */
#include "engine/platform/HouseAdClient.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AdCallbacks.h"
#include "engine/platform/HouseAdCore.h"

namespace Engine::detail {

namespace {

class HouseClient final : public AdClient {
public:
    explicit HouseClient(std::shared_ptr<HouseCore> core_) : core(std::move(core_)), state(std::make_shared<State>()) {}
    // The presenter was given a pointer into State, which ends with the client, so a banner on
    // screen is withdrawn first.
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
        // A call during a running load must not start a second one; ApplyBanner shows nothing yet,
        // and the load applies the wish when it fills.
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

    // The number passed in is ignored here and in the two methods below, so all values share one
    // interstitial slot.
    void LoadInterstitial(int) override { LoadSlot(state, core, AdKind::Interstitial); }
    bool IsInterstitialLoaded(int) const override { return Slot(AdKind::Interstitial).state == SlotState::Ready; }
    bool ShowInterstitial(int) override { return ShowSlot(AdKind::Interstitial); }

    void LoadRewardedVideo() override { LoadSlot(state, core, AdKind::RewardedVideo); }
    bool IsRewardedVideoLoaded() const override { return Slot(AdKind::RewardedVideo).state == SlotState::Ready; }
    void ShowRewardedVideo() override { ShowSlot(AdKind::RewardedVideo); }

    void LoadNativeAd() override { LoadSlot(state, core, AdKind::Native); }
    bool IsNativeAdLoaded() const override { return Slot(AdKind::Native).state == SlotState::Ready; }
    // Each filled native ad is handed out once: a second call gets null until ReloadNativeAd takes
    // the handle back and the next load fills. The slot keeps its own reference to check the
    // returned handle against.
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
    // Empty goes to Loading and then to Ready, or back to Empty when the load fails. From Ready a
    // full-screen ad goes to Showing and a native one to HandedOut; both return to Empty before
    // the next load.
    enum class SlotState { Empty, Loading, Ready, Showing, HandedOut };
    struct AdSlot {
        SlotState state = SlotState::Empty;
        AdCreative creative;
        NativeAdHandle native;
    };
    // `visible` is what the caller asked for, `shown` what the presenter was last told;
    // ApplyBanner brings the two together once `loaded` is set.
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
            // With `shown` cleared, the next ApplyBanner after a presenter appears hands the
            // banner over again.
            banner.shown = false;
            return;
        }
        if (show == banner.shown) return;
        presenter->SetBanner(show ? &banner.creative : nullptr);
        banner.shown = show;
    }

    static void LoadBanner(const std::shared_ptr<State>& s, const std::shared_ptr<HouseCore>& core) {
        s->banner.loading = true;
        // A strong pointer to the core would sit in the core's own timer list and keep it alive;
        // one to State would let it outlast the client.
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
                    // ShowBanner may have begun a load of its own during the pause, so the retry
                    // starts one only if nothing is loaded or under way.
                    if (again && core && !again->banner.loaded && !again->banner.loading) LoadBanner(again, core);
                });
            }
        });
    }

    // Only an Empty slot starts a load, so repeated calls while one is loading, ready, showing or
    // handed out change nothing.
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
                // The slot is already Ready here, so a listener can show the video straight from
                // onSuccess.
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
            // Emptied before onDismiss: if the listener asks for the next ad itself, the slot is
            // already Loading when LoadSlot is reached below, and that call returns.
            st->slots[static_cast<std::size_t>(kind)].state = SlotState::Empty;
            Raise(kind == AdKind::RewardedVideo ? st->video.onDismiss : st->interstitial.onDismiss);
            // The next one loads by itself, as the SDK does after every full-screen ad.
            LoadSlot(st, c, kind);
        };
        // A refusal leaves the slot Ready, so the same ad can be offered again. Setting Showing
        // after the call is in time even if the presenter closes at once, because `closed` is
        // queued in the core and runs in a later RunDue.
        if (!PresentFullScreen(core, request, earned, closed)) return false;
        slot.state = SlotState::Showing;
        Raise(rewarded ? state->video.onShow : state->interstitial.onShow);
        return true;
    }

    std::shared_ptr<HouseCore> core;
    std::shared_ptr<State> state;
};

}  // namespace

std::unique_ptr<AdClient> MakeHouseClient(std::shared_ptr<HouseCore> core) {
    return std::make_unique<HouseClient>(std::move(core));
}

}  // namespace Engine::detail
