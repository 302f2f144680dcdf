/*
 * Assembles the failure screen in code and registers the builder under a path. Build puts the
 * controller on the root first, then makes the banner, streak card, button column and ad places,
 * handing parts to the controller as it goes. OnClick ties each button to a member function of
 * that controller. All four buttons are built here, and the controller later takes out the ones it
 * does not offer.
 */
#include "game/UI/Result/FailedViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "engine/resources/Templates.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Result/FailedViewController.h"
#include "game/UI/Result/ResultTemplates.h"
#include "game/UI/Result/VideoReward.h"

namespace Brindle::UI::Result {

namespace {
using Engine::GameObject;
using Engine::Vec2;
using Tools::LabelRole;
using Tools::UiKit;

// Takes the handler as a member function pointer, so one helper serves all four buttons. `button`
// must already carry a Button component. The view is held in a Ref and tested at each click, so a
// click after the view is gone does nothing.
void OnClick(GameObject* button, FailedViewController* view, void (FailedViewController::*handler)()) {
    Engine::Ref<FailedViewController> self(view);
    button->GetComponent<Engine::Button>()->onClick.Add([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

// The column reads the row height from the LayoutElement added here. The element controller is
// only looked up, so ResultTemplates must have put it on the part's root already.
GameFramework::UI::UIElementController* ElementOf(const ResultTemplates::RewardButton& parts, float height) {
    parts.root->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(height);
    return parts.root->GetComponent<GameFramework::UI::UIElementController>();
}
}  // namespace

void FailedViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* FailedViewTemplate::Build(GameObject* parent) {
    auto* root = UiKit::Stretched("Failed", parent);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<FailedViewController>();
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);

    ResultTemplates::Banner(root, "Level Failed", {0, -220}, true);
    view->SetTextLevel(ResultTemplates::LevelChip(root, {0, -345}));

    // The streak card: what is left of the streak, or a word of encouragement.
    auto* card = UiKit::Object("Streak", root, {0.5f, 1}, {980, 470}, {0, -430}, {0.5f, 1});
    UiKit::AtlasImage(card, "card_dark");
    auto* cheer = UiKit::Object("Cheer", card, {0.5f, 1}, {860, 90}, {0, -80});
    // This is a copy of the caption style, so the new colour applies to this label alone.
    auto cheerStyle = Tools::LabelStyle::For(LabelRole::Caption);
    cheerStyle.color = Tools::Palette::Lemon;
    UiKit::Label(cheer, "", cheerStyle);
    cheer->AddComponent<GameFramework::Localization::LocalizationText>()->SetKey("Keep Going!");
    auto* streakText = ResultTemplates::StreakText(card, {0, -190});
    auto* streakProgress = ResultTemplates::StreakProgress(card, {0, -330});
    view->SetWinningStreak(streakText, ResultTemplates::FadeElement(streakText->gameObject()), streakProgress,
                           ResultTemplates::FadeElement(streakProgress->gameObject()));

    // The card reaches from -430 down to -900, so the column starts 80 units below it.
    auto* buttons = UiKit::Object("Buttons", root, {0.5f, 1}, {980, 700}, {0, -980}, {0.5f, 1});
    auto* layout = buttons->AddComponent<Engine::VerticalLayoutGroup>();
    // Each button keeps its own width (720 or 480) and gets its height from its LayoutElement. One
    // video, try again and home need 170 + 170 + 140 and two gaps of 34, which is 548 of the 700
    // units. All four would need 752, so the fit relies on the controller taking one video out.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(34);
    layout->SetChildAlignment(Engine::TextAnchor::UpperCenter);

    // The buttons are made in the order they stand in the column, videos above the plain ones.
    auto tryAgainVideo = ResultTemplates::VideoButton(kTryAgainVideoName, buttons, {}, {720, 170}, "button_cyan",
                                                      "Try Again", true);
    auto skipVideo =
        ResultTemplates::VideoButton(kSkipVideoName, buttons, {}, {720, 170}, "button_purple", "Skip Level", false);
    auto tryAgain = ResultTemplates::TextButton(kTryAgainName, buttons, {}, {720, 170}, "button_green", "Try Again");
    auto home = ResultTemplates::TextButton(kHomeName, buttons, {}, {480, 140}, "button_blue", "Home");
    // These heights repeat the ones given to the button makers above; change both together.
    view->SetTryAgainRewardUIController(ElementOf(tryAgainVideo, 170));
    view->SetSkipRewardUIController(ElementOf(skipVideo, 170));
    view->SetTryAgainUIController(ElementOf(tryAgain, 170));
    view->SetNoUIController(ElementOf(home, 140));
    // Only this video pays gems, so only its amount label goes to the controller, which writes
    // "+60" into it.
    view->SetTextTryAgainReward(tryAgainVideo.amount);
    view->SetButtons(tryAgainVideo.button, skipVideo.button, tryAgain.button, home.button);
    OnClick(tryAgainVideo.button, view, &FailedViewController::OnClickTryAgainVideo);
    OnClick(skipVideo.button, view, &FailedViewController::OnClickSkipVideo);
    OnClick(tryAgain.button, view, &FailedViewController::OnClickTryAgain);
    OnClick(home.button, view, &FailedViewController::OnClickNo);
    // Given to the two video buttons alone; the plain ones work whether or not a video is ready.
    AttachRewardVideoLook(tryAgainVideo.button);
    AttachRewardVideoLook(skipVideo.button);

    // Kept for the banner when no native ad is shown.
    auto* bannerArea = UiKit::Object("BannerArea", root, {0.5f, 0}, {960, 150}, {0, 95});
    // The banner place and the native slot are both built, because the choice between them is made
    // only when ShowButtons runs.
    view->SetBannerAreaUIController(ResultTemplates::FadeElement(bannerArea));
    view->SetNativeAdRect(ResultTemplates::NativeSlot(root));
    return root;
}

}  // namespace Brindle::UI::Result
