/*
 * Keeps the process-wide state behind the ad facade and runs its callbacks in order. Two objects
 * that are never destroyed carry it: FacadeState and SdkQueue, each with its own mutex. Provider()
 * chooses between a provider set by hand and one built from the setting, and gives a new one the
 * current consent value. PostToSdkThread queues a callback and starts DrainSdkQueue on a worker if
 * no drain is pending. The mutexes are not recursive, so nothing called under the facade's lock
 * may ask the facade again.
 */
#include "engine/platform/Ads.h"

#include <deque>
#include <exception>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Workers.h"
#include "engine/platform/HouseAdProvider.h"
#include "engine/platform/NoneAdProvider.h"

namespace Engine {

const char* ToString(AdKind kind) {
    // Without a default case, compilers that check enum switches can point out a kind added
    // without a name. A value cast from outside the enum ends at "Unknown".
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
    // True from the moment a drain is scheduled until it finds the queue empty, so at most one
    // drain exists and callbacks cannot overlap.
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
            // The empty check and the cleared flag share one lock: a post comes either before them
            // and is taken by this loop, or after them and starts a new drain. No callback is left
            // behind.
            if (Q().callbacks.empty()) {
                Q().draining = false;
                return;
            }
            next = std::move(Q().callbacks.front());
            Q().callbacks.pop_front();
        }
        // One callback that throws must not stall the ones behind it.
        try {
            // Runs unlocked, so a callback may post another; that one joins the end of the queue
            // and this same loop gets to it.
            if (next) next();
        } catch (const std::exception& e) {
            Log::Error(std::string("Ads: an SDK callback threw: ") + e.what());
        } catch (...) {
            Log::Error("Ads: an SDK callback threw.");
        }
    }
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
    // The name serves as the cache key: a provider whose Name() differed from the setting's value
    // would be made again at every call. Callers still holding the old shared_ptr keep that
    // provider alive after a change.
    if (!f.current || f.current->Name() != wanted) {
        if (wanted == "none") {
            f.current = detail::MakeNoneProvider();
        } else {
            f.current = detail::MakeHouseProvider(wanted == "family");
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

// The comparison protects a successor: after SetPresenter(a) and SetPresenter(b), a late
// RemovePresenter(a) leaves b registered.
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
        // May be null when no provider has been made yet; the stored value then reaches the
        // provider when Provider() or SetProvider installs it.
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
    // Only the post that raised the flag starts a drain; later ones rely on the loop already
    // scheduled.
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
