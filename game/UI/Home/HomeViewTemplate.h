#pragma once
// The home screen's template, registered under Brindle/Prefabs/View/Home.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::View {

class HomeViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Home";
    // From the view's root.
    static constexpr const char* kProgressPath = "Content/Progress";
    static constexpr const char* kMixedPath = "Content/Mixed";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::View
