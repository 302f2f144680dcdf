/*
 * Keeps an image in step with the current language. Enabling subscribes to the language event and
 * refreshes at once; disabling or destroying unsubscribes. Both the event and SetKey() end in
 * UpdateSprite(), which looks the key up in the current service and changes the image only on
 * success.
 */
#include "GameFramework/Runtime/Localization/LocalizationImage.h"

#include "GameFramework/Runtime/Localization/LocalizationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace GameFramework::Localization {

Engine::Image* LocalizationImage::Image() {
    if (!image) image = GetComponent<Engine::Image>();
    return image.get();
}

void LocalizationImage::Awake() {
    auto* widget = Image();
    // A key set earlier wins. With no picture to name it, the key stays empty and updates do
    // nothing.
    if (key.empty() && widget && widget->sprite()) key = widget->sprite()->name;
}

void LocalizationImage::SetKey(const std::string& value) {
    if (key == value) return;
    key = value;
    UpdateSprite();
}

void LocalizationImage::UpdateSprite() {
    auto* service = LocalizationSystem::Instance();
    if (!service || key.empty()) return;
    Engine::SpritePtr sprite;
    if (!service->TryGetSprite(key, sprite) || !sprite) {
        Engine::Log::Warning("Localization image missing. Key \"" + key + "\" at " +
                             (gameObject() ? gameObject()->Path() : std::string("?")));
        return;
    }
    auto* widget = Image();
    if (!widget) return;
    widget->SetSprite(std::move(sprite));
    widget->SetNativeSize();
}

void LocalizationImage::OnEnable() {
    auto* service = LocalizationSystem::Instance();
    // Comparing with the stored service prevents a second subscription and moves to a new service
    // if the instance has changed.
    if (service && subscribed != service) {
        Unsubscribe();
        service->OnLanguageChanged().Add([this](LocalizationSystem*, const LanguageInfo&) { UpdateSprite(); }, this);
        subscribed = service;
    }
    // Runs even when already subscribed, to catch a language change that happened while disabled.
    UpdateSprite();
}

void LocalizationImage::OnDisable() { Unsubscribe(); }
void LocalizationImage::OnDestroy() { Unsubscribe(); }

void LocalizationImage::Unsubscribe() {
    // The stored pointer is used only if it is still the current instance; otherwise that service
    // may be gone, and the pointer is just dropped.
    if (subscribed && subscribed == LocalizationSystem::Instance()) subscribed->OnLanguageChanged().RemoveOwner(this);
    subscribed = nullptr;
}

}  // namespace GameFramework::Localization
