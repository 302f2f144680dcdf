#include "game/UI/Home/HomeViewTemplate.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/Animation/ButtonAnimationController.h"
#include "GameFramework/Runtime/Animation/ButtonSoundController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationImage.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "engine/input/Button.h"
#include "engine/resources/Templates.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Home/HomeViewController.h"

namespace Brindle::UI::View {

using Tools::UiKit;

namespace {

// A pressable picture: press feedback, click sound, and `onClick`.
Engine::Button* MakeButton(Engine::GameObject* o, const std::string& sprite) {
    UiKit::AtlasImage(o, sprite)->SetRaycastTarget(true);
    auto* button = o->AddComponent<Engine::Button>();
    o->AddComponent<GameFramework::UI::ButtonController>();
    o->AddComponent<GameFramework::Animation::ButtonAnimationController>();
    o->AddComponent<GameFramework::Animation::ButtonSoundController>();
    return button;
}

}  // namespace

void HomeViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* HomeViewTemplate::Build(Engine::GameObject* parent) {
    auto* root = UiKit::Stretched("Home", parent);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    UiKit::Picture(UiKit::Stretched("Background", root), "Brindle/Sprites/Backgrounds/Home");

    auto* content = UiKit::Stretched("Content", root);
    auto* area = content->AddComponent<GameFramework::CanvasGroupController>();
    auto* contentGroup = area->CanvasGroup();

    // Where the loading screen left the logo.
    auto* targetLogo = UiKit::Object("TargetLogo", content, {0.5f, 0.5f}, {640, 300}, {0, 560});
    auto* logo = UiKit::Object("Logo", content, {0.5f, 0.5f}, {640, 300});
    UiKit::AtlasImage(logo, "logo");

    auto* title = UiKit::Object("Title", content, {0.5f, 0.5f}, {640, 110}, {0, 330});
    title->AddComponent<Engine::Image>()->SetRaycastTarget(false);
    title->AddComponent<GameFramework::Localization::LocalizationImage>()->SetKey("title");

    // The chapter card: its number and the four levels, the current one marked.
    auto* card = UiKit::Object("Card", content, {0.5f, 0.5f}, {880, 420}, {0, -20});
    UiKit::AtlasImage(card, "card_white");
    auto* chapter = UiKit::Object("Chapter", card, {0.5f, 1.0f}, {780, 110}, {0, -90});
    UiKit::Label(chapter, "", 72, UiKit::Ink(), 32);
    auto* chapterText = chapter->AddComponent<GameFramework::Localization::LocalizationText>();
    chapterText->SetKey("Chapter {index}");

    auto* controller = root->AddComponent<HomeViewController>();
    auto* marks = UiKit::Object("Levels", card, {0.5f, 0.0f}, {760, 170}, {0, 130});
    for (int i = 0; i < HomeViewController::kChapterLevels; ++i) {
        auto* mark = UiKit::Object("Level" + std::to_string(i + 1), marks, {0.5f, 0.5f}, {150, 150},
                                   {-285.0f + 190.0f * static_cast<float>(i), 0});
        auto* image = UiKit::AtlasImage(mark, "level_locked");
        auto* number = UiKit::Object("Number", mark, {0.5f, 0.5f}, {120, 90});
        auto* text = UiKit::Label(number, std::to_string(i + 1), 60, Engine::Color::White(), 24);
        text->SetShadow(UiKit::Hex("#0B1F6680"), {0, -3});
        controller->SetLevelMark(i, image, text);
    }

    auto* play = UiKit::Object("Play", content, {0.5f, 0.5f}, {780, 210}, {0, -450});
    auto* playButton = MakeButton(play, "button_green");
    auto* playLabel = UiKit::Object("Label", play, {0.5f, 0.5f}, {680, 130}, {0, 8});
    auto* playText = UiKit::Label(playLabel, "", 80, Engine::Color::White(), 32);
    playText->SetWrap(false);
    playText->SetShadow(UiKit::Hex("#2E7D1ACC"), {0, -5});
    auto* levelButtonText = playLabel->AddComponent<GameFramework::Localization::LocalizationText>();
    levelButtonText->SetKey("Play Level {index}");

    // Top left: the gem counter floats at the top right.
    auto* settings = UiKit::Object("Settings", content, {0.0f, 1.0f}, {150, 150}, {110, -110});
    auto* settingsButton = MakeButton(settings, "icon_settings");

    controller->SetVisibleObject(root);
    controller->SetInteractableObject(root);
    controller->SetInteractableArea(area);
    controller->SetLogo(logo);
    controller->SetTargetLogo(targetLogo);
    controller->SetContentGroup(contentGroup);
    controller->SetLevelButtonText(levelButtonText);
    controller->SetChapterText(chapterText);
    Engine::Ref<HomeViewController> self(controller);
    playButton->onClick.Add([self] {
        if (self) self->OnClickLevelButton();
    });
    settingsButton->onClick.Add([self] {
        if (self) self->OnClickSettingsButton();
    });
    return root;
}

}  // namespace Brindle::UI::View
