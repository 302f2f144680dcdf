#include "game/UI/Result/VideoReward.h"

#include <memory>
#include <utility>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "game/Ads/AdsController.h"
#include "game/SystemManager.h"
#include "game/Tools/Palette.h"
#include "game/UI/Ads/AdTemplates.h"
#include "game/UI/Ads/AdsPresenter.h"
#include "game/UI/Ads/NativeAdArea.h"
#include "game/UI/Ads/RewardVideoButton.h"
#include "game/UI/Toast/Toast.h"

namespace Brindle::UI::Result {

namespace {

AdStandIn& StandIn() {
    static AdStandIn standIn;
    return standIn;
}

bool HasStandIn() {
    const auto& s = StandIn();
    return s.ready || s.show || s.interstitial || s.fullScreen;
}

// Dims the button's picture while no video can be shown.
class RewardVideoLook : public GameFramework::GameFrameworkBehaviour {
protected:
    void Update() override {
        auto* image = gameObject()->GetComponent<Engine::Image>();
        if (!image) return;
        const Engine::Color color = IsRewardVideoReady() ? Tools::Palette::White : Tools::Palette::DimmedPicture;
        // Runs every frame, so the colour is set only when readiness has changed it.
        if (image->color() != color) image->SetColor(color);
    }
};

}  // namespace

bool IsRewardVideoReady() {
    const auto& standIn = StandIn();
    if (standIn.ready) return standIn.ready();
    auto* ads = SystemManager::Ads();
    return ads && ads->IsRewardVideoLoaded();
}

// With no video ready, `done` runs before this function returns, so a caller must set any waiting
// state before the call, not after it.
void RequestRewardVideo(Engine::GameObject* button, Brindle::Ads::RewardRequestSource source,
                        std::function<void(bool finished)> done) {
    if (!IsRewardVideoReady()) {
        UI::Ads::RewardVideoButton::ShowNotLoadedToast();
        if (done) done(false);
        return;
    }
    if (StandIn().show) {
        StandIn().show(source, std::move(done));
        return;
    }
    auto* ads = SystemManager::Ads();
    // The answer for this source, once; a screen gone by then hears nothing.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared through a pointer because copies of the listener must agree on it.
    // Without it, a later video for the same source would run `done` again; answers for other
    // sources are ignored.
    auto listener = [answered, source, done = std::move(done)](Brindle::Ads::RewardRequestSource closed, bool finished) {
        if (*answered || closed != source) return;
        *answered = true;
        if (done) done(finished);
    };
    if (button) {
        ads->OnRewardComplete().Add(std::move(listener), button);
    } else {
        ads->OnRewardComplete().Add(std::move(listener));
    }
    // Shown only after the listener is in place, so an answer that comes during this call is not
    // missed.
    ads->ShowRewardVideo(source);
}

void RequestInterstitial(Brindle::Ads::InterRequestSource source) {
    if (StandIn().interstitial) {
        StandIn().interstitial(source);
    } else if (auto* ads = SystemManager::Ads()) {
        ads->CheckInterstitialEnableToShow(source);
    }
}

bool IsFullScreenAdUp() {
    if (HasStandIn()) return StandIn().fullScreen && StandIn().fullScreen();
    // The controller knows videos and interstitials from their show and dismiss events; the
    // app-open ad has no dismiss event, but the presenter still holds its card.
    auto* ads = SystemManager::Ads();
    if (ads && ads->IsShowAd()) return true;
    auto* presenter = UI::Ads::AdsPresenter::Live();
    return presenter && presenter->Current();
}

void CheckNativeAndPushAd() {
    // A stand-in has no native ads: its screens keep the slot empty.
    if (HasStandIn()) return;
    if (auto* ads = SystemManager::Ads()) ads->CheckNativeAndPushAd();
}

void ShowPushAd(bool show) {
    if (HasStandIn()) return;
    auto* ads = SystemManager::Ads();
    if (!ads) return;
    // Showing asks whether the panel is allowed, hiding asks whether it is up, so hiding one that
    // was not shown does nothing.
    if (show ? ads->IsPushAdEnable() : ads->IsPushAdShow()) ads->SetPushAd(show);
}

bool IsNativeEnable() {
    if (HasStandIn()) return false;
    auto* ads = SystemManager::Ads();
    return ads && ads->IsNativeEnable();
}

Engine::GameObject* CreateNativeAdArea(Engine::GameObject* slot, Brindle::Ads::NativeRequestSource source) {
    auto* ads = SystemManager::Ads();
    if (!slot || !ads) return nullptr;
    // The source is set before the area is built and initialized, so it is in place when the area
    // looks for an ad.
    ads->SetNativeSource(source);
    auto* area = UI::Ads::AdTemplates::BuildNativeAdStrip(slot);
    if (!area) return nullptr;
    area->Initialize();
    // An area without an ad is removed at once, leaving the slot empty. Otherwise the caller keeps
    // the returned object and destroys it when the screen is done with it.
    if (!area->HasAd()) {
        Engine::GameObject::Destroy(area->gameObject());
        return nullptr;
    }
    return area->gameObject();
}

// Accepts null, and a second call on the same button adds nothing.
void AttachRewardVideoLook(Engine::GameObject* button) {
    if (button && !button->GetComponent<RewardVideoLook>()) button->AddComponent<RewardVideoLook>();
}

// Replaces all callbacks together, so any left empty in the new value are cleared, not kept from
// the previous one.
void SetAdStandIn(AdStandIn standIn) { StandIn() = std::move(standIn); }

}  // namespace Brindle::UI::Result
