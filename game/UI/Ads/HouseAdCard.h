#pragma once
// A full-screen house ad on screen (interstitial, rewarded video, rewarded interstitial,
// app-open ad). It takes every touch while it is up. An interstitial's close button comes
// after its delay, with the seconds counted down in its place; a rewarded ad fills its bar
// for the video's length and earns the reward at the end, and closing it earlier gives the
// reward up. It reports the reward and its closing once each, and destroys itself.
#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/ProgressBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Ads.h"
#include "engine/render/Text.h"

namespace Brindle::UI::Ads {

class HouseAdCard : public GameFramework::GameFrameworkBehaviour {
public:
    void Begin(const Engine::IAdPresenter::Request& request, Engine::IAdPresenter::Callbacks callbacks);

    // Layout references.
    void SetCloseButton(Engine::GameObject* o) { closeButton = o; }
    // What stands where the close button comes, and its number of seconds.
    void SetCloseCountdown(Engine::GameObject* o, Engine::Text* number) {
        closeCountdown = o;
        closeCountdownNumber = number;
    }
    void SetRewardCaption(GameFramework::Localization::LocalizationText* t) { rewardCaption = t; }
    void SetProgressBar(GameFramework::UI::ProgressBar* bar) { progressBar = bar; }

    Engine::AdKind Kind() const { return request.kind; }
    const Engine::AdCreative& Creative() const { return request.creative; }
    bool IsRewarded() const;
    bool IsRewardEarned() const { return rewardEarned; }
    bool IsCloseShown() const;
    bool IsClosed() const { return closed; }
    Engine::GameObject* CloseButton() const { return closeButton.get(); }

    // The player closes the ad (the close button, or a "continue" button).
    void Close();
    // The ad's call to action (interstitial and app-open ads): the ad closes and the place
    // it speaks of opens. A rewarded ad has none, so that no tap gives its reward up.
    void OnClickAction();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Finish();

    Engine::IAdPresenter::Request request;
    Engine::IAdPresenter::Callbacks callbacks;
    Engine::Ref<Engine::GameObject> closeButton;
    Engine::Ref<Engine::GameObject> closeCountdown;
    Engine::Ref<Engine::Text> closeCountdownNumber;
    Engine::Ref<GameFramework::Localization::LocalizationText> rewardCaption;
    Engine::Ref<GameFramework::UI::ProgressBar> progressBar;
    double elapsed = 0;
    int shownSeconds = -1;
    bool rewardEarned = false;
    bool closed = false;
};

}  // namespace Brindle::UI::Ads
