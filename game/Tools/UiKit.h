#pragma once
// Small helpers for the screen templates: objects with a rectangle, pictures from the UI
// atlas, texts in the game's type, and the colours of its look (deep blue background, white
// rounded cards, bold rounded type).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace Brindle::Tools {

class UiKit {
public:
    static constexpr const char* kAtlas = "Brindle/Atlases/UI";

    // "#RRGGBB" or "#RRGGBBAA"; white when unreadable.
    static Engine::Color Hex(const char* hex);
    // The ink of text on white cards, and the muted ink of secondary lines.
    static Engine::Color Ink() { return Hex("#22306B"); }
    static Engine::Color MutedInk() { return Hex("#6A7AA8"); }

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
    // Centred, bold, best fit between `minSize` and `size`, never wider than the object.
    static Engine::Text* Label(Engine::GameObject* object, const std::string& text, int size, Engine::Color color,
                               int minSize = 20);
};

}  // namespace Brindle::Tools
