#pragma once
// Puts pictures in place of the box symbols □ and △ of a text: each symbol stays in the text,
// fully transparent, to keep its room, and a picture is placed on its glyph every frame,
// scaled with the font size the text was laid out at.
#include <functional>
#include <string>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Text.h"

namespace Brindle::UI::Game {

class TextImageReplace : public GameFramework::GameFrameworkBehaviour {
public:
    using PictureTemplate = std::function<Engine::GameObject*(Engine::GameObject* parent)>;

    static constexpr const char* kPattern = "\u25A1|\u25B3";

    // Layout references.
    void SetText(Engine::Text* value) { text = value; }
    void SetPictureTemplate(PictureTemplate value) { pictureTemplate = std::move(value); }
    // The font size at which a picture has scale 1.
    void SetTagetSize(float value) { tagetSize = value; }
    Engine::Text* GetText() const { return text.get(); }

    // Call after the text was set.
    void UpdateImage();
    // Places the pictures on their glyphs (also done every frame).
    void PlaceImages();

    const std::vector<Engine::Ref<Engine::GameObject>>& Items() const { return items; }

    // The text with its colour and closing tags and all white space removed (as code points).
    static std::u32string Strip(const std::string& text);

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Text> text;
    PictureTemplate pictureTemplate;
    float tagetSize = 100;
    std::vector<Engine::Ref<Engine::GameObject>> items;
};

}  // namespace Brindle::UI::Game
