/*
 * Builds the home screen as a tree of objects and wires it to its HomeViewController. Register
 * hands Build to the template registry under kPath. Build makes the root first, then the content
 * under it, and collects what the controller needs in one Parts value, which is handed over last,
 * after the clicks are bound. When category practice is enabled, the same tree is built, but part
 * of it is hidden and the category content and a mixed practice button are added.
 */
#include "game/UI/Home/HomeViewTemplate.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationImage.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/resources/Templates.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Home/HomeSelectContent.h"
#include "game/UI/Home/HomeViewController.h"

namespace Brindle::UI::View {

using Tools::LabelRole;
using Tools::UiKit;

void HomeViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* HomeViewTemplate::Build(Engine::GameObject* parent) {
    auto* root = UiKit::Stretched("Home", parent);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    UiKit::Picture(UiKit::Stretched("Background", root), "Brindle/Sprites/Backgrounds/Home");

    // The object names are part of the lookup paths: kProgressPath and kMixedPath both start at
    // "Content", so renaming this object or those buttons breaks the lookups.
    auto* content = UiKit::Stretched("Content", root);
    // A second group apart from the root's. Background is a sibling of Content, so what the
    // controller does to this group leaves the background alone.
    auto* area = content->AddComponent<GameFramework::CanvasGroupController>();
    auto* contentGroup = area->CanvasGroup();

    // Where the loading screen left the logo.
    auto* targetLogo = UiKit::Object("TargetLogo", content, {0.5f, 0.5f}, {640, 300}, {0, 560});
    // Same anchor and size as TargetLogo, which has no picture and only marks a place, so the two
    // differ in position alone.
    auto* logo = UiKit::Object("Logo", content, {0.5f, 0.5f}, {640, 300});
    UiKit::AtlasImage(logo, "logo");

    auto* title = UiKit::Object("Title", content, {0.5f, 0.5f}, {640, 110}, {0, 330});
    title->AddComponent<Engine::Image>()->SetRaycastTarget(false);
    title->AddComponent<GameFramework::Localization::LocalizationImage>()->SetKey("title");

    // The chapter card: its number and the four levels, the current one marked.
    auto* card = UiKit::Object("Card", content, {0.5f, 0.5f}, {880, 420}, {0, -20});
    UiKit::AtlasImage(card, "card_white");
    auto* chapter = UiKit::Object("Chapter", card, {0.5f, 1.0f}, {780, 110}, {0, -90});
    // {index} stays a placeholder here; the label goes to the controller as chapterText.
    auto* chapterText = UiKit::LocalizedLabel(chapter, "Chapter {index}", LabelRole::Title);

    // Added before the rest is built because the Mixed button below already binds its click to it.
    // Its parts follow only at the end.
    auto* controller = root->AddComponent<HomeViewController>();
    HomeViewController::Parts viewParts;
    auto* marks = UiKit::Object("Levels", card, {0.5f, 0.0f}, {760, 170}, {0, 130});
    for (int i = 0; i < HomeViewController::kChapterLevels; ++i) {
        // Centres lie 190 apart: for four levels x is -285, -95, 95 and 285, symmetric around the
        // middle. Marks 150 wide leave gaps of 40 and reach 360 to each side, within the row's
        // 760. Another count would need another starting offset to stay centred.
        auto* mark = UiKit::Object("Level" + std::to_string(i + 1), marks, {0.5f, 0.5f}, {150, 150},
                                   {-285.0f + 190.0f * static_cast<float>(i), 0});
        auto* image = UiKit::AtlasImage(mark, "level_locked");
        // Inside the circle with a margin: long numbers (level 1000 on) shrink to fit.
        auto* number = UiKit::Object("Number", mark, {0.5f, 0.5f}, {96, 64}, {0, 3});
        auto* text = UiKit::Label(number, std::to_string(i + 1), LabelRole::LevelNumber);
        // Picture and number of one level share an index, so the controller can change both
        // together. Both arrays must hold at least kChapterLevels entries.
        viewParts.levelMarks[static_cast<std::size_t>(i)] = image;
        viewParts.levelNumbers[static_cast<std::size_t>(i)] = text;
    }

    // The label area is smaller than the button, 680 by 130 inside 780 by 210, and sits 8 above
    // its middle.
    const auto play = UiKit::Button("Play", content, {0.5f, 0.5f}, {780, 210}, {0, -450},
                                    {.sprite = "button_green",
                                     .labelSize = {680, 130},
                                     .labelOffset = {0, 8},
                                     .labelKey = "Play Level {index}"});
    auto* playButton = play.button;
    auto* levelButtonText = play.localized;

    // Top left: the gem counter floats at the top right.
    auto* settingsButton =
        UiKit::Button("Settings", content, {0.0f, 1.0f}, {150, 150}, {110, -110}, {.sprite = "icon_settings"}).button;

    // Practice by category: the categories and their tags take the place of the title, the
    // chapter card and the play button (which stay, hidden, for what the screen keeps
    // counting on).
    if (Strategy::Category::CategoryManager::IsPracticeEnabled()) {
        title->SetActive(false);
        card->SetActive(false);
        play.object->SetActive(false);
        // Moves the logo's resting place up by 80, from 560 to 640.
        targetLogo->transform().SetAnchoredPosition({0, 640});
        // Set only in this mode; otherwise selectContent keeps its default value.
        viewParts.selectContent = HomeSelectContent::Build(content);
        // Mixed practice: below the tags, clear of a banner at the foot of the screen.
        auto mixed = UiKit::Button("Mixed", content, {0.5f, 0.5f}, {720, 150}, {0, -680},
                                   {.sprite = "button_orange",
                                    .labelSize = {640, 100},
                                    .labelOffset = {0, 6},
                                    .labelKey = "Mixed practice"});
        // Bound here, not with the other clicks below, because the button exists only in this
        // mode. Without practice, kMixedPath leads to nothing.
        mixed.button->onClick.Add(controller, &HomeViewController::OnClickMixedPractice);
    }
    // The progress page, beside the settings.
    auto* progressButton =
        UiKit::Button("Progress", content, {0.0f, 1.0f}, {150, 150}, {280, -110}, {.sprite = "icon_progress"}).button;

    // The whole root is shown, hidden and made interactable as one, while interactableArea below
    // covers only the content.
    controller->SetVisibleObject(root);
    controller->SetInteractableObject(root);
    viewParts.interactableArea = area;
    viewParts.logo = logo;
    viewParts.targetLogo = targetLogo;
    viewParts.contentGroup = contentGroup;
    viewParts.levelButtonText = levelButtonText;
    viewParts.chapterText = chapterText;
    playButton->onClick.Add(controller, &HomeViewController::OnClickLevelButton);
    settingsButton->onClick.Add(controller, &HomeViewController::OnClickSettingsButton);
    progressButton->onClick.Add(controller, &HomeViewController::OnClickProgressButton);
    // Moves the parts away, so every field must be filled before this and viewParts must not be
    // read after it.
    controller->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::View
