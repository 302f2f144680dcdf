/*
 * Drives one row of the language popup and keeps its highlight in step with the localization
 * service. OnInitialize paints the row from the language and the selectable flag set beforehand,
 * then subscribes to language changes. A press asks the service to switch, and LanguageChanged
 * moves the highlight when the change is announced, so the old and new rows animate without
 * knowing each other.
 */
#include "game/UI/Language/LanguageButton.h"

#include "GameFramework/Runtime/Localization/LocalizationSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Toast/Toast.h"

namespace Brindle::UI::Language {

namespace {
using GameFramework::Localization::LocalizationSystem;

void SetAlpha(Engine::Image* image, float alpha) {
    Engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}
}  // namespace

void LanguageButton::SetFlag(Engine::SpritePtr picture) {
    auto* flag = imageFlag.get();
    if (!flag) return;
    flag->SetSprite(std::move(picture));
    flag->SetNativeSize();
}

// False while no language has been chosen, whatever CurrentLanguage returns then.
bool LanguageButton::IsCurrent() const {
    auto* service = LocalizationSystem::Instance();
    return service && service->HasCurrentLanguage() && service->CurrentLanguage() == language;
}

void LanguageButton::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    auto* service = LocalizationSystem::Instance();
    if (auto* text = textLanguage.get()) {
        const auto* info = service ? service->GetLanguageInfo(language) : nullptr;
        text->SetText(info ? info->DisplayName() : std::string(ToString(language)));
    }
    if (auto* highlight = imageCurrent.get()) {
        highlight->SetColor(Tools::Palette::White);
        // Must follow the white above, because setting the whole colour also overwrites the alpha.
        // The opening state is set without animation.
        SetAlpha(highlight, IsCurrent() ? 1.0f : 0.0f);
        highlight->SetFillAmount(1);
    }
    ShowSelectable();
    if (service) {
        service->OnLanguageChanged().Add(
            [this](LocalizationSystem*, const GameFramework::Localization::LanguageInfo& info) { LanguageChanged(info); },
            this);
    }
}

// Runs from OnInitialize alone, so a later SetSelectable changes what a press does but not how the
// row looks. The button itself stays pressable, since OnClick has to explain the lock.
void LanguageButton::ShowSelectable() {
    if (auto* bg = background.get()) {
        bg->SetSprite(Engine::Sprite::FromAtlas(Tools::UiKit::kAtlas, selectable ? "option_normal" : "option_disabled"));
    }
    if (auto* flag = imageFlag.get()) flag->SetColor(selectable ? Tools::Palette::White : Tools::Palette::DimmedPicture);
    if (auto* text = textLanguage.get()) text->SetColor(selectable ? Tools::Palette::Ink : Tools::Palette::DisabledInk);
    if (auto* lock = imageLock.get()) lock->SetActive(!selectable);
}

void LanguageButton::OnClick() {
    auto* service = LocalizationSystem::Instance();
    // Checked before selectable, so pressing a locked row that is already current shows no toast.
    if (!service || IsCurrent()) return;
    if (!selectable) {
        if (auto* toast = UI::Toast::Toast::Instance()) toast->Show(kUnavailableKey);
        return;
    }
    service->SetCurrentLanguage(language);
}

void LanguageButton::LanguageChanged(const GameFramework::Localization::LanguageInfo& info) {
    auto* highlight = imageCurrent.get();
    if (!highlight) return;
    Engine::Ref<Engine::Image> target(highlight);
    auto alpha = [target] { return target ? target->color().a : 0.0f; };
    auto setAlpha = [target](float a) {
        if (target) SetAlpha(target.get(), a);
    };
    auto& s = ResetSequence(currentAnimation);
    if (info.Language() == language) {
        // Fades in empty, then fills from the flag's side.
        highlight->SetFillAmount(0);
        auto fill = [target] { return target ? target->fillAmount() : 0.0f; };
        auto setFill = [target](float f) {
            if (target) target->SetFillAmount(f);
        };
        // The two steps run one after the other, 0.5 seconds in all. The opacity tween also serves
        // for the fill, which is a float from 0 to 1 as well.
        s.Append(Engine::TweenOpacity(alpha, setAlpha, 1.0f, kAnimationDuration).SetEase(Engine::Ease::InOutSine))
            .Append(Engine::TweenOpacity(fill, setFill, 1.0f, kAnimationDuration).SetEase(Engine::Ease::InOutSine));
    } else {
        // The start is read from the image, so a row interrupted at alpha 0.4 fades from 0.4. The
        // fill is left as it is, because the next selection resets it to 0.
        s.Append(Engine::TweenOpacity(alpha, setAlpha, 0.0f, kAnimationDuration).SetEase(Engine::Ease::InOutSine));
    }
    s.SetLink(LivenessToken());
}

void LanguageButton::OnDestroy() { KillTween(currentAnimation); }

}  // namespace Brindle::UI::Language
