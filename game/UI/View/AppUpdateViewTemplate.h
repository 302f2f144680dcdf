#pragma once
// The update prompt's template, registered under Brindle/Prefabs/View/AppUpdate. Paths of
// its buttons below the popup's root, for bots and tests.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::View {

class AppUpdateViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/AppUpdate";
    static constexpr const char* kUpdateButtonPath = "Card/Body/Update";
    static constexpr const char* kLaterButtonPath = "Card/Body/Later";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::View
