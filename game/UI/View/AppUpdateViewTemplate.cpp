/*
 * Builds the update prompt as a tree of objects and registers that builder under the prompt's
 * path. One layout serves both the optional and the forced prompt, and the controller receives the
 * objects in which the two differ. The controller is added to the root after the buttons, because
 * their click events are bound to it at the end.
 */
#include "game/UI/View/AppUpdateViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/resources/Templates.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"
#include "game/UI/View/AppUpdateViewController.h"

namespace Brindle::UI::View {

namespace {

using Tools::LabelRole;
using Tools::UiKit;
}  // namespace

void AppUpdateViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* AppUpdateViewTemplate::Build(Engine::GameObject* parent) {
    // The frame gets no close button of its own, so declining is left to Later.
    auto frame = Tools::PopupFrame::Build("AppUpdate", parent, {.cardSize = {920, 1120},
                                                                .titleKey = "Update",
                                                                .closeButton = false});
    frame.root->AddComponent<GameFramework::CanvasGroupController>();
    frame.root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(frame.root);

    auto* logo = UiKit::Object("Logo", frame.body, {0.5f, 1}, {448, 210}, {0, -130});
    UiKit::AtlasImage(logo, "logo");
    auto* message = UiKit::Object("Message", frame.body, {0.5f, 1}, {760, 190}, {0, -365});
    UiKit::LocalizedLabel(message, "A new version is available.", LabelRole::Body);
    // Only a forced update says why there is no way on.
    auto* force = UiKit::Object("Force", frame.body, {0.5f, 0}, {760, 120}, {0, 120});
    UiKit::LocalizedLabel(force, "Please update to keep playing.", LabelRole::Body);
    // Off in the layout as built. The line sits 120 above the bottom edge and Later 110, both
    // centred, so the two would overlap if both were active.
    force->SetActive(false);

    // The names "Update" and "Later" are the last steps of kUpdateButtonPath and kLaterButtonPath;
    // rename an object here and its path must change too.
    auto update = UiKit::Button("Update", frame.body, {0.5f, 0}, {620, 180}, {0, 300},
                                {.sprite = "button_green",
                                 .labelSize = {540, 110},
                                 .labelOffset = {0, 6},
                                 .labelKey = "Update Now"});
    auto later = UiKit::Button("Later", frame.body, {0.5f, 0}, {620, 150}, {0, 110},
                               {.sprite = "button_blue",
                                .labelSize = {540, 100},
                                .labelOffset = {0, 6},
                                .labelKey = "Later"});

    auto* controller = frame.root->AddComponent<AppUpdateViewController>();
    AppUpdateViewController::Parts controllerParts;
    controller->SetVisibleObject(frame.root);
    controller->SetInteractableObject(frame.root);
    controllerParts.updateButton = update.object;
    controllerParts.laterButton = later.object;
    controllerParts.forceMessage = force;
    update.button->onClick.Add(controller, &AppUpdateViewController::OnClickUpdate);
    later.button->onClick.Add(controller, &AppUpdateViewController::OnClickLater);
    // The parts are moved out here, so one filled in after this line would not reach the
    // controller.
    controller->SetParts(std::move(controllerParts));
    return frame.root;
}

}  // namespace Brindle::UI::View
