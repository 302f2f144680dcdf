/*
 * Runs the loading screen and leaves it for the home view. OnInitialize starts the content
 * loading, the configuration download, the connectivity check and the opening animation side by
 * side. Four flags gather the results: content loaded, logo moved, configuration answered, and the
 * app-open ad settled or timed out. WaitComplete holds until all four are set, in whatever order
 * they come, then fills the bar, changes the view and starts the music. StartAnimation starts both
 * waiting routines, so neither runs before the start delay is over.
 */
#include "game/UI/Loading/LoadingViewController.h"

#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Ads/AdsController.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Audio/AudioController.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/Tools/ContentLoading.h"
#include "game/Tools/WebConnectionChecker.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::View {

void LoadingViewController::OnInitialize() {
    ViewElementController::OnInitialize();
    parts.progressBarElementController->Initialize();
    // Subscribed before StartDownload below, so an answer that comes at once is not missed.
    parts.configDownloader->OnConfigDownloaded().Add([this](const std::string& text) { UpdateConfigLoadedHandler(text); }, this);

    // Loading can outlast this view, so the callback goes through a reference and does nothing
    // once the view is gone.
    Engine::Ref<LoadingViewController> self(this);
    Tools::ContentLoading::Start([self] {
        if (auto* view = self.get()) view->isLevelCollectionLoaded = true;
    });
    // The tables are there now.
    parts.loadingText->SetKey("Loading...");
    parts.versionText->SetKey("Version {0}");
    parts.versionText->SetInsertValues({Engine::Platform::VersionName()});

    // Without a game server nothing is fetched and nothing is waited for; one line says so.
    const std::string probe = Tools::WebConnectionChecker::DefaultUrl();
    if (!Strategy::Update::ConfigDownloader::HasGameServer()) {
        Engine::Log::Info(probe.empty() ? "No game server configured: the update configuration is not fetched and the "
                                          "connectivity probe is skipped."
                                        : "No game server configured: the update configuration is not fetched.");
    }
    // Called with or without a server, because isUpdateConfigLoaded is set in the download's
    // handler and WaitComplete doesn't finish without it.
    parts.configDownloader->StartDownload();
    CheckConnection(probe);
    StartRoutine(StartAnimation());

    // The app-open ad ends the wait for it as soon as it loads, or as soon as the loader
    // knows that none will come.
    if (auto* ads = SystemManager::Ads()) {
        ads->OnOpenAdLoaded().Add([this] { OpenAdLoadedHandler(); }, this);
        ads->OnOpenAdFailed().Add([this] { OpenAdLoadedHandler(); }, this);
    }
}

void LoadingViewController::OnDestroy() {
    // Both tweens work on this screen's objects, and the logo's completion writes to this
    // controller, so they end before the base clean-up.
    KillTween(tweenProgress);
    KillTween(logoSequence);
    ViewElementController::OnDestroy();
}

void LoadingViewController::CheckConnection(const std::string& probe) {
    bool available = GameFramework::Platform::PlatformUtility::IsInternetAvailable();
    Engine::Log::Info(std::string("Network connection: ") + (available ? "on" : "off"));
    // Two separate results are reported: the platform's own answer right away, and later whether
    // the probe address could be reached. An empty probe leaves only the first.
    if (auto* analytics = SystemManager::Analytics()) analytics->LogNetworkConnect(available);
    if (probe.empty()) return;
    // The answer may come after this view is gone; it only goes to analytics.
    Tools::WebConnectionChecker::Check(probe, kProbeTimeout, [](bool reachable) {
        Engine::Log::Info(std::string("Network usable: ") + (reachable ? "yes" : "no"));
        if (auto* analytics = SystemManager::Analytics()) analytics->LogNetworkUseable(reachable);
    });
}

void LoadingViewController::UpdateConfigLoadedHandler(const std::string& text) {
    // Set before any early return, so a missing storage, an empty answer or an unreadable text
    // can't hold up the loading screen.
    isUpdateConfigLoaded = true;
    auto* storage = SystemManager::Storage();
    if (!storage) return;
    auto& version = storage->Application().Version();
    if (!text.empty()) {
        // Only a readable document replaces the cache: a server that answers garbage must
        // not cost the player the configuration that worked last time.
        if (Strategy::Update::UpdateConfig::TryParse(text)) {
            version.SetUpdateConfigCache(text);
        } else {
            Engine::Log::Warning("AppUpdate: the downloaded configuration is not readable; the cached one stays.");
        }
    }
    // The configuration is always taken from the cache, which by now holds the new text if it was
    // readable. An empty download therefore falls back to the last good one.
    const std::string& cache = version.UpdateConfigCache();
    if (cache.empty()) return;
    auto config = Strategy::Update::UpdateConfig::TryParse(cache);
    if (!config) {
        Engine::Log::Warning("AppUpdate: the cached configuration is not readable.");
        return;
    }
    if (auto* strategy = SystemManager::Strategy()) strategy->Update().SetConfig(std::move(config));
}

