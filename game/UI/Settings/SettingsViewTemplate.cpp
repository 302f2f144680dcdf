/*
 * Builds the settings popup's object tree in code and registers the builder as a template. Build
 * makes the frame, attaches the view controller, lays out four switches and six wide buttons from
 * the top of the body down, and hands the five switch components to the controller in one call at
 * the end. The helpers reshape what SettingsTemplates returns: one makes room for an icon, one
 * adds a tick box, and one moves a switch's name from below it to its side.
 */
#include "game/UI/Settings/SettingsViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "engine/core/GameObject.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "game/Tools/Palette.h"
#include "game/Tools/PopupFrame.h"
#include "game/UI/Settings/SettingsTemplates.h"
#include "game/UI/Settings/SettingsViewController.h"

namespace Brindle::UI::Settings {

namespace {
using Engine::GameObject;
using Tools::LabelRole;
using Tools::UiKit;
using T = SettingsTemplates;

constexpr Engine::Vec2 kWideButton{700, 145};

// A wide button with an icon at its left end.
UiKit::ButtonParts IconButtonParts(const char* name, GameObject* body, float y, const char* sprite, const char* icon,
                                   const char* key) {
    auto parts = T::TextButton(name, body, y, kWideButton, sprite, key);
    // The label keeps clear of the icon.
    parts.label->gameObject()->transform().SetSizeDelta({kWideButton.x - 240, kWideButton.y * 0.6f});
    parts.label->gameObject()->transform().SetAnchoredPosition({50, 6});
    // Centred 90 from the left edge and 96 wide, the icon spans 42 to 138 of the button's 700.
    UiKit::AtlasImage(UiKit::Object("Icon", parts.object, {0, 0.5f}, {96, 96}, {90, 6}), icon);
    return parts;
}

Engine::Button* IconButton(const char* name, GameObject* body, float y, const char* sprite, const char* icon,
                           const char* key) {
    return IconButtonParts(name, body, y, sprite, icon, key).button;
}

// The practice row: a wide button with a tick box at its right end, ticked while practice is on.
PracticeSettingsButton* PracticeRow(GameObject* body, float y) {
    auto parts = IconButtonParts("Practice", body, y, "button_orange", "category_0", "Practice by category");
    // The label sits between the icon and the box.
    parts.label->gameObject()->transform().SetSizeDelta({kWideButton.x - 290, kWideButton.y * 0.6f});
    // The label is 410 wide around 355, so it runs from 150 to 560. The box, centred 85 from the
    // right edge, starts at 569.
    parts.label->gameObject()->transform().SetAnchoredPosition({5, 6});
    auto* box = UiKit::Object("Box", parts.object, {1, 0.5f}, {92, 92}, {-85, 6});
    // Neither the box nor the tick is a raycast target, so they take no tap away from the wide
    // button they lie on.
    UiKit::AtlasImage(box, "card_white")->SetRaycastTarget(false);
    auto* tick = UiKit::Object("Tick", box, {0.5f, 0.5f}, {70, 70});
    UiKit::AtlasImage(tick, "check")->SetRaycastTarget(false);
    auto* button = parts.object->AddComponent<PracticeSettingsButton>();
    button->SetTick(tick);
    return button;
}
// Four switches take two rows of two, each name beside its switch: a name as long as
// "Notificaciones" has room there at a readable size.
template <typename Switch>
Switch* SideLabel(Switch* button) {
    // Cells centred at -215 and 215 are 420 wide, which leaves 10 between the columns. The rows at
    // -95 and -265 are 170 apart, which leaves 10 between cells 160 tall.
    constexpr Engine::Vec2 kCell{420, 160};
    constexpr float kIcon = 150;
    auto* object = button->gameObject();
    auto* root = object->parent();
    // Read before Place rewrites the transform, so the switch keeps the position it was built at
    // and only its cell changes, from 200 by 300 to 420 by 160.
    const Engine::Vec2 at = root->transform().anchoredPosition();
    root->transform().Place({0.5f, 1}, kCell, at);
    // An offset of half the button's width sets it flush with the left edge of the cell.
    object->transform().Place({0, 0.5f}, {kIcon, kIcon}, {kIcon / 2, 0});
    // The overlay keeps its share of the button: 170 of 200 before, 127.5 of 150 now.
    if (auto* off = object->Find("Off")) off->transform().Place({0.5f, 0.5f}, {kIcon * 0.85f, kIcon * 0.85f}, {0, 3});
    if (auto* label = root->Find("Label")) {
        // The last argument makes the label's left middle its pivot, so it starts at 165, which is
        // 15 past the button, and with a width of 250 ends at 415 of the cell's 420.
        label->transform().Place({0, 0.5f}, {kCell.x - kIcon - 20, kCell.y}, {kIcon + 15, 0}, {0, 0.5f});
        if (auto* text = label->template GetComponent<Engine::Text>()) text->SetAlignment(Engine::TextAlignment::MiddleLeft);
    }
    return button;
}
}  // namespace

void SettingsViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* SettingsViewTemplate::Build(GameObject* parent) {
    auto frame = Tools::PopupFrame::Build("Settings", parent, {.cardSize = {920, 1760}, .titleKey = "Settings"});
    auto* root = frame.root;
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<SettingsViewController>();
    SettingsViewController::Parts viewParts;
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);
    frame.close->onClick.Add(view, &SettingsViewController::OnClickClose);

