/*
 * Builds the free-gems popup on the shared popup frame and wires it to its controller. The gem,
 * message and video button go into the frame's body, while the visibility and input components sit
 * on its root. The message label and the reward button are collected in a local Parts and handed
 * over at the end. A video that closes after finishing calls OnVideoFinish, which pays and closes
 * the popup.
 */
#include "game/UI/Settings/FreeDiamondsViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "game/Tools/Palette.h"
#include "game/Tools/PopupFrame.h"
#include "game/UI/Ads/RewardVideoButton.h"
#include "game/UI/Settings/FreeDiamondsViewController.h"
#include "game/UI/Settings/SettingsTemplates.h"

namespace Brindle::UI::Settings {

// Hands over only the address of Build; nothing is created until it is called with a parent.
void FreeDiamondsViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* FreeDiamondsViewTemplate::Build(Engine::GameObject* parent) {
    using Tools::Palette;
    using Tools::UiKit;
    auto frame = Tools::PopupFrame::Build("FreeDiamonds", parent, {.cardSize = {920, 1160}, .titleKey = "Free Gems"});
    auto* root = frame.root;
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<FreeDiamondsViewController>();
    FreeDiamondsViewController::Parts viewParts;
    // Visibility and input both act on the root, so they cover the card and everything in it.
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);
    frame.close->onClick.Add(view, &FreeDiamondsViewController::OnClickClose);

    // The gems on their glow.
    auto* rays = UiKit::Object("Rays", frame.body, {0.5f, 1}, {520, 520}, {0, -230});
    // The glow has the gem's anchor and offset but twice its size, 520 against 260, so it shows
    // around the gem.
    UiKit::AtlasImage(rays, "rays", Palette::Glow);
    UiKit::AtlasImage(UiKit::Object("Gem", frame.body, {0.5f, 1}, {260, 260}, {0, -230}), "gem_big");

    auto* message = UiKit::Object("Message", frame.body, {0.5f, 1}, {780, 150}, {0, -560});
    // The {0} in the key is filled by the controller's OnInitialize, not here, so the amount lives
    // only in the controller's constants.
    viewParts.textMassage = UiKit::LocalizedLabel(message, "Watch a video to get {0} gems!", Tools::LabelRole::Body);

    // No labelKey is given because the button carries an icon as well: the icon goes left of the
    // middle and a separate, narrower label to the right.
    auto video = UiKit::Button("Video", frame.body, {0.5f, 1}, {620, 180}, {0, -780}, {.sprite = "button_green"});
    UiKit::AtlasImage(UiKit::Object("Icon", video.object, {0.5f, 0.5f}, {120, 120}, {-190, 6}), "icon_video");
    auto* label = UiKit::Object("Label", video.object, {0.5f, 0.5f}, {360, 110}, {60, 6});
    UiKit::LocalizedLabel(label, "Watch", Tools::LabelRole::Button);
    auto* reward = video.object->AddComponent<Ads::RewardVideoButton>();
    // Marks requests from this button as coming from the free-gems popup.
    reward->SetRequestSource(Brindle::Ads::RewardRequestSource::FreeDiamonds);
    viewParts.rewardVideoButton = reward;
    reward->OnRewardVideoCloseAndFinish().Add(view, &FreeDiamondsViewController::OnVideoFinish);
    // No taps on the popup while its video plays.
    reward->HoldWhilePlaying(view);
    // Dims the button's own image while no video is loaded, so the player can see that a press has
    // nothing to play.
    reward->DimWhileNotLoaded(video.image);
    // Comes after both parts are filled; the controller's OnInitialize uses them without a null
    // check of its own.
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Settings
