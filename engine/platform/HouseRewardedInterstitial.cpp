/*
 * Presents one loaded creative as a full-screen ad that pays a reward, and passes its outcome to
 * the game's handlers. Show needs the core to be alive and the ad not yet shown; otherwise it
 * reports a failure with the reason. The mutex guards the three handlers, since they are set on
 * the SDK thread while the presenter reports on the main thread.
 */
#include "engine/platform/HouseRewardedInterstitial.h"

#include <mutex>

#include "engine/platform/AdCallbacks.h"
#include "engine/platform/HouseAdCore.h"

namespace Engine::detail {

namespace {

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
        // The ad does not keep the core alive, so it expires with it. An ad that was shown says so
        // even when the core is gone too.
        if (shown || !c) {
            Raise(FailedHandler(), std::string(shown ? "the ad was already shown" : "the ad has expired"));
            return;
        }
        IAdPresenter::Request request;
        request.kind = AdKind::RewardedInterstitial;
        request.creative = creative;
        request.rewardSeconds = RewardSeconds();
        // Works because the factory creates the ad with make_shared; the presenter's callback then
        // does not prolong the ad's life.
        std::weak_ptr<HouseRewardedInterstitial> self = weak_from_this();
        // Holds the game's callback itself and not the ad, so the reward is still paid if the game
        // has let go of the ad.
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
        // Set once the presenter has accepted the ad, so a Show that failed for want of one can be
        // repeated.
        shown = true;
        std::lock_guard lock(mutex);
        Raise(onOpened);
    }

private:
    // Returns a copy, so the lock is released before the caller raises the handler.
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

}  // namespace

std::shared_ptr<RewardedInterstitialAd> MakeHouseRewardedInterstitial(AdCreative creative, std::weak_ptr<HouseCore> core) {
    return std::make_shared<HouseRewardedInterstitial>(std::move(creative), std::move(core));
}

}  // namespace Engine::detail
