/*
 * Runs the clockwork behind the simulated ads: a list of timers on the real-time clock, worked off
 * by a hook in the Update phase. A load is such a timer; when it ends, the settings, the available
 * creatives and a random draw decide whether an ad is delivered. The callbacks of a full-screen
 * presenter go through the same list, so they reach the client from RunDue and not from inside the
 * presenter.
 */
#include "engine/platform/HouseAdCore.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace Engine::detail {

namespace {

// The size check comes first because std::equal reads as many characters of `b` as `a` has; the
// casts keep std::tolower defined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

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

// Numbers out of range are pulled to the nearest limit: a fill of 1.7 counts as 1, a latency of -2
// as 0 and one of 5000 as 3600. adsFailLoads is a comma-separated list in which "all" or this
// kind's name, in any letter case, makes the load fail.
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

}  // namespace

float RewardSeconds() {
    return static_cast<float>(std::clamp(Settings::GetNumber("adsRewardedVideoSeconds", kDefaultRewardSeconds),
                                        0.0, kLongestSettingSeconds));
}

HouseCore::HouseCore(bool rewardedOnly_) : random(0x5EED'ADu), rewardedOnly(rewardedOnly_) {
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

// Both registered functions capture `this`, so neither may outlast the core.
HouseCore::~HouseCore() {
    Application::RemoveFrameHook(hook);
    Application::RemoveIdleCheck(idleCheck);
}

void HouseCore::After(double seconds, std::function<void()> action) {
    timers.push_back({Time::realtimeSinceStartup() + seconds, ++sequence, std::move(action)});
}

// The settings are read when the load starts, the creatives only once its latency has passed.
// `done` gets true with a creative, or false with a default one and the reason.
void HouseCore::Load(AdKind kind, LoadDone done) {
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
            // The counter only grows and is reduced here, so the number of creatives may change
            // between loads: with 3 of them a counter of 5 picks index 2, and the next load picks
            // index 0.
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

void HouseCore::RunDue() {
    const double now = Time::realtimeSinceStartup();
    // Due timers are taken out before the first one runs, since an action may call After and
    // change the list. A timer added that way waits for the next RunDue, even with a delay of 0.
    std::vector<Timer> due;
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->at <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
    // std::sort does not keep equal elements in order, so the sequence number settles ties: two
    // After(0) calls at the same clock reading run in call order.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    for (auto& t : due) {
        if (t.action) t.action();
    }
}

bool PresentFullScreen(const std::shared_ptr<HouseCore>& core, IAdPresenter::Request request,
                       std::function<void()> rewardEarned, std::function<void()> closed) {
    auto* presenter = Ads::Presenter();
    if (!presenter) {
        Log::Warning(std::string("Ads: nothing can show the ") + ToString(request.kind) + " (no presenter)");
        return false;
    }
    // Shared by both callbacks, so each is passed on at most once and no reward counts after
    // closing: reward, reward, close, reward gives one reward and one close.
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

}  // namespace Engine::detail
