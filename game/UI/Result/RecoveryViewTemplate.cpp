/*
 * Builds the object tree of the recovery offer and connects it to its controller. Build starts
 * from the shared popup frame, stacks the countdown, the streak message, the two ways to continue
 * and the refusal on the card, and leaves a native ad slot under the root. The pieces are
 * collected in one Parts value as they are made, clicks are bound straight to the controller's
 * methods, and the Parts value is handed over in a single call at the end.
 */
#include "game/UI/Result/RecoveryViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "engine/resources/Templates.h"
#include "game/Tools/Palette.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Game/GameTemplates.h"
#include "game/UI/Game/Timer.h"
#include "game/UI/Result/RecoveryViewController.h"
#include "game/UI/Result/ResultTemplates.h"
#include "game/UI/Result/VideoReward.h"

namespace Brindle::UI::Result {

namespace {
using Engine::GameObject;
using Tools::LabelRole;
using Tools::UiKit;

}  // namespace

void RecoveryViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* RecoveryViewTemplate::Build(GameObject* parent) {
    auto frame = Tools::PopupFrame::Build("Recovery", parent, {.cardSize = {920, 1160},
                                                               .titleKey = "Continue playing?",
                                                               .closeButton = false});
    auto* root = frame.root;
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<RecoveryViewController>();
    RecoveryViewController::Parts viewParts;
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);
    viewParts.interactableArea = frame.card->AddComponent<GameFramework::CanvasGroupController>();

    // Offsets in this column are centres measured from the top of the body: the countdown takes
    // -20 to -320, the message -345 to -495, the buttons -535 to -705 and the refusal -755 to
    // -885. Making one taller means moving those below it.
    auto* time = UiKit::Object("Time", frame.body, {0.5f, 1}, {300, 300}, {0, -170});
    viewParts.timeUIController = ResultTemplates::FadeElement(time);
    auto* timer = Game::GameTemplates::BuildCountdown(time);
    timer->transform().Place({0.5f, 0.5f}, {230, 230});
    timer->transform().SetLocalScale(1.25f);
    timer->SetShowImageNumber(true);
    viewParts.timer = timer;

    auto* message = UiKit::Object("StreakMessage", frame.body, {0.5f, 1}, {760, 150}, {0, -420});
    viewParts.textWinningStreakMessage = 
        UiKit::LocalizedLabel(message, "Winning streak_Resurrection", LabelRole::Body);

    auto* area = UiKit::Object("RecoveryArea", frame.body, {0.5f, 1}, {700, 170}, {0, -620});
    viewParts.recoveryUIController = ResultTemplates::PopElement(area);
    // Both buttons are shown with the area, which is the element that pops.
    auto video =
        ResultTemplates::VideoButton(kVideoName, area, {0, -85}, {700, 170}, "button_green", "Continue", false, false);
    // Fills the same rectangle as the video button, so the two lie on top of each other whenever
    // both are active.
    auto gems = ResultTemplates::TextButton(kGemName, area, {0, -85}, {700, 170}, "button_green", "Continue", false);
    // The price beside the label: "80" and a gem.
    gems.label->transform().SetSizeDelta({360, 100});
    gems.label->transform().SetAnchoredPosition({-90, 6});
    // Measured from the button's centre, the label now ends at 90 and the price box runs from 105
    // to 255, so the two do not meet.
    auto* price = UiKit::Object("Price", gems.button, {1, 0.5f}, {150, 96}, {-170, 6});
    auto* priceText = UiKit::Label(price, "", LabelRole::ItemCount);
    UiKit::AtlasImage(UiKit::Object("Gem", gems.button, {1, 0.5f}, {76, 76}, {-68, 6}), "gem");
    viewParts.recoveryButton = video.root;
    viewParts.gemRecoveryButton = gems.root;
    viewParts.gemRecoveryText = priceText;
    video.button->GetComponent<Engine::Button>()->onClick.Add(view, &RecoveryViewController::OnClickRecovery);
    gems.button->GetComponent<Engine::Button>()->onClick.Add(view, &RecoveryViewController::OnClickGemRecovery);
    AttachRewardVideoLook(video.button);

    auto no = ResultTemplates::TextButton(kNoName, frame.body, {0, -820}, {460, 130}, "button_grey", "No, thanks");
    // The refusal keeps the default element flag, so its root has a UIElementController to fetch;
    // the two continue buttons were built without one.
    viewParts.noUIController = no.root->GetComponent<GameFramework::UI::UIElementController>();
    viewParts.noButton = no.button;
    no.button->GetComponent<Engine::Button>()->onClick.Add(view, &RecoveryViewController::OnClickNo);

    // Hangs from the root, not the card, so it sits at the bottom of the screen and outside the
    // card's canvas group.
    viewParts.nativeAdRect = ResultTemplates::NativeSlot(root);
    // Comes last because the parts are moved out: a field set on viewParts after this would not
    // reach the view.
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Result
