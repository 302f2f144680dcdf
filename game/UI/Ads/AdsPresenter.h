#pragma once
// Draws the house ads for the engine's house ad provider: full-screen cards and the bottom
// banner in a layer over every view (and over the floating gem counter), and taps on a
// native ad's rectangles. It registers itself, with the house creatives, when it is added
// to the scene and leaves when it goes.
#include <cstdint>
#include <string>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Ads.h"
#include "game/UI/Ads/HouseAdCard.h"

namespace Brindle::UI::Ads {

class AdsPresenter : public GameFramework::SingletonBehaviour<AdsPresenter>, public Engine::IAdPresenter {
public:
    // The presenter of the scene while it exists (the singleton instance outlives its scene).
    static AdsPresenter* Live() { return live.get(); }

    bool Present(const Request& request, Callbacks callbacks) override;
    void SetBanner(const Engine::AdCreative* creative) override;
    void AttachClicks(const std::vector<Engine::GameObject*>& targets, std::function<void()> onClick) override;

    // The full-screen ad on screen, or null.
    HouseAdCard* Current() const;
    // A full-screen ad is up (or took this frame's Back key): the Back key is the ad's, and
    // closes it once it may be closed.
    static bool OwnsBackKey();
    Engine::GameObject* Banner() const { return banner.get(); }
    bool IsBannerShown() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshInventory();

    static inline Engine::Ref<AdsPresenter> live;
    Engine::Ref<HouseAdCard> current;
    Engine::Ref<Engine::GameObject> banner;
    std::string bannerCreative;
    std::int64_t backKeyFrame = -1;
    // Whether the inventory holds the practice ads (-1: not set yet).
    int inventoryPractice = -1;
};

}  // namespace Brindle::UI::Ads
