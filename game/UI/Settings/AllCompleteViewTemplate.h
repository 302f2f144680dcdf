#pragma once
// The all-complete screen's template, registered under Brindle/Prefabs/View/AllComplete.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Settings {

class AllCompleteViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/AllComplete";
    static constexpr const char* kHomePath = "Home";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Settings
