/*
 * Turns a tap into a request for a rewarded ad, and turns the ads controller's broadcasts back
 * into events that a screen can bind to. Awake wires the click; OnInitialize raises the current
 * loaded state and then subscribes to the controller, whose later signals go through
 * RaiseNextFrame. OnClick asks for the loaded state afresh instead of remembering the last signal.
 */
#include "game/UI/Ads/RewardVideoButton.h"

#include "engine/input/Button.h"
#include "engine/render/Image.h"
#include "game/Ads/AdsController.h"
#include "game/SystemManager.h"
#include "game/Tools/Palette.h"
#include "game/UI/Toast/Toast.h"

namespace Brindle::UI::Ads {

void RewardVideoButton::Awake() {
    if (auto* button = GetComponent<Engine::Button>()) {
        button->onClick.Add(this, &RewardVideoButton::OnClick);
        // A video is watched by choice, never by the key that presses a screen's main button.
        button->SetMainButton(false);
    }
}

void RewardVideoButton::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    // Raised once here, so a listener added later, through DimWhileNotLoaded for instance, hears
    // nothing until the controller's next signal.
    RaiseLoadedState();
    auto* ads = SystemManager::Ads();
    if (!ads) return;
    ads->OnRewardComplete().Add(
        [this](RewardRequestSource source, bool finished) {
            // Completion is broadcast, so a button drops a result that belongs to another source.
            if (source != requestSource) return;
            StartRoutine(RaiseNextFrame(finished ? &onRewardVideoCloseAndFinish : &onRewardVideoClose));
        },
        this);
    ads->OnRewardShow().Add([this] { StartRoutine(RaiseNextFrame(&onRewardVideoNotLoaded)); }, this);
    ads->OnRewardSuccess().Add([this] { StartRoutine(RaiseNextFrame(&onRewardVideoLoaded)); }, this);
}

void RewardVideoButton::RaiseLoadedState() {
    auto* ads = SystemManager::Ads();
    if (ads && ads->IsRewardVideoLoaded()) {
        onRewardVideoLoaded.Invoke();
    } else {
        onRewardVideoNotLoaded.Invoke();
    }
}

void RewardVideoButton::OnClick() {
    auto* ads = SystemManager::Ads();
    if (ads && ads->IsRewardVideoLoaded()) {
        // Raised before the ad is requested, so a popup held by HoldWhilePlaying has stopped
        // taking taps by then.
        onClickVideoLoaded.Invoke();
        ads->ShowRewardVideo(requestSource);
        return;
    }
    onClickVideoNotLoaded.Invoke();
    ShowNotLoadedToast();
}

bool RewardVideoButton::IsOffered() {
    auto* ads = SystemManager::Ads();
    // With no ads controller the answer is yes: the button stays, and a tap on it says that the
    // video is loading.
    return !ads || ads->IsRewardVideoOffered();
}

void RewardVideoButton::ShowNotLoadedToast() {
    auto* toast = UI::Toast::Toast::Instance();
    if (!toast) return;
    toast->Show(IsOffered() ? "The video is loading, Please try again later." : "Videos are turned off.");
}

// The event goes with the button: a button destroyed in the meantime raises nothing.
Engine::Routine RewardVideoButton::RaiseNextFrame(Engine::Event<>* event) {
    co_await Engine::NextFrame();
    event->Invoke();
}

void RewardVideoButton::DimWhileNotLoaded(Engine::Image* picture) {
    onRewardVideoLoaded.Add(picture, &Engine::Image::SetColor, Tools::Palette::White);
    onRewardVideoNotLoaded.Add(picture, &Engine::Image::SetColor, Tools::Palette::DimmedPicture);
}

}  // namespace Brindle::UI::Ads
