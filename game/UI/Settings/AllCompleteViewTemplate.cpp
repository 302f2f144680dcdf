/*
 * Builds the all-complete screen in code: a banner, a trophy on its glow, three stars, a message
 * card and the home button. Build creates the root with its visibility and input components, adds
 * the view controller, then hangs the artwork below the root. The home button goes into a local
 * Parts, which reaches the controller through SetParts just before the root is returned.
 */
#include "game/UI/Settings/AllCompleteViewTemplate.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Result/ResultTemplates.h"
#include "game/UI/Settings/AllCompleteViewController.h"

namespace Brindle::UI::Settings {

namespace {
using Engine::GameObject;
using Tools::LabelRole;
using Tools::UiKit;

// Adds one localized line, 860 wide, anchored to the parent's top centre; y is the offset from
// there, so lower lines take larger negative values.
void Line(GameObject* parent, const char* name, const char* key, LabelRole role, float y, float height) {
    auto* line = UiKit::Object(name, parent, {0.5f, 1}, {860, height}, {0, y});
    UiKit::LocalizedLabel(line, key, role);
}
}  // namespace

// Hands over only the address of Build; the screen's objects are made when Build is called with a
// parent.
void AllCompleteViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* AllCompleteViewTemplate::Build(GameObject* parent) {
    auto* root = UiKit::Stretched("AllComplete", parent);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<AllCompleteViewController>();
    AllCompleteViewController::Parts viewParts;
    // The root is both the object shown or hidden and the one whose input is switched, so the
    // whole screen changes as one.
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);

    Result::ResultTemplates::Banner(root, "Congratulations!", {0, -260});
    // Glow and trophy share one anchor and offset; at 900 against 460 the glow reaches out beyond
    // the trophy.
    auto* rays = UiKit::Object("Rays", root, {0.5f, 1}, {900, 900}, {0, -760});
    UiKit::AtlasImage(rays, "rays", Tools::Palette::Glow);
    auto* trophy = UiKit::Object("Trophy", root, {0.5f, 1}, {460, 460}, {0, -760});
    UiKit::AtlasImage(trophy, "trophy");
    for (int i = 0; i < 3; ++i) {
        // Spreads the stars at x -200, 0 and 200; the middle one (i == 1) sits 40 higher, at -460
        // against -500.
        const float x = -200.0f + 200.0f * static_cast<float>(i);
        const float y = i == 1 ? -460.0f : -500.0f;
        UiKit::AtlasImage(UiKit::Object("Star" + std::to_string(i), root, {0.5f, 1}, {120, 120}, {x, y}), "star");
    }

    auto* card = UiKit::Object("Card", root, {0.5f, 1}, {940, 380}, {0, -1200});
    UiKit::AtlasImage(card, "card_white");
    Line(card, "Done", "You have completed every level!", LabelRole::Title, -110, 150);
    Line(card, "Soon", "More levels are coming soon.", LabelRole::Body, -265, 110);

    // Anchored to the bottom edge, unlike the artwork above, so it keeps its distance from the
    // bottom on any screen height.
    auto home = UiKit::Button(kHomePath, root, {0.5f, 0}, {620, 190}, {0, 260},
                              {.sprite = "button_green",
                               .labelSize = {520, 120},
                               .labelOffset = {0, 6},
                               .labelKey = "Home"});
    viewParts.homeButton = home.object;
    home.button->onClick.Add(view, &AllCompleteViewController::OnClickHome);
    // The view system checks these parts through RequireParts, so they must be set before the
    // screen is opened.
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Settings
