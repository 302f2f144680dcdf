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

void Localize(Engine::Text* text, const char* key) {
    text->gameObject()->AddComponent<GameFramework::Localization::LocalizationText>()->SetKey(key);
}

}  // namespace

void AppUpdateViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* AppUpdateViewTemplate::Build(Engine::GameObject* parent) {
    auto frame = Tools::PopupFrame::Build("AppUpdate", parent, {.cardSize = {920, 1120}, .closeButton = false});
    frame.root->AddComponent<GameFramework::CanvasGroupController>();
    frame.root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(frame.root);
    Localize(frame.title, "Update");

    auto* logo = UiKit::Object("Logo", frame.body, {0.5f, 1}, {448, 210}, {0, -130});
    UiKit::AtlasImage(logo, "logo");
    auto* message = UiKit::Object("Message", frame.body, {0.5f, 1}, {760, 190}, {0, -365});
    Localize(UiKit::Label(message, "", LabelRole::Body), "A new version is available.");
    // Only a forced update says why there is no way on.
    auto* force = UiKit::Object("Force", frame.body, {0.5f, 0}, {760, 120}, {0, 120});
    Localize(UiKit::Label(force, "", LabelRole::Body), "Please update to keep playing.");
    force->SetActive(false);

    auto update = UiKit::Button("Update", frame.body, {0.5f, 0}, {620, 180}, {0, 300},
                                {.sprite = "button_green", .labelSize = {540, 110}, .labelOffset = {0, 6}});
    Localize(update.label, "Update Now");
    auto later = UiKit::Button("Later", frame.body, {0.5f, 0}, {620, 150}, {0, 110},
                               {.sprite = "button_blue", .labelSize = {540, 100}, .labelOffset = {0, 6}});
    Localize(later.label, "Later");

    auto* controller = frame.root->AddComponent<AppUpdateViewController>();
    AppUpdateViewController::Parts controllerParts;
    controller->SetVisibleObject(frame.root);
    controller->SetInteractableObject(frame.root);
    controllerParts.updateButton = update.object;
    controllerParts.laterButton = later.object;
    controllerParts.forceMessage = force;
    Engine::Ref<AppUpdateViewController> self(controller);
    update.button->onClick.Add([self] {
        if (self) self->OnClickUpdate();
    });
    later.button->onClick.Add([self] {
        if (self) self->OnClickLater();
    });
    controller->SetParts(std::move(controllerParts));
    return frame.root;
}

}  // namespace Brindle::UI::View
