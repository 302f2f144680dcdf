#pragma once
// Parts the pause, settings, quit and free-gems popups share: a round switch with its icon,
// the overlay that shows it off and its name below, and a wide button with a localized label.
#include <string>

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Button.h"
#include "game/Tools/UiKit.h"

namespace Brindle::UI::Settings {

class SettingsTemplates {
public:
    static constexpr Engine::Vec2 kSwitchSize{200, 300};

    // A switch named `name` centred at `position` from the middle of the parent's top edge;
    // its button is "<name>/Button", the overlay "<name>/Button/Off".
    template <typename Switch>
    static Switch* BuildSwitch(const std::string& name, Engine::GameObject* parent, Engine::Vec2 position,
                               const char* icon, const char* key) {
        using Tools::UiKit;
        auto* root = UiKit::Object(name, parent, {0.5f, 1}, kSwitchSize, position);
        auto parts = UiKit::Button("Button", root, {0.5f, 1}, {200, 200}, {0, -100}, {.sprite = icon});
        auto* overlay = UiKit::Object("Off", parts.object, {0.5f, 0.5f}, {170, 170}, {0, 4});
        UiKit::AtlasImage(overlay, "slash");
        auto* label = UiKit::Object("Label", root, {0.5f, 0}, {kSwitchSize.x, 70}, {0, 40});
        UiKit::LocalizedLabel(label, key, Tools::LabelRole::Body);
        auto* button = parts.object->AddComponent<Switch>();
        button->SetImageDisable(overlay);
        parts.button->onClick.Add(button, &Switch::OnClick);
        return button;
    }

    // A coloured button with its label, centred at (x, y) from the middle of the parent's top edge.
    static Tools::UiKit::ButtonParts TextButton(const std::string& name, Engine::GameObject* parent, float y,
                                                Engine::Vec2 size, const char* sprite, const char* key,
                                                float x = 0);
};

}  // namespace Brindle::UI::Settings
