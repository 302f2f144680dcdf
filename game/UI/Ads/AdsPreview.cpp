/*
 * Waits on a single object in the scene until one chosen kind of ad can be put on screen, then
 * shows it and stops. Each frame it first requires a home view that is fully shown, then asks
 * TryShow, where false simply means another attempt next frame. Most kinds go through the ad
 * controller's own calls, while a native ad gets a popup frame built for it here.
 */
#include "game/UI/Ads/AdsPreview.h"

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/VisibleElementState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Ads/AdsController.h"
#include "game/SystemManager.h"
#include "game/Tools/PopupFrame.h"
#include "game/UI/Ads/AdTemplates.h"
#include "game/UI/Ads/AdsPresenter.h"
#include "game/UI/Ads/NativeAdArea.h"
#include "game/UI/GameLayerController.h"
#include "game/UI/Home/HomeViewController.h"

namespace Brindle::UI::Ads {

std::optional<Engine::AdKind> AdsPreview::Parse(const std::string& name) {
    using Engine::AdKind;
    // Names match exactly and in lower case, so "Banner" gives no kind. Names() in the header
    // repeats the same six words and has to change along with this list.
    if (name == "interstitial") return AdKind::Interstitial;
    if (name == "rewarded") return AdKind::RewardedVideo;
    if (name == "rewarded-interstitial") return AdKind::RewardedInterstitial;
    if (name == "native") return AdKind::Native;
    if (name == "banner") return AdKind::Banner;
    if (name == "app-open") return AdKind::AppOpen;
    return std::nullopt;
}

void AdsPreview::Start(Engine::AdKind kind) {
    auto* preview = Engine::GameObject::Create("AdsPreview")->AddComponent<AdsPreview>();
    // The kind is set once the component exists, so code that runs inside AddComponent still sees
    // the default, Interstitial.
    preview->kind = kind;
}

void AdsPreview::Update() {
    if (done) return;
    auto* home = Engine::Scene::Root()->GetComponentInChildren<View::HomeViewController>();
    auto* visible = home ? home->VisibleElement() : nullptr;
    if (!visible || visible->VisibleState() != GameFramework::UI::VisibleElementState::Shown) return;
    if (!TryShow()) return;
    done = true;
    Engine::Log::Info(std::string("Ads preview: ") + Engine::ToString(kind) + " shown");
}

bool AdsPreview::TryShow() {
    auto* ads = SystemManager::Ads();
    // The controller can be missing or its SDK still starting during the first frames, and both
    // just postpone the attempt.
    if (!ads || !ads->IsSdkInitialized()) return false;
    // After the full-screen ad that may be up (the app-open ad of a later launch).
    if (auto* presenter = AdsPresenter::Live(); presenter && presenter->Current()) return false;
    using Engine::AdKind;
    switch (kind) {
        case AdKind::Interstitial:
            return ads->ShowInterstitial(Brindle::Ads::InterRequestSource::Win);
        case AdKind::RewardedVideo:
            if (!ads->IsInternalRewardVideoLoaded()) return false;
            ads->ShowRewardVideo(Brindle::Ads::RewardRequestSource::FreeDiamonds);
            return true;
        case AdKind::RewardedInterstitial:
            // Played in place of a video only when no video is loaded (adsRewardedVideoFill 0).
            if (!ads->IsInternalRewardInterstitialLoaded() || ads->IsInternalRewardVideoLoaded()) return false;
            ads->ShowRewardVideo(Brindle::Ads::RewardRequestSource::FreeDiamonds);
            return true;
        case AdKind::AppOpen:
            if (!ads->IsOpenAdLoaded()) return false;
            ads->ShowOpenAd();
            return true;
        case AdKind::Banner:
            ads->CheckBannerEnableToShow();
            return true;
        case AdKind::Native: {
            if (!ads->IsNativeLoaded()) return false;
            auto* layer = GameLayerController::PopupLayer();
            if (!layer) return false;
            // The card a result screen would be, with the ad below its title.
            auto frame = Tools::PopupFrame::Build(
                "NativeAdPreview", layer,
                {.cardSize = {1000, 1060}, .titleKey = "Level Complete!", .closeButton = false});
            // The source is named before Initialize, and HasAd is asked only after it, because the
            // template returns the area uninitialised.
            ads->SetNativeSource(Brindle::Ads::NativeRequestSource::Win);
            auto* area = AdTemplates::BuildNativeAdArea(frame.body, {0, 10});
            area->Initialize();
            return area->HasAd();
        }
    }
    return false;
}

}  // namespace Brindle::UI::Ads
