#pragma once
// The main-thread side of house ads, shared by the house provider's client, rewarded
// interstitials and app-open loader.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Ads.h"

namespace Engine::detail {

inline constexpr float kInitializeSeconds = 0.3f;
// A load that did not fill is tried again this much later (the ad SDK does it by itself).
inline constexpr float kRetrySeconds = 30.0f;
inline constexpr float kInterstitialCloseDelay = 3.0f;
inline constexpr float kAppOpenCloseDelay = 1.0f;

// How long a rewarded ad plays before it pays (setting adsRewardedVideoSeconds).
float RewardSeconds();

// Timers on the virtual or real clock, the fill draw, the inventory. Every call and every
// timer runs on the main thread.
class HouseCore {
public:
    // `rewardedOnly`: only the kinds a player asks for (rewarded videos and interstitials).
    explicit HouseCore(bool rewardedOnly_);
    ~HouseCore();
    HouseCore(const HouseCore&) = delete;
    HouseCore& operator=(const HouseCore&) = delete;

    // Runs `action` on the main thread once `seconds` of real time have passed (never
    // inside the call, so the order of what is raised stays the order of events).
    void After(double seconds, std::function<void()> action);

    // What a finished load brings: a creative, or why there is none.
    using LoadDone = std::function<void(bool filled, const AdCreative& creative, const std::string& reason)>;

    // Decides the load of one ad of `kind` after its latency.
    void Load(AdKind kind, LoadDone done);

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

    void RunDue();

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

// Presents a full-screen house ad. `rewardEarned` and `closed` run on the main thread
// a frame after the presenter reports them, at most once each and never after closing.
bool PresentFullScreen(const std::shared_ptr<HouseCore>& core, IAdPresenter::Request request,
                       std::function<void()> rewardEarned, std::function<void()> closed);

}  // namespace Engine::detail
