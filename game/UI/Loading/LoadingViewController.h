#pragma once
// The first view of every run. It loads the localization tables, starts loading the level
// collections of every offered language, downloads the update configuration, probes
// connectivity, and gives the app-open ad a short chance (up to 4 s, and not at all when the
// loader reports that none will come); meanwhile the logo moves into
// place and a progress bar fills. When collections, logo, download and ad wait are all done
// the bar runs to the end and the view changes to Home and starts the music.
#include <string>

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/ProgressBar.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/Strategy/Update/ConfigDownloader.h"
#include "game/UI/View/ViewElementController.h"

namespace Brindle::UI::View {

class LoadingViewController : public ViewElementController {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kLogoMoveDuration = 0.5f;
    static constexpr float kProgressBeforeReady = 0.9f;
    static constexpr float kProgressDuration = 4.0f;
    static constexpr float kFinishDuration = 0.25f;
    static constexpr float kOpenAdWait = 4.0f;
    static constexpr float kProbeTimeout = 30.0f;

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<Engine::GameObject> logo;
        Engine::Ref<Engine::GameObject> targetLogo;
        Engine::Ref<GameFramework::UI::UIElementController> progressBarElementController;
        Engine::Ref<Strategy::Update::ConfigDownloader> configDownloader;
        // Texts that wait for the tables: the bar's caption and the version line.
        Engine::Ref<GameFramework::Localization::LocalizationText> loadingText;
        Engine::Ref<GameFramework::Localization::LocalizationText> versionText;

        template <typename V>
        void Fields(V& v) {
            v("logo", logo);
            v("targetLogo", targetLogo);
            v("progressBarElementController", progressBarElementController);
            v("configDownloader", configDownloader);
            v("loadingText", loadingText);
            v("versionText", versionText);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    Engine::GameObject* Logo() const { return parts.logo.get(); }
    Engine::GameObject* TargetLogo() const { return parts.targetLogo.get(); }
    GameFramework::UI::UIElementController* ProgressBarElementController() const {
        return parts.progressBarElementController.get();
    }
    GameFramework::UI::ProgressBar* ProgressBar() const { return progressBar.get(); }

    bool IsMoveLogoComplete() const { return isMoveLogeComplete; }
    bool IsLevelCollectionLoaded() const { return isLevelCollectionLoaded; }
    bool IsUpdateConfigLoaded() const { return isUpdateConfigLoaded; }
    bool IsOpenAdLoaded() const { return isOpenAdLoaded; }

    // The app-open ad has loaded, or the loader found none: the ad wait ends at once.
    void OpenAdLoadedHandler() { isOpenAdLoaded = true; }
    // The downloader's answer (empty on failure): stores a valid document as the cached
    // configuration and hands the configuration in force to the update manager.
    void UpdateConfigLoadedHandler(const std::string& text);

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    Engine::Routine StartAnimation();
    Engine::Routine WaitOpenAd();
    Engine::Routine WaitComplete();
    // Stops a running bar animation where it is and animates to `value` (linear).
    void ToProgress(float value, float duration);
    // Reports the network state to analytics and probes `probe` unless it is empty.
    void CheckConnection(const std::string& probe);

    Parts parts;
    Engine::Ref<GameFramework::UI::ProgressBar> progressBar;
    bool isMoveLogeComplete = false;
    bool isLevelCollectionLoaded = false;
    bool isUpdateConfigLoaded = false;
    bool isOpenAdLoaded = false;
    Engine::Tween tweenProgress;
    Engine::Tween logoSequence;
};

}  // namespace Brindle::UI::View
