#pragma once
// The language popup: one button per known language in the configuration's order, and a
// marker on the current one that glides to the new one when the player picks it. The
// choice takes effect at once: every localized text refreshes, and levels and progress
// follow the new language from then on.
#include <functional>
#include <map>
#include <vector>

#include "GameFramework/Runtime/Localization/Language.h"
#include "GameFramework/Runtime/Localization/LanguageInfo.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/UI/Language/LanguageButton.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::Language {

class LanguageViewController : public View::PopupViewController {
public:
    using Language = GameFramework::Localization::Language;
    // Builds the button of one language under the list's content (the language names it).
    using ButtonTemplate = std::function<LanguageButton*(Engine::GameObject* parent, Language language)>;

    static constexpr float kMarkerDuration = 0.25f;

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        ButtonTemplate languageButtonTemplate;
        Engine::Ref<Engine::GameObject> scrollAreaContent;
        Engine::Ref<Engine::GameObject> current;
        // Indexed by the Language value; a language without a picture shows none, so not required.
        std::vector<Engine::SpritePtr> flags;

        template <typename V>
        void Fields(V& v) {
            v("languageButtonTemplate", languageButtonTemplate);
            v("scrollAreaContent", scrollAreaContent);
            v("current", current);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    Engine::GameObject* Current() const { return parts.current.get(); }
    // Null for a language without a button.
    LanguageButton* GetLanguageButton(Language language) const;
    const std::map<Language, Engine::Ref<LanguageButton>>& LanguageButtons() const { return languageButtons; }
    bool IsMarkerMoving() const { return currentAnimation.IsActive(); }

    // Whether the game has what a language needs to be played: its texts and its levels, or
    // levels the site can still bring (downloaded when the language is pressed).
    static bool IsPlayable(Language language);

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void LanguageChanged(const GameFramework::Localization::LanguageInfo& info);

    Parts parts;
    std::map<Language, Engine::Ref<LanguageButton>> languageButtons;
    Engine::Tween currentAnimation;
};

}  // namespace Brindle::UI::Language
