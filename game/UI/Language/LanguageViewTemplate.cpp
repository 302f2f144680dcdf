/*
 * Builds the language popup: a card whose height follows the number of languages, an empty list,
 * and the marker in it. Build makes no language buttons; it passes BuildButton to the
 * LanguageViewController, which calls it for each known language when it initialises. Button names
 * come from one helper, so ButtonPath finds what BuildButton made. Row size, spacing and marker
 * margin are shared constants that keep list, rows and marker in step.
 */
#include "game/UI/Language/LanguageViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Tools/Palette.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Language/LanguageViewController.h"

namespace Brindle::UI::Language {

namespace {
using Engine::GameObject;
using Engine::Vec2;
using GameFramework::Localization::Language;
using Tools::LabelRole;
using Tools::Palette;
using Tools::UiKit;

constexpr Vec2 kRowSize{760, 150};
constexpr float kRowSpacing = 26;
constexpr float kMarkerMargin = 12;

std::string ButtonName(Language language) { return "Language" + std::string(ToString(language)); }

// Returns the button wired but not initialised: the caller still has to set its language and state
// and then initialise it.
LanguageButton* BuildButton(GameObject* parent, Language language) {
    // The position is left at zero because the list's layout places the row.
    auto parts = UiKit::Button(ButtonName(language), parent, {0.5f, 1}, kRowSize, {}, {.sprite = "option_normal"});
    auto* object = parts.object;

    auto* flag = UiKit::Object("Flag", object, {0, 0.5f}, {150, 100}, {120, 0});
    // The sprite name is put together the same way as in the flag list in Build, so both must
    // change together.
    auto* flagImage = UiKit::AtlasImage(flag, "flag_" + std::string(ToString(language)));

    auto* name = UiKit::Object("Name", object, {0, 0.5f}, {420, 90}, {430, 8});
    auto style = Tools::LabelStyle::For(LabelRole::Body);
    style.alignment = Engine::TextAlignment::MiddleLeft;
    style.wrap = false;
    // Empty for now; LanguageButton writes the name when it initialises.
    auto* text = UiKit::Label(name, "", style);

    // The current language's underline: fades in, then runs out from the flag's side.
    auto* underline = UiKit::Object("Highlight", object, {0, 0.5f}, {420, 14}, {430, -44});
    auto* highlight = UiKit::AtlasImage(underline, "bar_fill");
    // The fill amount that LanguageButton animates only has an effect on an image of the filled
    // type.
    highlight->SetType(Engine::Image::Type::Filled);
    highlight->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    highlight->SetFillOrigin(0);

    // Active as built; LanguageButton hides it on initialising if the language is selectable.
    auto* lock = UiKit::Object("Lock", object, {1, 0.5f}, {76, 76}, {-80, 4});
    UiKit::AtlasImage(lock, "lock");

    // Under the name while the language's levels are being downloaded.
    auto* loading = UiKit::Object("Loading", object, {0, 0.5f}, {420, 50}, {430, -42});
    auto loadingStyle = Tools::LabelStyle::For(LabelRole::Hint);
    loadingStyle.alignment = Engine::TextAlignment::MiddleLeft;
    loadingStyle.wrap = false;
    UiKit::LocalizedLabel(loading, LanguageButton::kLoadingKey, loadingStyle);
    // Hidden until LanguageButton finds the row both selectable and loading.
    loading->SetActive(false);

    auto* button = object->AddComponent<LanguageButton>();
    button->SetImageFlag(flagImage);
    button->SetTextLanguage(text);
    button->SetImageCurrent(highlight);
    button->SetBackground(parts.image);
    button->SetImageLock(lock);
    button->SetLoadingLine(loading);
    // The click goes to the component on the same object, so each row answers for its own
    // language.
    parts.button->onClick.Add(button, &LanguageButton::OnClick);
    return button;
}
}  // namespace

std::string LanguageViewTemplate::ButtonPath(Language language) {
    // Gives "Card/Body/List/Language" followed by the language's ToString name. This holds only
    // while the list object below is called "List".
    return std::string(kListPath) + "/" + ButtonName(language);
}

void LanguageViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* LanguageViewTemplate::Build(GameObject* parent) {
    const int count = GameFramework::Localization::LanguageCount;
    // Spacing falls only between rows: three languages give 3 * 150 + 2 * 26 = 502.
    const float listHeight = static_cast<float>(count) * kRowSize.y + static_cast<float>(count - 1) * kRowSpacing;
    // The card takes the title, padding above and below, and the full list, so each added language
    // makes it 176 taller.
    const float cardHeight = Tools::PopupFrame::kTitleHeight + 2 * Tools::PopupFrame::kPadding + listHeight;
    auto frame = Tools::PopupFrame::Build("Language", parent, {.cardSize = {920, cardHeight},
                                                               .titleKey = "Select Language"});
    auto* root = frame.root;
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<LanguageViewController>();
    LanguageViewController::Parts viewParts;
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);
    frame.close->onClick.Add(view, &LanguageViewController::OnClickClose);

    // Wider than a row by the marker's margin on both sides: 760 + 24 = 784.
    auto* list = UiKit::Object("List", frame.body, {0.5f, 1}, {kRowSize.x + 2 * kMarkerMargin, listHeight},
                               {0, -20}, {0.5f, 1});
    auto* layout = list->AddComponent<Engine::VerticalLayoutGroup>();
    // The layout only positions the rows; with control and expansion switched off they keep their
    // 760 by 150.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(kRowSpacing);
    layout->SetChildAlignment(Engine::TextAnchor::UpperCenter);

    // The marker: a green ring behind the current language's button.
    auto* marker = UiKit::Object("Current", list, {0.5f, 1}, kRowSize + Vec2{2 * kMarkerMargin, 2 * kMarkerMargin});
    // Without this the marker would take up a row of its own, and the layout would override the
    // position the controller gives it.
    marker->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    UiKit::AtlasImage(marker, "option_valid");

    std::vector<Engine::SpritePtr> flags;
    for (int i = 0; i < count; ++i) {
        // Pushed in the order of the enum values, because the controller uses the Language value
        // as index. This relies on the values running from 0 to count - 1.
        flags.push_back(Engine::Sprite::FromAtlas(UiKit::kAtlas, "flag_" + std::string(ToString(static_cast<Language>(i)))));
    }
    viewParts.scrollAreaContent = list;
    viewParts.current = marker;
    viewParts.flags = std::move(flags);
    // Passes the function itself; it runs once for each known language when the controller
    // initialises.
    viewParts.languageButtonTemplate = &BuildButton;
    // The builder, the list and the marker are required by the controller's parts check; the flags
    // are not.
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Language
