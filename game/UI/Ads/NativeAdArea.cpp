/*
 * Fills a prepared layout with one native ad and gives the ad back when the area is destroyed.
 * OnInitialize takes the ad handle from the controller, loads it into a native-ad view and copies
 * the view's texts and icon into the layout. Without a controller or an ad it stops early and
 * leaves the layout as it was. Release undoes this once, guarded by isReset.
 */
#include "game/UI/Ads/NativeAdArea.h"

#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/LayoutElement.h"
#include "game/Ads/AdsController.h"
#include "game/SystemManager.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Ads/AdTemplates.h"

namespace Brindle::UI::Ads {

// Cuts only where a character starts, so none is split. Twenty two-byte letters (40 bytes) come
// back whole; with a 21st, the loop reaches byte 40 with 20 counted and returns the first 40 bytes
// and "...".
std::string NativeAdArea::ShortenAdvertiser(const std::string& name) {
    // Count UTF-8 characters: a continuation byte (10xxxxxx) starts none.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (characters == kMaxAdvertiserLength) return name.substr(0, i) + "...";
        ++characters;
    }
    return name;
}

void NativeAdArea::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    auto* ads = SystemManager::Ads();
    if (!ads) return;
    nativeAdView = Engine::Ads::Provider()->CreateNativeAdView();
    nativeAd = ads->GetValidNativeAd();
    // HasAd stays false from here on. The view already exists, and Release still resets and
    // disposes of it.
    if (!nativeAd) return;

    nativeAdView->RegisterObject(gameObject());
    nativeAdView->LoadHandle(nativeAd);
    std::vector<Engine::GameObject*> targets;
    // A layout may lack some of these rectangles; the missing ones are left out of the tap
    // targets.
    for (auto* o : {rootRect.get(), mediaRect.get(), buttonRect.get(), iconRect.get(), headLineRect.get()}) {
        if (o) targets.push_back(o);
    }
    nativeAdView->RegisterClickTargets(targets);

    const std::string advertiser = ShortenAdvertiser(nativeAdView->AdvertiserName());
    const std::string sponsored = nativeAdView->Sponsored();
    const std::string body = nativeAdView->Body();
    AdTemplates::SetAdText(textHeadline.get(), nativeAdView->Headline());
    AdTemplates::SetAdText(textAdName.get(), advertiser);
    AdTemplates::SetAdText(textSponsored.get(), sponsored);
    AdTemplates::SetAdText(textBody.get(), body);
    AdTemplates::SetAdText(textButton.get(), nativeAdView->CallToAction());
    if (auto* t = textAdName.get()) t->gameObject()->SetActive(!advertiser.empty());
    if (auto* t = textSponsored.get()) t->gameObject()->SetActive(!sponsored.empty());
    if (auto* t = textBody.get()) t->gameObject()->SetActive(!body.empty());

    if (nativeAdView->HasIcon()) {
        if (auto* image = icon.get()) image->SetSprite(Engine::Sprite::FromAtlas(Tools::UiKit::kAtlas, nativeAdView->Icon()));
        return;
    }
    // No icon: the details take its room.
    if (auto* details = detailsArea.get()) {
        auto& rect = details->transform();
        // It grows by what it moved, so it keeps its far edge.
        const Engine::Vec2 growth{std::abs(noIconShift.x), std::abs(noIconShift.y)};
        // With the default shift of (0, 40) the details move up by 40 and both heights grow by 40.
        // A shift of (-30, 0) moves them 30 to the left and widens them by 30, and the preferred
        // height stays the same.
        rect.SetAnchoredPosition(rect.anchoredPosition() + noIconShift);
        if (auto* element = details->GetComponent<Engine::LayoutElement>()) {
            element->SetPreferredHeight(element->preferredHeight() + growth.y);
        }
        rect.SetSizeDelta(rect.sizeDelta() + growth);
    }
    if (auto* o = iconRect.get()) o->SetActive(false);
}

void NativeAdArea::OnDestroy() {
    Release();
    GameFrameworkBehaviour::OnDestroy();
}

void NativeAdArea::Release() {
    if (isReset) return;
    isReset = true;
    // Null when there was no ad controller at initialisation, or when the area was never
    // initialised.
    if (nativeAdView) {
        nativeAdView->Reset();
        nativeAdView->Dispose();
    }
    if (!nativeAd) return;
    // The view is reset and disposed of before the ad goes back to the controller. The handle is
    // cleared afterwards even if the controller is gone, so HasAd is false in either case.
    if (auto* ads = SystemManager::Ads()) ads->ReloadNativeAd(std::move(nativeAd));
    nativeAd.reset();
}

}  // namespace Brindle::UI::Ads
