#pragma once
// The language popup's template, registered under Brindle/Prefabs/View/Language.
#include <string>

#include "GameFramework/Runtime/Localization/Language.h"

namespace Engine {
class GameObject;
}

namespace Brindle::UI::Language {

class LanguageViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Language";

    // Below the popup's root.
    static constexpr const char* kListPath = "Card/Body/List";
    static constexpr const char* kMarkerPath = "Card/Body/List/Current";
    static constexpr const char* kClosePath = "Card/Close";
    // A language's button, below the popup's root.
    static std::string ButtonPath(GameFramework::Localization::Language language);

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Language
