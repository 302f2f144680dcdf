/*
 * Runs one full-screen ad from Begin to its end: a clock drives the close button, the countdown
 * and, for rewarded kinds, the progress and the reward. The close button, a tap on the ad and the
 * destruction of the object all end in Finish, which reports the closing once. The card's own
 * closed flag stops the clock and makes later calls harmless.
 */
#include "game/UI/Ads/HouseAdCard.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Brindle::UI::Ads {

void HouseAdCard::Begin(const Engine::IAdPresenter::Request& r, Engine::IAdPresenter::Callbacks c) {
    request = r;
    callbacks = std::move(c);
    elapsed = 0;
    // The callbacks are stored before this first Refresh because a reward length of zero or less
    // is earned right here.
    Refresh();
}

bool HouseAdCard::IsRewarded() const {
    return request.kind == Engine::AdKind::RewardedVideo || request.kind == Engine::AdKind::RewardedInterstitial;
}

bool HouseAdCard::IsCloseShown() const {
    auto* close = closeButton.get();
    return close && close->activeSelf();
}

void HouseAdCard::Update() {
    if (closed) return;
    // Ads run on the real clock: a paused game does not stop them.
    elapsed += Engine::Time::unscaledDeltaTime();
    Refresh();
}

void HouseAdCard::Refresh() {
    const bool rewarded = IsRewarded();
    // Rewarded cards can be closed from the start, at the price of the reward. The others wait for
    // closeDelay, with a tiny margin for rounding.
    const bool closable = rewarded || elapsed >= request.closeDelay - 1e-6;
    if (auto* close = closeButton.get(); close && close->activeSelf() != closable) close->SetActive(closable);
    if (auto* countdown = closeCountdown.get(); countdown && countdown->activeSelf() == closable) {
        countdown->SetActive(!closable);
    }
    if (auto* number = closeCountdownNumber.get(); number && !closable) {
        // Rounded up, so a delay of 5 with 3.2 seconds gone shows 2. The text is rewritten only
        // when the whole number changes.
        const int left = static_cast<int>(std::ceil(request.closeDelay - elapsed - 1e-6));
        if (left != shownSeconds) {
            shownSeconds = left;
            number->SetText(std::to_string(std::max(left, 1)));
        }
    }
    if (!rewarded) return;

    const float length = std::max(request.rewardSeconds, 0.0f);
    const float progress = length > 0 ? static_cast<float>(std::min(elapsed / length, 1.0)) : 1.0f;
    if (auto* bar = progressBar.get()) bar->SetProgress(progress);
    if (!rewardEarned && progress >= 1.0f) {
        // Set before the callback runs, so that the reward is reported once even if the callback
        // leads back here.
        rewardEarned = true;
        if (callbacks.rewardEarned) callbacks.rewardEarned();
    }
    if (auto* caption = rewardCaption.get()) {
        if (rewardEarned) {
            caption->SetKey("Reward earned!");
        } else {
            const int left = static_cast<int>(std::ceil(length - elapsed - 1e-6));
            if (left != shownSeconds || caption->Key() != "Reward in {seconds} s") {
                shownSeconds = left;
                caption->SetKey("Reward in {seconds} s");
                caption->SetInsertValues({std::to_string(std::max(left, 1))});
            }
        }
    }
}

void HouseAdCard::Close() {
    if (closed) return;
    if (!IsCloseShown()) return;
    Finish();
    Engine::GameObject::Destroy(gameObject());
}

void HouseAdCard::OnClickAction() {
    if (closed) return;
    Engine::Log::Info("Ads: house ad tapped: " + request.creative.id);
    // The ad makes way for the place it leads to.
    const Engine::AdCreative creative = request.creative;
    // A tap works even while the close button is hidden. The provider hears of the closing before
    // the action opens, and a rewarded card tapped early gives no reward.
    Finish();
    Engine::GameObject::Destroy(gameObject());
    Engine::Ads::OpenAction(creative);
}

void HouseAdCard::Finish() {
    if (closed) return;
    // Marked first, so the OnDestroy that follows Close or a tap finds the card closed and does
    // not report it again.
    closed = true;
    if (IsRewarded() && !rewardEarned) Engine::Log::Info("Ads: rewarded ad closed early; no reward");
    if (callbacks.closed) callbacks.closed();
}

// Gone without a close (the scene is torn down): the provider still hears of it.
void HouseAdCard::OnDestroy() { Finish(); }

}  // namespace Brindle::UI::Ads
