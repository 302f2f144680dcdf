/*
 * Runs one app-open ad through a cycle of phases: Empty, Loading, Ready, Showing and back to
 * Empty. Fetch starts a load on the shared core, whose completion stores the creative, and
 * ShowIfAvailable hands that creative to the presenter. The phase guards both calls, so neither
 * works out of turn.
 */
#include "engine/platform/HouseAppOpenLoader.h"

#include "engine/platform/AdCallbacks.h"
#include "engine/platform/HouseAdCore.h"

namespace Engine::detail {

namespace {

constexpr const char* kNotServed = "only the ads a player chooses are served (setting ads = family)";

class HouseAppOpenLoader final : public AppOpenAdLoader {
public:
    explicit HouseAppOpenLoader(std::shared_ptr<HouseCore> core_) : core(std::move(core_)), state(std::make_shared<State>()) {}

    void SetOnLoaded(std::function<void()> handler) override { state->onLoaded = std::move(handler); }
    void SetOnShown(std::function<void()> handler) override { state->onShown = std::move(handler); }
    void SetOnFailedToLoad(std::function<void(const std::string&)> handler) override {
        state->onFailedToLoad = std::move(handler);
    }

    void Fetch() override {
        // A fetch while an ad is loading, ready or on screen is dropped without raising a handler.
        if (state->phase != Phase::Empty) return;
        if (!core->Serves(AdKind::AppOpen)) {
            Raise(state->onFailedToLoad, std::string(kNotServed));
            return;
        }
        state->phase = Phase::Loading;
        // The callbacks hold the state weakly, so a load that ends after the loader is gone finds
        // nothing and raises nothing.
        std::weak_ptr<State> weak = state;
        core->Load(AdKind::AppOpen, [weak](bool filled, const AdCreative& creative, const std::string& reason) {
            auto st = weak.lock();
            if (!st) return;
            if (filled) {
                st->phase = Phase::Ready;
                st->creative = creative;
                Raise(st->onLoaded);
            } else {
                // Back to Empty before the handler is raised, so a new Fetch is accepted from then
                // on.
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
        // If nothing can present the ad, the phase stays Ready and the same creative can be tried
        // again later.
        if (!PresentFullScreen(core, request, {}, closed)) return false;
        // Setting this after the call is in order, as `closed` runs a frame later at the earliest
        // and so cannot be overwritten here.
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

}  // namespace

std::unique_ptr<AppOpenAdLoader> MakeHouseAppOpenLoader(std::shared_ptr<HouseCore> core) {
    return std::make_unique<HouseAppOpenLoader>(std::move(core));
}

}  // namespace Engine::detail
