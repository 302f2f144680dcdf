/*
 * Builds the difficulty screen in code: a popup frame with the tag's name, one row per difficulty,
 * a don't-show-again row and a play button. Build adds the controller early, so that buttons can
 * be bound to it, gathers the pieces the controller needs in a local Parts, and hands them over in
 * one move at the end. TickBox and SymbolPictures make the pictures that the rows later change.
 */
#include "game/UI/Category/CategoryDifficultySelectViewTemplate.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "game/Tools/LabelStyle.h"
#include "game/Tools/Palette.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Category/CategoryDifficultySelectViewController.h"
#include "game/UI/Category/DifficultyButton.h"
#include "game/UI/Game/TextImageReplace.h"

namespace Brindle::UI::Category {

using Tools::LabelRole;
using Tools::UiKit;

namespace {

// A tick box at the right of a row; the tick fills in from the left.
Engine::Image* TickBox(Engine::GameObject* row, float rowWidth) {
    // The offset is from the row's centre: a width of 820 gives 820 / 2 - 90 = 320, so the
    // 110-wide box spans 265 to 375 and ends 35 short of the row's edge at 410.
    auto* box = UiKit::Object("Box", row, {0.5f, 0.5f}, {110, 110}, {rowWidth / 2 - 90, 0});
    // Neither the box nor the tick takes touches, so a tap on them still counts as a tap on the
    // row.
    UiKit::AtlasImage(box, "symbol_box")->SetRaycastTarget(false);
    auto* tick = UiKit::Object("Tick", box, {0.5f, 0.5f}, {84, 84});
    auto* mark = UiKit::AtlasImage(tick, "check");
    mark->SetRaycastTarget(false);
    // The filled type lets a fill amount between 0 and 1 show part of the tick, which
    // DifficultyButton::PlayTick animates.
    mark->SetType(Engine::Image::Type::Filled);
    mark->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    mark->SetFillOrigin(0);
    return mark;
}

}  // namespace

// Puts the replacer on the text's own object and returns it, because the caller must pass it to
// the DifficultyButton, whose UpdateUI refreshes the pictures whenever the example changes.
Game::TextImageReplace* SymbolPictures(Engine::Text* text) {
    auto* replace = text->gameObject()->AddComponent<Game::TextImageReplace>();
    replace->SetText(text);
    replace->SetTagetSize(kSymbolTagetSize);
    replace->SetPictureTemplate([](Engine::GameObject* parent) {
        auto* symbol = UiKit::Object("Symbol", parent, {0.5f, 0.5f}, {kSymbolSize, kSymbolSize});
        UiKit::AtlasImage(symbol, "symbol_box")->SetRaycastTarget(false);
        return symbol;
    });
    return replace;
}

void CategoryDifficultySelectViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

Engine::GameObject* CategoryDifficultySelectViewTemplate::Build(Engine::GameObject* parent) {
    auto frame = Tools::PopupFrame::Build("CategoryDifficultySelect", parent,
                                          {.cardSize = {960, 1500}, .titleKey = "Select Difficulty"});
    auto* root = frame.root;
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<CategoryDifficultySelectViewController>();
    // Filled piece by piece below; the view has none of it until SetParts.
    CategoryDifficultySelectViewController::Parts viewParts;
    // The root serves both as what is shown or hidden and as what takes or refuses taps, so the
    // whole popup changes together.
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);
    frame.close->onClick.Add(view, &CategoryDifficultySelectViewController::OnClickClose);

    // The tag's name over its difficulties.
    auto* tag = UiKit::Object("Tag", frame.body, {0.5f, 1}, {800, 100}, {0, -60});
    auto tagStyle = Tools::LabelStyle::For(LabelRole::Heading);
    tagStyle.color = Tools::Palette::AccentBlue;
    viewParts.tagText = UiKit::LocalizedLabel(tag, "", tagStyle);

    constexpr float kRowWidth = 820;
    for (int i = 0; i < CategoryDifficultySelectViewController::kDifficultyCount; ++i) {
        // Rows 200 tall step down by 220, leaving gaps of 20: y is -230, -450, -670. The
        // don't-show-again row is fixed at -910, so a fourth row, at -890, would overlap it; a
        // higher kDifficultyCount needs a new layout.
        auto row = UiKit::Button("Difficulty" + std::to_string(i), frame.body, {0.5f, 1}, {kRowWidth, 200},
                                 {0, -230.0f - 220.0f * static_cast<float>(i)}, {.sprite = "card_blue"});
        // 560 wide and centred at -80, the label spans -360 to 200 and stays clear of the tick
        // box, which begins at 265. The example below it keeps the same span.
        auto* label = UiKit::Object("Label", row.object, {0.5f, 0.5f}, {560, 80}, {-80, 40});
        auto labelStyle = Tools::LabelStyle::For(LabelRole::Button);
        labelStyle.alignment = Engine::TextAlignment::MiddleLeft;
        // The label's key and the example's text are set by DifficultyButton::UpdateUI, once the
        // controller has given the row its index.
        auto* labelText = UiKit::LocalizedLabel(label, "", labelStyle);
        auto* example = UiKit::Object("Example", row.object, {0.5f, 0.5f}, {560, 70}, {-80, -42});
        auto exampleStyle = Tools::LabelStyle::For(LabelRole::Caption);
        exampleStyle.alignment = Engine::TextAlignment::MiddleLeft;
        exampleStyle.color = Tools::Palette::PaleWhite;
        auto* exampleText = UiKit::Label(example, "", exampleStyle);
        auto* button = row.object->AddComponent<DifficultyButton>();
        button->SetTextDifficulty(labelText)
            ->SetTextContent(exampleText)
            ->SetTextImageReplace(SymbolPictures(exampleText))
            ->SetImageMark(TickBox(row.object, kRowWidth));
        // The slot must match the row's place, since the controller gives the button in slot i the
        // index i.
        viewParts.difficultyButtons[static_cast<std::size_t>(i)] = button;
        // The tap goes to the row's own component, which may refuse it; the view hears only of
        // accepted changes.
        row.button->onClick.Add(button, &DifficultyButton::OnClick);
    }

    // Don't ask again: a quieter row on the white card.
    auto doNotShow = UiKit::Button("DoNotShow", frame.body, {0.5f, 1}, {kRowWidth, 150}, {0, -910},
                                   {.sprite = "card_white", .pressFeedback = false});
    // Ends at 230, again short of the tick box at 265.
    auto* doNotShowLabel = UiKit::Object("Label", doNotShow.object, {0.5f, 0.5f}, {600, 80}, {-70, 0});
    auto doNotShowStyle = Tools::LabelStyle::For(LabelRole::Body);
    doNotShowStyle.alignment = Engine::TextAlignment::MiddleLeft;
    UiKit::LocalizedLabel(doNotShowLabel, "Don't show again", doNotShowStyle);
    // Using the same width as the difficulty rows keeps all the ticks in one column.
    viewParts.imageMark = TickBox(doNotShow.object, kRowWidth);
    doNotShow.button->onClick.Add(view, &CategoryDifficultySelectViewController::OnClickDonNotShowButton);

    auto play = UiKit::Button("Play", frame.body, {0.5f, 0}, {620, 180}, {0, 110},
                              {.sprite = "button_green",
                               .labelSize = {540, 110},
                               .labelOffset = {0, 6},
                               .labelKey = "Play"});
    play.button->onClick.Add(view, &CategoryDifficultySelectViewController::OnClickPlayButton);
    // Must come before the root is returned, as the view counts as incomplete until it has its
    // parts.
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Category
