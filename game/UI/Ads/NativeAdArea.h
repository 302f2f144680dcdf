#pragma once
// Lays out one native ad inside a result screen: it takes the ad from the ad controller,
// loads it into the native-ad view, makes its rectangles answer taps as the ad's, and fills
// headline, advertiser, sponsored label, body and call to action. A long advertiser name is
// cut, empty lines are hidden, and without an icon the details move up into its place. When
// the area goes, the ad is given back and the next one loads.
#include <memory>
#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Ads.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace Brindle::UI::Ads {

class NativeAdArea : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr std::size_t kMaxAdvertiserLength = 20;
    static constexpr float kNoIconShift = 40;

    // Layout references.
    void SetTextHeadline(Engine::Text* t) { textHeadline = t; }
    void SetTextAdName(Engine::Text* t) { textAdName = t; }
    void SetTextSponsored(Engine::Text* t) { textSponsored = t; }
    void SetTextBody(Engine::Text* t) { textBody = t; }
    void SetTextButton(Engine::Text* t) { textButton = t; }
    void SetRootRect(Engine::GameObject* o) { rootRect = o; }
    void SetHeadLineRect(Engine::GameObject* o) { headLineRect = o; }
    void SetMediaRect(Engine::GameObject* o) { mediaRect = o; }
    void SetIcon(Engine::Image* i) { icon = i; }
    void SetIconRect(Engine::GameObject* o) { iconRect = o; }
    void SetDetailsArea(Engine::GameObject* o) { detailsArea = o; }
    void SetButtonRect(Engine::GameObject* o) { buttonRect = o; }
    // Where the details move when there is no icon (up, by default; a strip moves them left).
    void SetNoIconShift(Engine::Vec2 shift) { noIconShift = shift; }

    // The first 20 characters (not bytes) and "..." when the name is longer.
    static std::string ShortenAdvertiser(const std::string& name);

    bool HasAd() const { return static_cast<bool>(nativeAd); }
    Engine::Text* TextHeadline() const { return textHeadline.get(); }
    Engine::Text* TextAdName() const { return textAdName.get(); }
    Engine::Text* TextSponsored() const { return textSponsored.get(); }
    Engine::Text* TextBody() const { return textBody.get(); }
    Engine::Text* TextButton() const { return textButton.get(); }
    Engine::GameObject* IconRect() const { return iconRect.get(); }
    Engine::GameObject* DetailsArea() const { return detailsArea.get(); }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void Release();

    Engine::Ref<Engine::Text> textHeadline;
    Engine::Ref<Engine::Text> textAdName;
    Engine::Ref<Engine::Text> textSponsored;
    Engine::Ref<Engine::Text> textBody;
    Engine::Ref<Engine::Text> textButton;
    Engine::Ref<Engine::GameObject> rootRect;
    Engine::Ref<Engine::GameObject> headLineRect;
    Engine::Ref<Engine::GameObject> mediaRect;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::GameObject> iconRect;
    Engine::Ref<Engine::GameObject> detailsArea;
    Engine::Ref<Engine::GameObject> buttonRect;
    std::unique_ptr<Engine::NativeAdView> nativeAdView;
    Engine::NativeAdHandle nativeAd;
    Engine::Vec2 noIconShift{0, kNoIconShift};
    bool isReset = false;
};

}  // namespace Brindle::UI::Ads