Engine::Routine LoadingViewController::StartAnimation() {
    co_await Engine::WaitForSeconds(kStartDelay);

    auto* logoObject = parts.logo.get();
    auto* target = parts.targetLogo.get();
    if (logoObject && target) {
        auto& from = logoObject->transform();
        auto& to = target->transform();
        float own = from.lossyScale().x;
        // Scales are compared in world space and the ratio applied to the local scale, as the two
        // logos may have different parents. With world scales 0.5 and 0.25 the ratio is 0.5, so a
        // local scale of 1 ends at 0.5. A zero scale keeps ratio 1 to avoid the division.
        float ratio = own != 0.0f ? to.lossyScale().x / own : 1.0f;
        Engine::Vec3 scale = from.localScale();
        auto sequence = Engine::Sequence::Create();
        sequence.Append(Engine::TweenPosition(from, to.position(), kLogoMoveDuration).SetEase(Engine::Ease::InOutSine))
            .Join(Engine::TweenScale(from, Engine::Vec3{scale.x * ratio, scale.y * ratio, scale.z * ratio},
                                     kLogoMoveDuration)
                      .SetEase(Engine::Ease::InOutSine))
            .OnComplete([this] { isMoveLogeComplete = true; })
            .SetLink(LivenessToken());
        logoSequence = sequence;
    } else {
        // With no logo to move, the flag is set here, or WaitComplete would never end.
        isMoveLogeComplete = true;
    }

    // The bar must be found before ToProgress, which does nothing without one.
    progressBar = parts.progressBarElementController->gameObject()->GetComponentInChildren<GameFramework::UI::ProgressBar>(true);
    if (auto* bar = progressBar.get()) bar->SetProgress(0.0f);
    ToProgress(kProgressBeforeReady, kProgressDuration);
    if (auto* visible = parts.progressBarElementController->VisibleElement()) visible->Show(false);

    StartRoutine(WaitOpenAd());
    StartRoutine(WaitComplete());
}

Engine::Routine LoadingViewController::WaitOpenAd() {
    auto* strategy = SystemManager::Strategy();
    if (strategy && strategy->Ads().IsEnableShowOpenAd()) {
        // An ad that loads earlier ends the wait through OpenAdLoadedHandler.
        co_await Engine::WaitUntil([this, until = Engine::Time::time() + kOpenAdWait] {
            auto* ads = SystemManager::Ads();
            // Asking the ads directly also catches an ad that loaded or failed before the handlers
            // were attached.
            const bool settled = ads && (ads->IsOpenAdLoaded() || ads->IsOpenAdFailed());
            return isOpenAdLoaded || settled || Engine::Time::time() >= until - 1e-9;
        });
    } else {
        co_await Engine::NextFrame();
    }
    // Also set after a timeout or with the ad disabled, so the ad can delay the home view only for
    // a limited time.
    isOpenAdLoaded = true;
}

Engine::Routine LoadingViewController::WaitComplete() {
    co_await Engine::WaitUntil([this] {
        return isLevelCollectionLoaded && isMoveLogeComplete && isUpdateConfigLoaded && isOpenAdLoaded;
    });
    // Replaces the slower fill, which may still be short of its goal, and the view changes only
    // after the bar's last tween has ended.
    ToProgress(1.0f, kFinishDuration);
    while (tweenProgress.IsActive()) co_await Engine::NextFrame();
    if (viewElementSystem) viewElementSystem->ChangeView(ViewType::Home, true);
    if (auto* audio = Audio::AudioController::Instance()) audio->PlayMusic();
}

void LoadingViewController::ToProgress(float value, float duration) {
    // Only one tween may drive the bar. The new one starts from the progress shown at that moment,
    // so the bar doesn't jump when the fill is cut short.
    KillTween(tweenProgress);
    Engine::Ref<GameFramework::UI::ProgressBar> bar = progressBar;
    if (!bar) return;
    tweenProgress = Engine::Tween::To([bar] { return bar ? bar->Progress() : 0.0f; },
                                      [bar](float v) {
                                          if (bar) bar->SetProgress(v);
                                      },
                                      value, duration)
                        .SetEase(Engine::Ease::Linear)
                        .SetLink(this);
}

}  // namespace Brindle::UI::View
