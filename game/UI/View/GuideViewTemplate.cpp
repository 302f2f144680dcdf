/*
 * Builds the lesson popup and registers the builder under its path. The root's children are made
 * from back to front: the dimming, the content layer that receives the lifted elements, then the
 * message box. The box is only a starting layout, since the controller chooses its text, its place
 * and the side of its notch when the lesson is known.
 */
#include "game/UI/View/GuideViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/resources/Templates.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/View/GuideViewController.h"

namespace Brindle::UI::View {

namespace {

using Tools::LabelRole;
using Tools::Palette;
using Tools::UiKit;

}  // namespace

void GuideViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* GuideViewTemplate::Build(Engine::GameObject* parent) {
    auto* root = UiKit::Stretched("Guide", parent);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);

    // The dimming takes every tap that is not meant for a lifted element or the box.
    auto* background = UiKit::Stretched("Background", root);
    auto* backdrop = background->AddComponent<Engine::Image>();
    backdrop->SetColor(Palette::Backdrop);
    backdrop->SetRaycastTarget(true);
    // Empty until the controller puts its holders here. It lies after the background, so lifted
    // elements show above the dimming, and its own canvas group lets their taps be switched
    // without touching the OK button.
    auto* content = UiKit::Stretched("Content", root);
    auto* contentGroup = content->AddComponent<GameFramework::CanvasGroupController>();

    // The message box: a white card over its shadow, a notch that points at the element,
    // the message and OK.
    auto* box = UiKit::Object("Box", root, {0.5f, 0.5f}, {900, 400});
    auto* shadow = UiKit::Object("Shadow", box, {0.5f, 0.5f}, {900, 400}, {0, -12});
    UiKit::AtlasImage(shadow, "card_white", Palette::CardShadow);
    // A square turned by 45 degrees, made before the card so that the card covers its inner half
    // and only a triangle sticks out. PlaceBox moves it to the box's upper or lower edge.
    auto* notch = UiKit::Object("Notch", box, {0.5f, 0.5f}, {56, 56});
    notch->transform().SetRotation(45);
    UiKit::AtlasImage(notch, "white", Palette::CardWhite);
    auto* card = UiKit::Stretched("Card", box);
    // The card takes taps as well, so a tap on the box beside OK does not reach what lies behind
    // it.
    UiKit::AtlasImage(card, "card_white", Palette::CardWhite)->SetRaycastTarget(true);
    auto* text = UiKit::Object("Message", box, {0.5f, 1}, {800, 200}, {0, -130});
    // Has no sentence yet; GenerateUI sets the key when the view is initialised.
    auto* message = UiKit::LocalizedLabel(text, "", LabelRole::Body);
    // The names "Box" and "Ok" together form kOkButtonPath.
    auto ok = UiKit::Button("Ok", box, {0.5f, 0}, {360, 130}, {0, 100},
                            {.sprite = "button_green",
                             .labelSize = {300, 90},
                             .labelOffset = {0, 5},
                             .labelKey = "OK"});

    auto* controller = root->AddComponent<GuideViewController>();
    GuideViewController::Parts controllerParts;
    controller->SetVisibleObject(root);
    controller->SetInteractableObject(root);
    controllerParts.imageBackground = background;
    controllerParts.box = box;
    controllerParts.notch = notch;
    controllerParts.message = message;
    controllerParts.guideContent = contentGroup;
    ok.button->onClick.Add(controller, &GuideViewController::OnClickOk);
    controller->SetParts(std::move(controllerParts));
    return root;
}

}  // namespace Brindle::UI::View
