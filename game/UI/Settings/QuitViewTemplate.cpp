/*
 * Builds the quit question on the shared popup frame, with a yes and a no button side by side. Yes
 * goes to OnClickYes, which quits the application; No and the frame's close button both end in
 * OnClickClose. The controller declares no parts, so there is no SetParts step here.
 */
#include "game/UI/Settings/QuitViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "game/Tools/PopupFrame.h"
#include "game/UI/Settings/QuitViewController.h"
#include "game/UI/Settings/SettingsTemplates.h"

namespace Brindle::UI::Settings {

// Hands over only the address of Build; nothing is created until it is called with a parent.
void QuitViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* QuitViewTemplate::Build(Engine::GameObject* parent) {
    using T = SettingsTemplates;
    using Tools::UiKit;
    auto frame = Tools::PopupFrame::Build("Quit", parent, {.cardSize = {920, 760}, .titleKey = "Quit"});
    auto* root = frame.root;
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<QuitViewController>();
    view->SetVisibleObject(root);
    // OnClickYes switches off input through this object, so no other button can be pressed once
    // the quit has begun.
    view->SetInteractableObject(root);
    frame.close->onClick.Add(view, &QuitViewController::OnClickClose);

    auto* question = UiKit::Object("Question", frame.body, {0.5f, 1}, {780, 200}, {0, -120});
    UiKit::LocalizedLabel(question, "Are you sure you want to quit?", Tools::LabelRole::Body);

    // Staying is the big green button; leaving the quieter one beside it.
    T::TextButton("Yes", frame.body, -370, {340, 160}, "button_orange", "Yes", -190)
        .button->onClick.Add(view, &QuitViewController::OnClickYes);
    // Same row and size as Yes, on the other side: 380 between the two offsets less a width of 340
    // leaves a gap of 40.
    T::TextButton("No", frame.body, -370, {340, 160}, "button_green", "No", 190)
        .button->onClick.Add(view, &QuitViewController::OnClickNo);
    return root;
}

}  // namespace Brindle::UI::Settings
