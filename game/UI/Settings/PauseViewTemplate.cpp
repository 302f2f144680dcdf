/*
 * Builds the pause popup on the shared popup frame, with two switches in a row above three stacked
 * buttons. The switches are kept in a local Parts and passed to the controller at the end, which
 * initializes them later. The buttons need no such reference, as their clicks are bound to the
 * controller right here.
 */
#include "game/UI/Settings/PauseViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "game/Tools/PopupFrame.h"
#include "game/UI/Settings/PauseViewController.h"
#include "game/UI/Settings/SettingsTemplates.h"

namespace Brindle::UI::Settings {

// Hands over only the address of Build; nothing is created until it is called with a parent.
void PauseViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* PauseViewTemplate::Build(Engine::GameObject* parent) {
    using T = SettingsTemplates;
    auto frame = Tools::PopupFrame::Build("Pause", parent, {.cardSize = {920, 1130}, .titleKey = "Pause"});
    auto* root = frame.root;
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<PauseViewController>();
    PauseViewController::Parts viewParts;
    // Root-wide input lets the controller block every button at once when the player leaves.
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);
    frame.close->onClick.Add(view, &PauseViewController::OnClickClose);

    // The switches mirror each other around the middle, at x -170 and 170.
    viewParts.musicButton = T::BuildSwitch<MusicSettingsButton>("Music", frame.body, {-170, -160}, "icon_music", "Music");
    viewParts.soundButton = T::BuildSwitch<SoundSettingsButton>("Sound", frame.body, {170, -160}, "icon_sound", "Sound");

    // Shares its handler with the frame's close button, so both resume in the same way. The
    // buttons' offsets step by 180 and 160, more than their heights of 170 and 140, which keeps
    // them apart.
    T::TextButton("Resume", frame.body, -460, {700, 170}, "button_green", "Resume")
        .button->onClick.Add(view, &PauseViewController::OnClickClose);
    T::TextButton("Level", frame.body, -640, {700, 140}, "button_blue", "Level Map")
        .button->onClick.Add(view, &PauseViewController::OnClickLevel);
    T::TextButton("Home", frame.body, -800, {700, 140}, "button_orange", "Home")
        .button->onClick.Add(view, &PauseViewController::OnClickQuit);
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Settings
