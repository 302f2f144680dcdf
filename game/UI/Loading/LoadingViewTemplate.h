#pragma once
// The Loading view's screen template, registered under Brindle/Prefabs/View/Loading.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::View {

class LoadingViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Loading";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::View
