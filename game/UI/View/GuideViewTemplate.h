#pragma once
// The lesson popup's template, registered under Brindle/Prefabs/View/Guide. The OK
// button's path below the popup's root, for bots and tests.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::View {

class GuideViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Guide";
    static constexpr const char* kOkButtonPath = "Box/Ok";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::View
