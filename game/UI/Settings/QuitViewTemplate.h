#pragma once
// The quit popup's template, registered under Brindle/Prefabs/View/Quit.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Settings {

class QuitViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Quit";

    // Below the popup's root.
    static constexpr const char* kYesPath = "Card/Body/Yes";
    static constexpr const char* kNoPath = "Card/Body/No";
    static constexpr const char* kClosePath = "Card/Close";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Settings
