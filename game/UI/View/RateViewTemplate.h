#pragma once
// The rate prompt's template, registered under Brindle/Prefabs/View/Rate. Paths below the
// popup's root, for bots and tests.
#include <string>

namespace Engine {
class GameObject;
}

namespace Brindle::UI::View {

class RateViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Rate";
    static constexpr const char* kRateButtonPath = "Card/Body/Rate";
    static constexpr const char* kLaterButtonPath = "Card/Body/Later";
    static constexpr const char* kStarsPath = "Card/Body/Stars";
    // Star 0 to 4.
    static std::string StarPath(int index);

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::View
