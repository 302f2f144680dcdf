#include "GameFramework/Runtime/Localization/LocalizationText.h"

#include "GameFramework/Runtime/Localization/LocalizationSystem.h"
#include "GameFramework/Runtime/Localization/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace GameFramework::Localization {

Engine::Text* LocalizationText::Text() {
    if (!text) text = GetComponent<Engine::Text>();
    return text.get();
}

void LocalizationText::SetKey(const std::string& value) {
    if (key == value) return;
    key = value;
    UpdateText();
}

void LocalizationText::SetInsertValues(std::vector<std::string> values) {
    insertValues = std::move(values);
    UpdateText();
}

void LocalizationText::UpdateText() {
    auto* service = LocalizationSystem::Instance();
    // A layout still being built has no key yet.
    if (!service || key.empty()) return;
    std::string entry;
    if (!service->TryGetText(key, entry)) {
        Engine::Log::Warning("Localization text missing. Key \"" + key + "\" at " +
                             (gameObject() ? gameObject()->Path() : std::string("?")));
        return;
    }
    // A text that counts one thing may have its own singular entry, "<key>#one", taken when
    // the only insert value is 1 ("1 Digit", not "1 Digits").
    std::string singular;
    if (insertValues.size() == 1 && insertValues.front() == "1" && service->TryGetText(key + kSingularSuffix, singular)) {
        entry = std::move(singular);
    }
    auto* widget = Text();
    if (!widget) return;
    std::string shown = insertValues.empty() ? entry : TextFormat::Format(entry, insertValues);
    if (textType == TextType::ToUpper) shown = TextFormat::ToUpper(shown, widget->richText());
    if (textType == TextType::ToLower) shown = TextFormat::ToLower(shown, widget->richText());
    widget->SetText(std::move(shown));
}

void LocalizationText::OnEnable() {
    auto* service = LocalizationSystem::Instance();
    if (service && subscribed != service) {
        Unsubscribe();
        service->OnLanguageChanged().Add([this](LocalizationSystem*, const LanguageInfo&) { UpdateText(); }, this);
        subscribed = service;
    }
    UpdateText();
}

void LocalizationText::OnDisable() { Unsubscribe(); }
void LocalizationText::OnDestroy() { Unsubscribe(); }

void LocalizationText::Unsubscribe() {
    // The service may have gone before us (end of a run); it clears its instance then.
    if (subscribed && subscribed == LocalizationSystem::Instance()) subscribed->OnLanguageChanged().RemoveOwner(this);
    subscribed = nullptr;
}

}  // namespace GameFramework::Localization