    auto* body = frame.body;
    // SideLabel returns the same component it was given, so the part stored here is the one that
    // sits in the tree.
    viewParts.musicButton = SideLabel(T::BuildSwitch<MusicSettingsButton>("Music", body, {-215, -95}, "icon_music", "Music"));
    viewParts.soundButton = SideLabel(T::BuildSwitch<SoundSettingsButton>("Sound", body, {215, -95}, "icon_sound", "Sound"));
    viewParts.notificationButton = SideLabel(T::BuildSwitch<NotificationSettingsButton>(
        "Notifications", body, {-215, -265}, "icon_notification", "Notifications"));
    viewParts.countdownButton = SideLabel(
        T::BuildSwitch<CountdownSettingsButton>("Countdown", body, {215, -265}, "icon_timer", "Countdown"));

    auto* practice = PracticeRow(body, -480);
    viewParts.practiceButton = practice;
    // The click handler holds this Ref and not the bare pointer, so it can tell when the switch is
    // gone.
    Engine::Ref<PracticeSettingsButton> practiceRef(practice);
    practice->gameObject()->GetComponent<Engine::Button>()->onClick.Add(
        [view, practiceRef] {
            // Leaving is tested before the flip. OnPracticeChanged tests it too, but by then
            // OnClick would already have flipped the switch.
            if (!practiceRef || view->IsLeaving()) return;
            practiceRef->OnClick();
            view->OnPracticeChanged();
        },
        view);
    // From here down the rows are 160 apart, which leaves 15 between buttons 145 tall.
    IconButton("Language", body, -645, "button_blue", "icon_language", "Language")
        ->onClick.Add(view, &SettingsViewController::OnClickLanguage);
    IconButton("Level", body, -805, "button_blue", "icon_star", "Level Map")
        ->onClick.Add(view, &SettingsViewController::OnClickLevel);
    IconButton("Progress", body, -965, "button_blue", "icon_progress", "Progress")
        ->onClick.Add(view, &SettingsViewController::OnClickProgress);
    IconButton("Support", body, -1125, "button_green", "icon_question", "Contact Us")
        ->onClick.Add(view, &SettingsViewController::OnClickSupport);
    IconButton("PrivacyPolicy", body, -1285, "button_purple", "icon_info", "Privacy Policy")
        ->onClick.Add(view, &SettingsViewController::OnClickPrivacyPolicy);

    // The version, quietly, at the foot of the card.
    auto* version = UiKit::Object("Version", body, {0.5f, 0}, {700, 60}, {0, 40});
    UiKit::LocalizedLabel(version, "Version {0}", LabelRole::Aside)
        ->SetInsertValues({GameFramework::Platform::PlatformUtility::GetVersionName()});
    // Handed over only now, with all five parts filled in, because RequireParts checks them as one
    // set. viewParts is moved from and must not be read after this.
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Settings
