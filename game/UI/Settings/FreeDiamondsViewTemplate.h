#pragma once
// The free-gems popup's template, registered under Brindle/Prefabs/View/FreeDiamonds.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Settings {

class FreeDiamondsViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/FreeDiamonds";

    // Below the popup's root.
    static constexpr const char* kVideoPath = "Card/Body/Video";
    static constexpr const char* kClosePath = "Card/Close";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Settings
