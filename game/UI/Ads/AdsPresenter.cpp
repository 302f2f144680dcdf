/*
 * Keeps at most one open full-screen card and one reusable banner on screen for the engine's ad
 * layer, and makes a native ad's rectangles tappable. On waking it publishes itself and hands over
 * the creatives before it registers as presenter, then checks every frame for a practice switch
 * and for the Back key. A card counts as up only until it is closed, and that one test decides
 * both whether a new ad may be presented and whether Back belongs to the ad.
 */
#include "game/UI/Ads/AdsPresenter.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Button.h"
#include "engine/render/Graphic.h"
#include "game/UI/Ads/AdTemplates.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/UI/Ads/HouseAdActions.h"
#include "game/UI/Ads/HouseCreatives.h"

namespace Brindle::UI::Ads {

void AdsPresenter::Awake() {
    live = this;
    RefreshInventory();
    Engine::Ads::SetPresenter(this);
    HouseAdActions::Register();
}

void AdsPresenter::OnDestroy() {
    // The handler goes only while this presenter is still the registered one, so a late teardown
    // leaves a successor's handler in place. The test has to come before RemovePresenter.
    if (Engine::Ads::Presenter() == this) Engine::Ads::SetActionHandler(nullptr);
    Engine::Ads::RemovePresenter(this);
}

void AdsPresenter::RefreshInventory() {
    const bool practice = Strategy::Category::CategoryManager::IsPracticeEnabled();
    // The stored value starts at -1, which matches neither 0 nor 1, so the first call always sets
    // the creatives and later ones do so only when practice flips.
    if (inventoryPractice == static_cast<int>(practice)) return;
    inventoryPractice = static_cast<int>(practice);
    Engine::Ads::SetHouseCreatives(HouseCreatives::For(practice));
}

bool AdsPresenter::OwnsBackKey() {
    auto* presenter = Live();
    // Closing the card makes Current null at once. The remembered frame keeps the same key press
    // from also counting as free for code that asks later in that frame.
    return presenter && (presenter->Current() || presenter->backKeyFrame == Engine::Time::frameCount());
}

void AdsPresenter::Update() {
    // The settings popup switches practice on and off at any time.
    RefreshInventory();
    if (!Engine::Input::GetKeyDown(Engine::Key::Escape)) return;
    auto* card = Current();
    if (!card) return;
    backKeyFrame = Engine::Time::frameCount();
    card->Close();
}

HouseAdCard* AdsPresenter::Current() const {
    auto* card = current.get();
    return card && !card->IsClosed() ? card : nullptr;
}

bool AdsPresenter::Present(const Request& request, Callbacks callbacks) {
    if (Current()) {
        Engine::Log::Warning(std::string("Ads: a full-screen ad is already up; the ") + Engine::ToString(request.kind) +
                             " is not shown");
        return false;
    }
    current = AdTemplates::BuildFullScreen(gameObject(), request, std::move(callbacks));
    return true;
}

void AdsPresenter::SetBanner(const Engine::AdCreative* creative) {
    if (!creative) {
        if (auto* b = banner.get()) b->SetActive(false);
        return;
    }
    // Hiding keeps the object, so showing the same creative again only reactivates it; a different
    // id replaces the banner.
    if (!banner || bannerCreative != creative->id) {
        if (auto* old = banner.get()) Engine::GameObject::Destroy(old);
        banner = AdTemplates::BuildBanner(gameObject(), *creative);
        bannerCreative = creative->id;
    }
    auto* b = banner.get();
    b->SetActive(true);
    // Under a full-screen card that is already up.
    b->SetAsFirstSibling();
}

bool AdsPresenter::IsBannerShown() const {
    auto* b = banner.get();
    return b && b->activeSelf() && !b->IsDestroying();
}

void AdsPresenter::AttachClicks(const std::vector<Engine::GameObject*>& targets, std::function<void()> onClick) {
    for (auto* target : targets) {
        if (!target) continue;
        auto* button = target->GetComponent<Engine::Button>();
        if (!button) button = target->AddComponent<Engine::Button>();
        // Whatever the ad's layout made of it, a key never presses an ad.
        button->SetMainButton(false);
        if (auto* graphic = target->GetComponent<Engine::Graphic>()) graphic->SetRaycastTarget(true);
        button->onClick.Add(onClick, target);
    }
}

}  // namespace Brindle::UI::Ads
