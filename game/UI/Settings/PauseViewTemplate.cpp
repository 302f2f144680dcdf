#include "game/UI/Settings/PauseViewTemplate.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Settings/PauseViewController.h"

namespace Brindle::UI::Settings {

namespace {
using Engine::GameObject;
using Tools::LabelRole;
using Tools::UiKit;

// A round switch with its icon, the overlay that shows it off, and its name below.
template <typename Switch>
Switch* BuildSwitch(const std::string& name, GameObject* parent, float x, const char* icon, const char* key) {
    auto* root = UiKit::Object(name, parent, {0.5f, 1}, {240, 300}, {x, -160});
    auto parts = UiKit::Button("Button", root, {0.5f, 1}, {200, 200}, {0, -100}, {.sprite = icon});
    auto* overlay = UiKit::Object("Off", parts.object, {0.5f, 0.5f}, {170, 170}, {0, 4});
    UiKit::AtlasImage(overlay, "slash");
    auto* label = UiKit::Object("Label", root, {0.5f, 0}, {240, 70}, {0, 40});
    UiKit::Label(label, "", LabelRole::Body);
    label->AddComponent<GameFramework::Localization::LocalizationText>()->SetKey(key);
    auto* button = parts.object->AddComponent<Switch>();
    button->SetImageDisable(overlay);
    Engine::Ref<Switch> self(button);
    parts.button->onClick.Add([self] {
        if (self) self->OnClick();
    });
    return button;
}

Engine::Button* TextButton(const std::string& name, GameObject* parent, float y, Engine::Vec2 size, const char* sprite,
                           const char* key) {
    auto parts = UiKit::Button(name, parent, {0.5f, 1}, size, {0, y},
                               {.sprite = sprite, .labelSize = {size.x - 90, size.y * 0.62f}, .labelOffset = {0, 6}});
    parts.label->gameObject()->AddComponent<GameFramework::Localization::LocalizationText>()->SetKey(key);
    return parts.button;
}
}  // namespace

void PauseViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* PauseViewTemplate::Build(GameObject* parent) {
    auto frame = Tools::PopupFrame::Build("Pause", parent, {.cardSize = {920, 1040}});
    auto* root = frame.root;
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    frame.title->gameObject()->AddComponent<GameFramework::Localization::LocalizationText>()->SetKey("Pause");
    auto* view = root->AddComponent<PauseViewController>();
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);
    Engine::Ref<PauseViewController> self(view);
    frame.close->onClick.Add([self] {
        if (self) self->OnClickClose();
    });

    view->SetMusicButton(BuildSwitch<MusicSettingsButton>("Music", frame.body, -170, "icon_music", "Music"));
    view->SetSoundButton(BuildSwitch<SoundSettingsButton>("Sound", frame.body, 170, "icon_sound", "Sound"));

    TextButton("Resume", frame.body, -520, {700, 170}, "button_green", "Resume")->onClick.Add([self] {
        if (self) self->OnClickClose();
    });
    TextButton("Home", frame.body, -700, {480, 140}, "button_blue", "Home")->onClick.Add([self] {
        if (self) self->OnClickQuit();
    });
    return root;
}

}  // namespace Brindle::UI::Settings
