/*
 * Builds the rate prompt and registers the builder under its path. The stars are buttons in a
 * centred row, each with an empty picture and a lit one stretched over it, and the controller
 * shows the score by switching the lit ones. The controller is added before the stars because the
 * loop binds every star to it, while its parts are handed over only at the end, when the row and
 * all lit pictures are known.
 */
#include "game/UI/View/RateViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/resources/Templates.h"
#include "game/Tools/Palette.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"
#include "game/UI/View/RateViewController.h"

namespace Brindle::UI::View {

namespace {

using Tools::LabelRole;
using Tools::UiKit;

constexpr float kStarSize = 136;
constexpr float kStarGap = 16;
}  // namespace

// Matches the names Build gives the star buttons, so StarPath(0) ends in "Stars/Star0". The index
// is not checked.
std::string RateViewTemplate::StarPath(int index) { return std::string(kStarsPath) + "/Star" + std::to_string(index); }

void RateViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* RateViewTemplate::Build(Engine::GameObject* parent) {
    auto frame = Tools::PopupFrame::Build("Rate", parent, {.cardSize = {920, 1160},
                                                           .titleKey = "Rate Us",
                                                           .closeButton = false});
    frame.root->AddComponent<GameFramework::CanvasGroupController>();
    frame.root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(frame.root);

    auto* message = UiKit::Object("Message", frame.body, {0.5f, 1}, {780, 170}, {0, -95});
    UiKit::LocalizedLabel(message, "Do you enjoy the game?", LabelRole::Body);

    // Has to exist before the loop below, which binds the star buttons to it.
    auto* controller = frame.root->AddComponent<RateViewController>();
    RateViewController::Parts controllerParts;
    // Five stars and the four gaps between them: 5 * 136 + 4 * 16 = 744, which fits the card's
    // width of 920.
    const float rowWidth = RateViewController::kStarCount * kStarSize + (RateViewController::kStarCount - 1) * kStarGap;
    auto* stars = UiKit::Object("Stars", frame.body, {0.5f, 1}, {rowWidth, kStarSize}, {0, -300});
    for (int i = 0; i < RateViewController::kStarCount; ++i) {
        // The middle of star i, measured from the middle of the row: the first at -372 + 68 =
        // -304, then 152 further for each, so star 2 is at 0 and star 4 at 304.
        const float x = -rowWidth / 2 + kStarSize / 2 + static_cast<float>(i) * (kStarSize + kStarGap);
        auto star = UiKit::Button("Star" + std::to_string(i), stars, {0.5f, 0.5f}, {kStarSize, kStarSize}, {x, 0},
                                  {.sprite = "star_empty"});
        // A child of the button, so hiding it uncovers the empty star and leaves the button there
        // to tap. It is active as built; the controller's OnInitialize turns all of them off with
        // a score of 0.
        auto* lit = UiKit::Stretched("Lit", star.object);
        UiKit::AtlasImage(lit, "star");
        controllerParts.stars[static_cast<std::size_t>(i)] = lit;
        // The index travels with the binding, so one handler serves the whole row. It has to be
        // the same index as in the stars array, or a tap would light the wrong number of stars.
        star.button->onClick.Add(controller, &RateViewController::OnClickStar, i);
    }
    auto* caption = UiKit::Object("Hint", frame.body, {0.5f, 1}, {780, 80}, {0, -440});
    UiKit::LocalizedLabel(caption, "Tap the stars to rate the game.", LabelRole::Hint);

    auto rate = UiKit::Button("Rate", frame.body, {0.5f, 0}, {620, 180}, {0, 290},
                              {.sprite = "button_green",
                               .labelSize = {540, 110},
                               .labelOffset = {0, 6},
                               .labelKey = "Rate"});
    auto later = UiKit::Button("Later", frame.body, {0.5f, 0}, {620, 150}, {0, 100},
                               {.sprite = "button_blue",
                                .labelSize = {540, 100},
                                .labelOffset = {0, 6},
                                .labelKey = "Later"});

    controller->SetVisibleObject(frame.root);
    controller->SetInteractableObject(frame.root);
    // The row itself is what shakes, and the star buttons move with it as its children.
    controllerParts.layout = stars;
    rate.button->onClick.Add(controller, &RateViewController::OnClickRate);
    later.button->onClick.Add(controller, &RateViewController::OnClickLater);
    controller->SetParts(std::move(controllerParts));
    return frame.root;
}

}  // namespace Brindle::UI::View
