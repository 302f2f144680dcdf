#pragma once
// The difficulty screen's template, registered under Brindle/Prefabs/View/CategoryDifficultySelect.
namespace Engine {
class GameObject;
class Text;
}
namespace Brindle::UI::Game {
class TextImageReplace;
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

// The box pictures that stand in for □ and △ in a catalogue example, as in a question: a box
// of kSymbolSize at font size kSymbolTagetSize, scaled with the size the text is drawn at.
inline constexpr float kSymbolSize = 80;
inline constexpr float kSymbolTagetSize = 100;
Game::TextImageReplace* SymbolPictures(Engine::Text* text);

}  // namespace Brindle::UI::Category
