#pragma once
// The pieces every screen template is built from: objects with a rectangle, pictures from
// the UI atlas, labels by role, and the composite button. Colours come from Palette, text
// looks from LabelStyle; popups start from PopupFrame.
#include <string>

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "game/Tools/LabelRole.h"
#include "game/Tools/LabelStyle.h"

namespace Brindle::Tools {

class UiKit {
public:
    static constexpr const char* kAtlas = "Brindle/Atlases/UI";

    // "#RRGGBB" or "#RRGGBBAA" from data; white when unreadable. Code uses Palette.
    static Engine::Color Hex(const char* hex);

    // A child at one anchor point of its parent, of a fixed size.
    static Engine::GameObject* Object(const std::string& name, Engine::GameObject* parent, Engine::Vec2 anchor,
                                      Engine::Vec2 size, Engine::Vec2 position = {},
                                      Engine::Vec2 pivot = {0.5f, 0.5f});
    // A child that fills its parent.
    static Engine::GameObject* Stretched(const std::string& name, Engine::GameObject* parent);

    // A sprite of the UI atlas; sliced when the sprite has borders. Takes no touches.
    static Engine::Image* AtlasImage(Engine::GameObject* object, const std::string& sprite,
                                     Engine::Color color = Engine::Color::White());
    // A picture of its own ("Brindle/Sprites/Backgrounds/Home"), stretched over the object.
    static Engine::Image* Picture(Engine::GameObject* object, const std::string& path);

    // A text in the look of its role. Takes no touches. A white text on a bright picture of
    // the atlas (its parent's or grandparent's) is set in ink instead (LabelColorOn).
    static Engine::Text* Label(Engine::GameObject* object, const std::string& text, LabelRole role);
    static Engine::Text* Label(Engine::GameObject* object, const std::string& text, const LabelStyle& style);
    // A label whose words are the current language's text for `key`, kept up to date on a
    // change of language; its widget is `->Text()`.
    static GameFramework::Localization::LocalizationText* LocalizedLabel(Engine::GameObject* object,
                                                                         const std::string& key, LabelRole role);
    static GameFramework::Localization::LocalizationText* LocalizedLabel(Engine::GameObject* object,
                                                                         const std::string& key,
                                                                         const LabelStyle& style);

    // The colour a label takes on a picture of the UI atlas: ink on the bright ones (green,
    // orange, grey, cyan, the answer cards), white on the deep ones; both read at 4.5:1.
    static Engine::Color LabelColorOn(const std::string& sprite);
    static bool IsBrightSprite(const std::string& sprite);

    // The composite button: its picture (which takes the touches), Engine::Button,
    // ButtonController, and unless told otherwise the press animation and the click sound.
    struct ButtonOptions {
        std::string sprite;
        Engine::Color color = Engine::Color::White();
        bool pressFeedback = true;
        // A child "Label" of this size, moved by `labelOffset`; none when the size is zero.
        Engine::Vec2 labelSize{};
        Engine::Vec2 labelOffset{};
        std::string label;
        // Localizes the label by this key instead (a LocalizedLabel).
        std::string labelKey;
        LabelRole labelRole = LabelRole::Button;
    };
    struct ButtonParts {
        Engine::GameObject* object = nullptr;
        Engine::Image* image = nullptr;
        Engine::Button* button = nullptr;
        Engine::Text* label = nullptr;
        // With a `labelKey`.
        GameFramework::Localization::LocalizationText* localized = nullptr;
    };
    // On an object that already has its place.
    static ButtonParts Button(Engine::GameObject* object, const ButtonOptions& options);
    // A new child "name" at one anchor point of its parent.
    static ButtonParts Button(const std::string& name, Engine::GameObject* parent, Engine::Vec2 anchor,
                              Engine::Vec2 size, Engine::Vec2 position, const ButtonOptions& options);
};

}  // namespace Brindle::Tools
