#pragma once
// The Loading view's screen template, registered under Brindle/Prefabs/View/Loading, and
// the background it asks for, under Brindle/Prefabs/Background/Loading.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::View {

class LoadingViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Loading";
    static constexpr const char* kBackgroundPath = "Brindle/Prefabs/Background/Loading";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
    static Engine::GameObject* BuildBackground(Engine::GameObject* parent);
    // Starts decoding the pictures of the first frame in a window (the background and the UI
    // atlas) on the workers, so that they are ready while the window is being set up.
    static void DecodeAhead();
};

}  // namespace Brindle::UI::View
