#pragma once
// The house ads' layouts, built from the game's kit: the full-screen cards (interstitial,
// rewarded video, rewarded interstitial, app-open ad), the bottom banner and the native ad
// card that a result screen carries. The part names are what tests and the bot look for.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/Ads.h"
#include "engine/render/Text.h"

namespace Brindle::UI::Ads {

class HouseAdCard;
class NativeAdArea;

class AdTemplates {
public:
    // The layer over every view that the presenter draws in.
    static constexpr const char* kLayerName = "AdsLayer";
    static constexpr const char* kBannerName = "Banner";
    // Below a full-screen card's root.
    static constexpr const char* kClosePath = "Close";
    static constexpr const char* kActionPath = "Card/Action";
    static constexpr const char* kContinuePath = "Continue";
    static constexpr const char* kRewardCaptionPath = "Reward/Caption";
    static constexpr float kBannerHeight = 150;

    // "InterstitialAd", "RewardedVideoAd", "RewardedInterstitialAd", "AppOpenAd".
    static std::string RootName(Engine::AdKind kind);

    // A full-screen card for the request, started; its root is the card's object.
    static HouseAdCard* BuildFullScreen(Engine::GameObject* parent, const Engine::IAdPresenter::Request& request,
                                        Engine::IAdPresenter::Callbacks callbacks);
    // The bottom banner, showing `creative`.
    static Engine::GameObject* BuildBanner(Engine::GameObject* parent, const Engine::AdCreative& creative);
    // A native ad card of 920 × 650 under `parent`, with its NativeAdArea (not initialised).
    static NativeAdArea* BuildNativeAdArea(Engine::GameObject* parent, Engine::Vec2 position = {});
    // The same ad as one strip of 920 × 170 (icon, headline and details, call to action), for
    // the bottom of the result screens, where the banner otherwise sits.
    static constexpr float kNativeStripWidth = 920;
    static constexpr float kNativeStripHeight = 170;
    static NativeAdArea* BuildNativeAdStrip(Engine::GameObject* parent, Engine::Vec2 position = {});

    // An ad's text: a localization key when the tables have it (house ads), else the text
    // as the SDK gave it.
    static void SetAdText(Engine::Text* text, const std::string& value);
};

}  // namespace Brindle::UI::Ads
