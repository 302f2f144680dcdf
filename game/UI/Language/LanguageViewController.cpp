/*
 * Fills the language popup with one button per known language and moves the marker to the current
 * one. OnInitialize builds, configures and initialises the buttons in that order, then lays out
 * the list and places the marker from the resulting positions. Later changes arrive through the
 * localization service, and LanguageChanged glides the marker over. The buttons handle their own
 * presses and highlights.
 */
#include "game/UI/Language/LanguageViewController.h"

#include <memory>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/SystemManager.h"

namespace Brindle::UI::Language {

namespace {
using GameFramework::Localization::LanguageInfo;
using GameFramework::Localization::LocalizationSystem;
}  // namespace

bool LanguageViewController::IsPlayable(Language language) {
    auto* localization = SystemManager::Localization();
    auto* game = SystemManager::GameSystem();
    // Texts are required in every case; levels alone do not make a language playable.
    if (!localization || !game || !localization->HasLocalizationData(language)) return false;
    // Only filled because the lookup asks for it; the answer is in the return value.
    const Core::LevelCollection* collection = nullptr;
    if (game->Level().TryGetLevelCollection(language, Strategy::Category::TagType::Normal, collection)) return true;
    // Levels the site brings when the language is chosen, unless that already failed.
    using Load = Game::LevelCollectionManager::LanguageLoad;
    const Load load = game->Level().GetLanguageLoad(language);
    // A running download counts as playable. A failed one does not, even if the levels could be
    // downloaded, so that row opens locked and LanguageButton offers the retry when pressed.
    return load == Load::Loading || (load != Load::Failed && Game::LevelCollectionManager::NeedsDownload(language));
}

LanguageButton* LanguageViewController::GetLanguageButton(Language language) const {
    auto it = languageButtons.find(language);
    return it == languageButtons.end() ? nullptr : it->second.get();
}

void LanguageViewController::OnInitialize() {
    View::PopupViewController::OnInitialize();
    auto* service = LocalizationSystem::Instance();
    auto* content = parts.scrollAreaContent.get();
    if (!service) return;

    for (const auto& info : service->GetKnownLanguages()) {
        const Language language = info.Language();
        auto* button = parts.languageButtonTemplate(content, language);
        // A language without a button is left out of the map, so GetLanguageButton returns null
        // for it.
        if (!button) continue;
        button->SetLanguage(language);
        const auto index = static_cast<std::size_t>(language);
        // Checks the range and the picture, so a language beyond the list or without a sprite
        // keeps the image its template gave it.
        if (index < parts.flags.size() && parts.flags[index]) button->SetFlag(parts.flags[index]);
        button->SetSelectable(IsPlayable(language));
        if (auto* game = SystemManager::GameSystem()) {
            button->SetLoading(game->Level().GetLanguageLoad(language) ==
                               Game::LevelCollectionManager::LanguageLoad::Loading);
        }
        // Comes after the setters, because the button's OnInitialize paints from the language,
        // selectable and loading values.
        button->Initialize();
        languageButtons[language] = button;
    }

    // The buttons were only just added; without a layout pass now, the marker would be placed from
    // positions not yet worked out.
    Engine::LayoutRebuilder::ForceRebuild(content->transform());
    auto* button = GetLanguageButton(service->CurrentLanguage());
    parts.current->SetActive(button != nullptr);
    // Local positions can be copied directly because marker and buttons share the list as parent.
    if (button) parts.current->transform().SetLocalPosition(button->transform().localPosition());
    service->OnLanguageChanged().Add([this](LocalizationSystem*, const LanguageInfo& info) { LanguageChanged(info); },
                                     this);
}

void LanguageViewController::LanguageChanged(const LanguageInfo& info) {
    // Stops a glide under way before the position is read, so a quick second change starts from
    // wherever the marker has got to.
    KillTween(currentAnimation);
    auto* marker = parts.current.get();
    auto* button = GetLanguageButton(info.Language());
    if (!button) return;
    // The marker may have been hidden on opening, when the current language had no button.
    marker->SetActive(true);
    // Glides in a straight line from where it stands, whatever it did before.
    const Engine::Vec2 from = marker->transform().localPosition();
    const Engine::Vec2 to = button->transform().localPosition();
    Engine::Ref<Engine::GameObject> target(marker);
    // Shared by both lambdas, so the progress lives as long as the tween does.
    auto progress = std::make_shared<float>(0.0f);
    auto get = [progress] { return *progress; };
    auto set = [progress, target, from, to](float t) {
        *progress = t;
        // For a move from y 0 to y -176, half progress puts the marker at -88.
        if (target) target->transform().SetLocalPosition(from + (to - from) * t);
    };
    // Used here as a plain tween of a number from 0 to 1; no opacity is involved.
    currentAnimation = Engine::TweenOpacity(get, set, 1.0f, kMarkerDuration)
                           .SetEase(Engine::Ease::InOutSine)
                           .SetLink(LivenessToken());
}

void LanguageViewController::OnDestroy() {
    KillTween(currentAnimation);
    View::PopupViewController::OnDestroy();
}

}  // namespace Brindle::UI::Language
