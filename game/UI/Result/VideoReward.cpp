#include "game/UI/Result/VideoReward.h"

#include <utility>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "game/Tools/Palette.h"
#include "game/UI/Toast/Toast.h"

namespace Brindle::UI::Result {

namespace {

AdStandIn& StandIn() {
    static AdStandIn standIn;
    return standIn;
}

// Dims the button's picture while no video can be shown.
class RewardVideoLook : public GameFramework::GameFrameworkBehaviour {
protected:
    void Update() override {
        auto* image = gameObject()->GetComponent<Engine::Image>();
        if (!image) return;
        const Engine::Color color = IsRewardVideoReady() ? Tools::Palette::White : Tools::Palette::DimmedPicture;
        if (image->color() != color) image->SetColor(color);
    }
};

}  // namespace

bool IsRewardVideoReady() {
    const auto& standIn = StandIn();
    return standIn.ready && standIn.ready();
}

void RequestRewardVideo(Engine::GameObject* /*button*/, Ads::RewardRequestSource source,
                        std::function<void(bool finished)> done) {
    if (!IsRewardVideoReady() || !StandIn().show) {
        if (auto* toast = Toast::Toast::Instance()) toast->Show("The video is loading, Please try again later.");
        if (done) done(false);
        return;
    }
    StandIn().show(source, std::move(done));
}

void RequestInterstitial(Ads::InterRequestSource source) {
    if (StandIn().interstitial) StandIn().interstitial(source);
}

bool IsNativeEnable() { return false; }

Engine::GameObject* CreateNativeAdArea(Engine::GameObject* /*slot*/, Ads::NativeRequestSource /*source*/) { return nullptr; }

void AttachRewardVideoLook(Engine::GameObject* button) {
    if (button && !button->GetComponent<RewardVideoLook>()) button->AddComponent<RewardVideoLook>();
}

void SetAdStandIn(AdStandIn standIn) { StandIn() = std::move(standIn); }

}  // namespace Brindle::UI::Result
