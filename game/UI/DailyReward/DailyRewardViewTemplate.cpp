/*
 * Builds the popup's object tree in code and wires it to its controller. Register hands Build to
 * the template registry under kPath; Build makes the frame, the seven days, the video button and
 * the close button, collecting references in a local Parts as it goes. Listeners are bound here,
 * before the controller initialises the video button, and the finished Parts is handed over at the
 * end. Object names matter, since the path constants and DayButtonPath spell them out.
 */
#include "game/UI/DailyReward/DailyRewardViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "engine/resources/Templates.h"
#include "game/Tools/Palette.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Ads/RewardVideoButton.h"
#include "game/UI/DailyReward/DailyRewardViewController.h"

namespace Brindle::UI::DailyReward {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Tools::LabelRole;
using Tools::Palette;
using Tools::UiKit;

constexpr Vec2 kDaySize{190, 250};
constexpr float kDayGap = 20;

// Builds one day around its centre point, given from the top middle of the parent. The highlight,
// the gems and the check mark are separate objects, because DailyRewardButton switches each of
// them on its own.
DailyRewardButton* BuildDay(GameObject* parent, int day, Vec2 at) {
    auto parts = UiKit::Button("Day" + std::to_string(day), parent, {0.5f, 1}, kDaySize, at, {.sprite = "day_background"});
    auto* object = parts.object;
    // Created first among the day's layers, so the chip and the gems are drawn over the highlight.
    auto* today = UiKit::Stretched("Today", object);
    UiKit::AtlasImage(today, "day_background_today");

    auto* chip = UiKit::Object("Chip", object, {0.5f, 1}, {kDaySize.x - 24, 60}, {0, -42});
    UiKit::AtlasImage(chip, "card_blue");
    auto* dayText = UiKit::LocalizedLabel(UiKit::Stretched("Text", chip), "Day {index}", LabelRole::DayName);

    // The gems and their number; a check mark takes their place once collected.
    auto* icon = UiKit::Stretched("Icon", object);
    // The last day stands out with the larger gem picture, 118 units wide instead of 92.
    const bool last = day == Configure::DailyRewardTypeCount;
    UiKit::AtlasImage(UiKit::Object("Gem", icon, {0.5f, 0.5f}, last ? Vec2{118, 118} : Vec2{92, 92}, {0, -2}),
                      last ? "gem_big" : "gem");
    // A child of the icon object like the gem, so hiding that one object on collection removes the
    // number too. The text stays empty until the button initialises.
    auto* value =
        UiKit::Label(UiKit::Object("Value", icon, {0.5f, 0}, {kDaySize.x - 16, 76}, {0, 46}), "", LabelRole::DayValue);
    auto* collected = UiKit::Object("Collected", object, {0.5f, 0.5f}, {116, 116}, {0, -24});
    UiKit::AtlasImage(collected, "check");

    auto* button = object->AddComponent<DailyRewardButton>();
    // Days count from 1 here but the type values from 0, so day 7 becomes type value 6.
    button->SetType(static_cast<Configure::DailyRewardType>(day - 1));
    button->SetParts({.button = parts.button,
                      .imageCanCollect = today,
                      .imageIcon = icon,
                      .textDay = dayText,
                      .textValue = value,
                      .imageCollect = collected});
    return button;
}

}  // namespace

// Must match the names given in Build and BuildDay: day 3 gives Card/Body/Days/Day3.
std::string DailyRewardViewTemplate::DayButtonPath(int day) { return "Card/Body/Days/Day" + std::to_string(day); }

void DailyRewardViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* DailyRewardViewTemplate::Build(GameObject* parent) {
    auto frame = Tools::PopupFrame::Build("DailyReward", parent, {.cardSize = {960, 1380}, .titleKey = "Daily Reward"});
    frame.root->AddComponent<GameFramework::CanvasGroupController>();
    frame.root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(frame.root);
    // This group sits on the card, apart from the root's own group. The controller turns its
    // raycasts on and off through EnableInteractable and DisableInteractable.
    auto* area = frame.card->AddComponent<GameFramework::CanvasGroupController>();

    auto* lead = UiKit::Object("Lead", frame.body, {0.5f, 1}, {800, 110}, {0, -55});
    UiKit::LocalizedLabel(lead, "Come back every day for free gems.", LabelRole::Body);

    auto* controller = frame.root->AddComponent<DailyRewardViewController>();
    DailyRewardViewController::Parts controllerParts;
    auto* days = UiKit::Stretched("Days", frame.body);
    // The buttons are added in day order, so day 1 has index 0 in the controller's list; the click
    // handler and CollectableIndex both use that index.
    for (int day = 1; day <= Configure::DailyRewardTypeCount; ++day) {
        // Four in the first row, three in the second.
        const int row = day <= 4 ? 0 : 1;
        const int inRow = row == 0 ? 4 : 3;
        // Columns start again at 0 in the second row: day 4 is column 3, day 5 is column 0.
        const int column = row == 0 ? day - 1 : day - 5;
        // The full width of the row with its gaps, so that each row is centred by itself: four
        // days take 4 * 190 + 3 * 20 = 820, three take 610.
        const float width = static_cast<float>(inRow) * kDaySize.x + static_cast<float>(inRow - 1) * kDayGap;
        // Centre of the day, counted from the middle of the row. The first row gives -315, -105,
        // 105 and 315, the second -210, 0 and 210.
        const float x = -width / 2 + kDaySize.x / 2 + static_cast<float>(column) * (kDaySize.x + kDayGap);
        // The rows start 150 below the top, which clears the 110 high lead text. Their centres lie
        // at -275 and -555, leaving 30 between them.
        const float y = -150 - kDaySize.y / 2 - static_cast<float>(row) * (kDaySize.y + 30);
        controllerParts.dailyRewardButtons.emplace_back(BuildDay(days, day, {x, y}));
    }

    auto* caption = UiKit::Object("VideoCaption", frame.body, {0.5f, 0}, {800, 100}, {0, 300});
    auto* textReward = UiKit::LocalizedLabel(caption, "Watch a video to get {times} the reward!", LabelRole::Body);

    auto video = UiKit::Button("Video", frame.body, {0.5f, 0}, {620, 180}, {0, 140}, {.sprite = "button_green"});
    UiKit::AtlasImage(UiKit::Object("Icon", video.object, {0.5f, 0.5f}, {120, 120}, {-190, 6}), "icon_video");
    // Left empty here; the controller writes the amount when there is a day to collect.
    auto* count = UiKit::Label(UiKit::Object("Count", video.object, {0.5f, 0.5f}, {280, 120}, {20, 10}), "",
                               LabelRole::Button);
    UiKit::AtlasImage(UiKit::Object("Gem", video.object, {0.5f, 0.5f}, {84, 84}, {200, 6}), "gem");
    auto* reward = video.object->AddComponent<Ads::RewardVideoButton>();
    reward->SetRequestSource(Brindle::Ads::RewardRequestSource::DailyReward);

    // The close button comes after a moment: it fades in on its own.
    auto* close = frame.close->gameObject();
    close->AddComponent<GameFramework::CanvasGroupController>();
    close->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(close);
    auto* closeElement = close->AddComponent<GameFramework::UI::UIElementController>();
    // The element drives the close button alone, so the controller can show it later than the rest
    // of the popup.
    closeElement->SetVisibleObject(close);
    closeElement->SetInteractableObject(close);

    controller->SetVisibleObject(frame.root);
    controller->SetInteractableObject(frame.root);
    controllerParts.interactableArea = area;
    controllerParts.noUIElementController = closeElement;
    controllerParts.video = video.object;
    controllerParts.rewardVideoButton = reward;
    controllerParts.textReward = textReward;
    controllerParts.textVideoRewardCount = count;
    frame.close->onClick.Add(controller, &DailyRewardViewController::OnClickClose);
    reward->OnRewardVideoCloseAndFinish().Add(controller, &DailyRewardViewController::OnVideoButtonFinish);
    // No taps on the popup while its video plays.
    reward->HoldWhilePlaying(controller);
    reward->DimWhileNotLoaded(video.image);
    // Moved last, once every reference is set; controllerParts must not be used after this.
    controller->SetParts(std::move(controllerParts));
    return frame.root;
}

}  // namespace Brindle::UI::DailyReward
