#pragma once
// The difficulty screen's template, registered under Brindle/Prefabs/View/CategoryDifficultySelect.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Category {

class CategoryDifficultySelectViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/CategoryDifficultySelect";
    // Parts that tests and the bot tap, from the view's root.
    static constexpr const char* kPlayPath = "Card/Body/Play";
    static constexpr const char* kDoNotShowPath = "Card/Body/DoNotShow";
    // Difficulty i is "Card/Body/Difficulty<i>".
    static constexpr const char* kDifficultyPrefix = "Card/Body/Difficulty";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Category
