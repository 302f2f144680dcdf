#pragma once
// The component of every rewarded-video button. A tap plays a rewarded ad when one is
// loaded, and otherwise tells the player that the video is still loading. The screen binds
// its reward to OnRewardVideoCloseAndFinish (raised only for this button's own source, and
// only when the ad was watched to the end) and its look to the loaded / not-loaded events.
//
// It binds its click when added to its button; the owning screen initialises it once the
// layout's listeners are bound (its first frame does it otherwise), and that raises the
// current loaded state.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Ads/AdSources.h"

namespace Engine {
class Image;
}

namespace Brindle::UI::Ads {

class RewardVideoButton : public GameFramework::GameFrameworkBehaviour {
public:
    using RewardRequestSource = Brindle::Ads::RewardRequestSource;

    RewardRequestSource RequestSource() const { return requestSource; }
    void SetRequestSource(RewardRequestSource source) { requestSource = source; }

    Engine::Event<>& OnClickVideoLoaded() { return onClickVideoLoaded; }
    Engine::Event<>& OnClickVideoNotLoaded() { return onClickVideoNotLoaded; }
    Engine::Event<>& OnRewardVideoClose() { return onRewardVideoClose; }
    Engine::Event<>& OnRewardVideoCloseAndFinish() { return onRewardVideoCloseAndFinish; }
    Engine::Event<>& OnRewardVideoLoaded() { return onRewardVideoLoaded; }
    Engine::Event<>& OnRewardVideoNotLoaded() { return onRewardVideoNotLoaded; }

    void OnClick();

    // Whether rewarded videos exist in this run at all (false with ads off): a screen then
    // leaves its video buttons out instead of offering one that never plays.
    static bool IsOffered();
    // What a tap that finds no video hears: that it is still loading, or that videos are off.
    static void ShowNotLoadedToast();

    // The picture looks usable only while a video is loaded.
    void DimWhileNotLoaded(Engine::Image* picture);
    // A popup takes no taps while its video plays (its DisableInteractable / EnableInteractable).
    template <typename Popup>
    void HoldWhilePlaying(Popup* popup) {
        onClickVideoLoaded.Add(popup, &Popup::DisableInteractable);
        onRewardVideoClose.Add(popup, &Popup::EnableInteractable);
    }

protected:
    void Awake() override;
    void Start() override { Initialize(); }
    void OnInitialize() override;

private:
    Engine::Routine RaiseNextFrame(Engine::Event<>* event);
    void RaiseLoadedState();

    RewardRequestSource requestSource = RewardRequestSource::GameIcon;
    Engine::Event<> onClickVideoLoaded;
    Engine::Event<> onClickVideoNotLoaded;
    Engine::Event<> onRewardVideoClose;
    Engine::Event<> onRewardVideoCloseAndFinish;
    Engine::Event<> onRewardVideoLoaded;
    Engine::Event<> onRewardVideoNotLoaded;
};

}  // namespace Brindle::UI::Ads
