#pragma once
// A scene that shows the drawing, text and input pieces together (buttons, a best-fit
// rich text with a picture on its □, fills, masks, math glyphs). For the demo executable,
// the game's --demo-scene option and screenshot tests.
#include <memory>

#include "engine/render/Sprite.h"

namespace Engine {

class GameObject;

class DemoScene {
public:
    // Builds the scene under the scene root; returns its top object "Demo".
    static GameObject* Build();

    // Pictures made in code, so the demo needs no resources.
    static SpritePtr RoundedRectSprite(int size, int radius);
    static SpritePtr DiskSprite(int size);
};

}  // namespace Engine
