#pragma once
// Where the result screens meet the ads: rewarded videos for their video buttons, the
// interstitial asked for after a result screen opens, and whether a native ad goes into
// their slot, all through the ad controller. Without a video ready a tap says so; the
// screens' free paths need no ad. A stand-in can take the ad system's place (tests, tools).
#include <functional>

#include "game/Ads/AdSources.h"

namespace Engine {
class GameObject;
}

namespace Brindle::UI::Result {

// Whether a rewarded video could be shown now.
bool IsRewardVideoReady();

// Shows a rewarded video for the button's reward. `done` runs once, on the main thread:
// finished is true only when the video was watched to its end; a video that is not ready,
// fails or is closed early gives false (and without one ready the player is told so).
void RequestRewardVideo(Engine::GameObject* button, Brindle::Ads::RewardRequestSource source,
                        std::function<void(bool finished)> done);

// After a result screen opened: the ad policy may show an interstitial.
void RequestInterstitial(Brindle::Ads::InterRequestSource source);

// A full-screen ad (a video, an interstitial, an app-open ad) covers the game now.
bool IsFullScreenAdUp();

// At a result screen's opening: the ad policy picks a native ad or nothing for its slot.
void CheckNativeAndPushAd();
// When the ad policy picked the cross-promotion panel instead of a native ad: shows it (true)
// or takes it away again (false, as the screen leaves).
void ShowPushAd(bool show);
// Whether a native ad goes into a result screen's slot.
bool IsNativeEnable();
// Fills the slot with a native ad area; null when there is none to show.
Engine::GameObject* CreateNativeAdArea(Engine::GameObject* slot, Brindle::Ads::NativeRequestSource source);

// Makes the video button look usable only while a video is ready (checked every frame).
void AttachRewardVideoLook(Engine::GameObject* button);

struct AdStandIn {
    std::function<bool()> ready;
    std::function<void(Brindle::Ads::RewardRequestSource, std::function<void(bool finished)>)> show;
    std::function<void(Brindle::Ads::InterRequestSource)> interstitial;
    // Whether the stand-in's full-screen ad is up (none when empty).
    std::function<bool()> fullScreen;
};
// Puts a stand-in in place of the ad system; an empty one restores the default.
void SetAdStandIn(AdStandIn standIn);

}  // namespace Brindle::UI::Result
