/*
 * Builds the failure screen's object tree in code and connects it to its controller. Build makes
 * the root with its fade and view, then lays out title, streak card, buttons and ad places from
 * top to bottom, gathering references in a local Parts on the way. The buttons' clicks are bound
 * to the controller's handlers, and the filled Parts is handed over last, in one move. Register
 * files Build under the template's path.
 */
#include "game/UI/Result/FailedViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "engine/resources/Templates.h"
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

// The element that fades a button sits on its root, while clicks are taken by the separate button
// object, so both are kept in Parts.
GameFramework::UI::UIElementController* ElementOf(const ResultTemplates::RewardButton& parts) {
    return parts.root->GetComponent<GameFramework::UI::UIElementController>();
}
}  // namespace

void FailedViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* FailedViewTemplate::Build(GameObject* parent) {
    auto* root = UiKit::Stretched("Failed", parent);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<FailedViewController>();
    FailedViewController::Parts viewParts;
    view->SetVisibleObject(root);
    // Root is both what is shown and what takes input, so switching interaction off after a choice
    // covers all buttons below it.
    view->SetInteractableObject(root);

    ResultTemplates::Banner(root, "Level Failed", {0, -220}, true);
    viewParts.textLevel = ResultTemplates::LevelChip(root, {0, -345});

    // The streak card: what is left of the streak, or a word of encouragement.
    auto* card = UiKit::Object("Streak", root, {0.5f, 1}, {980, 470}, {0, -430}, {0.5f, 1});
    UiKit::AtlasImage(card, "card_dark");
    auto* cheer = UiKit::Object("Cheer", card, {0.5f, 1}, {860, 90}, {0, -80});
    auto cheerStyle = Tools::LabelStyle::For(LabelRole::Caption);
    cheerStyle.color = Tools::Palette::Lemon;
    UiKit::LocalizedLabel(cheer, "Keep Going!", cheerStyle);
    auto* streakText = ResultTemplates::StreakText(card, {0, -190});
    auto* streakProgress = ResultTemplates::StreakProgress(card, {0, -330});
    viewParts.winningStreakText = streakText;
    viewParts.winningStreakProgress = streakProgress;
    // The fade elements go onto the widgets' own objects: the controller reveals text and bar
    // through these, and updates their content through the widgets themselves.
    viewParts.winningStreakProgressElement = ResultTemplates::FadeElement(streakProgress->gameObject());
    viewParts.winningStreakTextElement = ResultTemplates::FadeElement(streakText->gameObject());

    // Every button has its own place, whether a video is offered or not: a tap meant for
    // one never lands on another. The video's place stays empty without one.
    auto* buttons = UiKit::Object("Buttons", root, {0.5f, 1}, {980, 700}, {0, -980}, {0.5f, 1});
    // Taken as centres, these leave equal gaps of 34: the video button spans 0 to -170, try again
    // -204 to -374 and home -408 to -548. Changing a button's height means shifting the places
    // below it.
    const Vec2 videoPlace{0, -85}, tryAgainPlace{0, -289}, homePlace{0, -478};
    auto tryAgainVideo = ResultTemplates::VideoButton(kTryAgainVideoName, buttons, videoPlace, {720, 170}, "button_cyan",
                                                      "Try Again", true);
    // Shares the place of the video button above; the controller deactivates one of the two when
    // it initialises.
    auto skipVideo = ResultTemplates::VideoButton(kSkipVideoName, buttons, videoPlace, {720, 170}, "button_purple",
                                                  "Skip Level", false);
    auto tryAgain =
        ResultTemplates::TextButton(kTryAgainName, buttons, tryAgainPlace, {720, 170}, "button_green", "Try Again");
    auto home = ResultTemplates::TextButton(kHomeName, buttons, homePlace, {480, 140}, "button_blue", "Home");
    viewParts.tryAgainRewardUIController = ElementOf(tryAgainVideo);
    viewParts.skipRewardUIController = ElementOf(skipVideo);
    viewParts.tryAgainUIController = ElementOf(tryAgain);
    viewParts.noUIController = ElementOf(home);
    // Only the try-again video has its amount label filled in, with the reward the controller
    // pays.
    viewParts.textTryAgainReward = tryAgainVideo.amount;
    viewParts.tryAgainRewardButton = tryAgainVideo.button;
    viewParts.skipRewardButton = skipVideo.button;
    viewParts.tryAgainButton = tryAgain.button;
    viewParts.noButton = home.button;
    // Only the four click handlers are bound here; the handlers for a finished video are reached
    // from the controller's own request callbacks.
    tryAgainVideo.button->GetComponent<Engine::Button>()
        ->onClick.Add(view, &FailedViewController::OnClickTryAgainVideo);
    skipVideo.button->GetComponent<Engine::Button>()->onClick.Add(view, &FailedViewController::OnClickSkipVideo);
    tryAgain.button->GetComponent<Engine::Button>()->onClick.Add(view, &FailedViewController::OnClickTryAgain);
    home.button->GetComponent<Engine::Button>()->onClick.Add(view, &FailedViewController::OnClickNo);
    AttachRewardVideoLook(tryAgainVideo.button);
    AttachRewardVideoLook(skipVideo.button);

    // Kept for the banner when no native ad is shown.
    auto* bannerArea = UiKit::Object("BannerArea", root, {0.5f, 0}, {960, 150}, {0, 95});
    viewParts.bannerAreaUIController = ResultTemplates::FadeElement(bannerArea);
    viewParts.nativeAdRect = ResultTemplates::NativeSlot(root);
    // Has to come after the last assignment, since the move empties viewParts. A field added to
    // Parts and listed in its Fields must be filled above as well, or the screen will not open.
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Result
