/*
 * Lays out one wide button from the middle of its parent's top edge and derives the label box from
 * the button's size: 700 by 145 gives a label 610 wide and 89.9 tall.
 */
#include "game/UI/Settings/SettingsTemplates.h"

namespace Brindle::UI::Settings {

Tools::UiKit::ButtonParts SettingsTemplates::TextButton(const std::string& name, Engine::GameObject* parent, float y,
                                                        Engine::Vec2 size, const char* sprite, const char* key,
                                                        float x) {
    return Tools::UiKit::Button(name, parent, {0.5f, 1}, size, {x, y},
                                {.sprite = sprite,
                                 .labelSize = {size.x - 90, size.y * 0.62f},
                                 .labelOffset = {0, 6},
                                 .labelKey = key});
}

}  // namespace Brindle::UI::Settings
