/*
 * Builds the progress page as three cards, one below the other, with a title above and a source
 * line at the bottom. Each card function creates its objects and stores those that change in the
 * shared Parts value, which Build hands to the controller once all three are done. Fixed texts get
 * their key here, while texts that depend on the figures start as empty labels for the controller
 * to fill. Positions are written out by hand, so a change to one card's height or row count means
 * moving what lies below it.
 */
#include "game/UI/Progress/ProgressViewTemplate.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Progress/ProgressViewController.h"

namespace Brindle::UI::Progress {

namespace {
using Engine::GameObject;
using Engine::TextAlignment;
using Tools::LabelRole;
using Tools::LabelStyle;
using Tools::Palette;
using Tools::UiKit;

constexpr float kCardWidth = 980;

// With a key the label is localized from the start; without one it is a plain label that the
// controller writes to. The default anchor is the middle of the parent's upper edge, so offsets
// downward are negative.
Engine::Text* Text(const std::string& name, GameObject* parent, Engine::Vec2 size, Engine::Vec2 at, const LabelStyle& style,
                   const char* key = nullptr, Engine::Vec2 anchor = {0.5f, 1}) {
    auto* object = UiKit::Object(name, parent, anchor, size, at);
    if (key) return UiKit::LocalizedLabel(object, key, style)->Text();
    return UiKit::Label(object, "", style);
}

Engine::Text* Text(const std::string& name, GameObject* parent, Engine::Vec2 size, Engine::Vec2 at, LabelRole role,
                   const char* key = nullptr, Engine::Vec2 anchor = {0.5f, 1}) {
    return Text(name, parent, size, at, LabelStyle::For(role), key, anchor);
}

// Hangs from its upper edge, so `top` is where the card begins and `height` extends downward. The
// three cards span 220 to 1010, 1030 to 1500 and 1525 to 1800 below the top of the view; the
// source line follows at 1855.
GameObject* Card(const std::string& name, GameObject* root, float top, float height) {
    auto* card = UiKit::Object(name, root, {0.5f, 1}, {kCardWidth, height}, {0, top}, {0.5f, 1});
    UiKit::AtlasImage(card, "card_white");
    return card;
}

void Categories(GameObject* root, ProgressViewController::Parts& screen) {
    auto* card = Card("Categories", root, -220, 790);
    const auto header = LabelRole::Aside;
    // Two lines where a language needs them.
    Text("Mastery", card, {230, 90}, {-45, -55}, header, "Mastery");
    // The headings' x offsets, -45, 175 and 380, are repeated by the bar, week and month cells in
    // the rows below. Change them together or the columns no longer line up.
    Text("Week", card, {200, 90}, {175, -55}, header, "Last 7 days");
    Text("Month", card, {200, 90}, {380, -55}, header, "Last 30 days");
    for (int i = 0; i < ProgressViewController::kRows; ++i) {
        // Rows are 110 high at a step of 112, which leaves 2 units between them. The sixth lies at
        // -162 - 5 * 112 = -722 in a card 790 high, so a seventh would not fit.
        auto* row = UiKit::Object("Row" + std::to_string(i), card, {0.5f, 1}, {kCardWidth - 40, 110},
                                  {0, -162.0f - 112.0f * static_cast<float>(i)});
        // Tints rows 0, 2 and 4, which makes the stripes.
        if (i % 2 == 0) UiKit::AtlasImage(row, "white", Palette::CardTint);
        ProgressViewController::Row parts;
        parts.object = row;
        // A plain label without a key; the controller adds the localization component when it
        // knows the category.
        parts.name = Text("Name", row, {290, 100}, {-310, 0}, LabelRole::RowName, nullptr, {0.5f, 0.5f});
        auto* barBack = UiKit::Object("Bar", row, {0.5f, 0.5f}, {220, 56}, {-45, 0});
        UiKit::AtlasImage(barBack, "bar_background");
        auto* fill = UiKit::AtlasImage(UiKit::Stretched("Fill", barBack), "white", Palette::RightGreen);
        // The filled type lets the controller show the mastery through the fill amount alone: 0.5
        // uncovers 110 of the 220 units without resizing the object.
        fill->SetType(Engine::Image::Type::Filled);
        fill->SetFillMethod(Engine::Image::FillMethod::Horizontal);
        fill->SetFillOrigin(0);
        parts.bar = fill;
        parts.mastery = Text("Percent", barBack, {200, 50}, {0, 0}, LabelRole::BarLabel, nullptr, {0.5f, 0.5f});
        parts.week = Text("Week", row, {200, 100}, {175, 0}, LabelRole::Cell, nullptr, {0.5f, 0.5f});
        parts.month = Text("Month", row, {200, 100}, {380, 0}, LabelRole::Cell, nullptr, {0.5f, 0.5f});
        screen.rows[static_cast<std::size_t>(i)] = parts;
    }
    // Lies over the area of the rows. The controller shows it only when there are no categories,
    // and then all rows are hidden; the column headings stay.
    auto* empty = UiKit::Object("Empty", card, {0.5f, 0.5f}, {860, 300}, {0, -20});
    UiKit::LocalizedLabel(empty, "Play a few questions and your progress shows here.", LabelRole::Body);
    screen.empty = empty;
}

void Chart(GameObject* root, ProgressViewController::Parts& screen) {
    auto* card = Card("Chart", root, -1030, 470);
    Text("Heading", card, {900, 70}, {0, -45}, LabelRole::CardHeading, "Answers per day");
    // As high as the controller's scale for the bars, so the busiest day just reaches the upper
    // edge. The width of 910 is 14 days of 65 each.
    auto* bars = UiKit::Object("Bars", card, {0.5f, 0}, {910, ProgressViewController::kChartHeight}, {0, 75}, {0.5f, 0});
    UiKit::AtlasImage(UiKit::Object("Axis", bars, {0.5f, 0}, {910, 4}, {0, -4}, {0.5f, 0}), "white", Palette::MutedInk);
    for (int i = 0; i < ProgressFigures::kChartDays; ++i) {
        // The middle of the day's slot: -455 + 32.5 = -422.5 for the oldest day and 422.5 for
        // today. Bars 46 wide leave 19 between neighbours.
        const float x = -455.0f + 65.0f * (static_cast<float>(i) + 0.5f);
        auto* day = UiKit::Object("Day" + std::to_string(i), bars, {0.5f, 0}, {46, ProgressViewController::kChartHeight},
                                  {x, 0}, {0.5f, 0});
        // Both parts start with height 0 and stand on their lower edge, so setting a height makes
        // them grow upward. The controller then lifts the wrong part by the height of the right
        // one.
        auto* right = UiKit::Object("Right", day, {0.5f, 0}, {46, 0}, {0, 0}, {0.5f, 0});
        UiKit::AtlasImage(right, "white", Palette::RightGreen);
        auto* wrong = UiKit::Object("Wrong", day, {0.5f, 0}, {46, 0}, {0, 0}, {0.5f, 0});
        UiKit::AtlasImage(wrong, "white", Palette::WrongBar);
        // The order must match the members of DayBar; both have the same type, so a swap would
        // compile and exchange the two parts.
        screen.days[static_cast<std::size_t>(i)] = {right, wrong};
    }
    screen.chartTotal = Text("Total", card, {900, 60}, {0, 40}, LabelRole::Hint, nullptr, {0.5f, 0});
}

void Next(GameObject* root, ProgressViewController::Parts& screen) {
    auto* card = Card("Next", root, -1525, 275);
    Text("Heading", card, {900, 66}, {0, -42}, LabelRole::CardHeading, "To practise next");
    for (int i = 0; i < ProgressViewController::kNext; ++i) {
        // The step equals the height of 58, so the lines follow each other without a gap, at -108,
        // -166 and -224 in a card 275 high.
        auto* line = UiKit::Object("Line" + std::to_string(i), card, {0.5f, 1}, {900, 58},
                                   {0, -108.0f - 58.0f * static_cast<float>(i)});
        ProgressViewController::NextLine parts;
        parts.object = line;
        // Category and tag share the line as two fields of 430 at -230 and 230, with 30 between
        // them. The objects are handed over, not their texts, because the controller sets keys on
        // them.
        auto* c = UiKit::Object("Category", line, {0.5f, 0.5f}, {430, 58}, {-230, 0});
        UiKit::Label(c, "", LabelRole::LineName);
        parts.category = c;
        auto* t = UiKit::Object("Tag", line, {0.5f, 0.5f}, {430, 58}, {230, 0});
        UiKit::Label(t, "", LabelRole::LineDetail);
        parts.tag = t;
        screen.next[static_cast<std::size_t>(i)] = parts;
    }
    // Shares its place with the lines; the controller shows it only when the list is empty and all
    // lines are hidden.
    auto* none = UiKit::Object("None", card, {0.5f, 1}, {900, 120}, {0, -170});
    UiKit::LocalizedLabel(none, "Nothing yet: every kind you played goes well.", LabelRole::Hint);
    screen.nextNone = none;
}
}  // namespace

void ProgressViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

GameObject* ProgressViewTemplate::Build(GameObject* parent) {
    auto* root = UiKit::Stretched("Progress", parent);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<ProgressViewController>();
    ProgressViewController::Parts screen;
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);

    Text("Title", root, {560, 110}, {0, -110}, LabelRole::ScreenTitle, "Progress");
    Categories(root, screen);
    Chart(root, screen);
    Next(root, screen);
    // A copy of the role's style, so the paler colour applies to this one label.
    LabelStyle fine = LabelStyle::For(LabelRole::Fineprint);
    fine.color = Palette::PaleWhite;
    screen.source = Text("Source", root, {960, 100}, {0, -1855}, fine);
    // Comes last because the parts are moved out of `screen`; anything stored there afterwards
    // would not reach the controller.
    view->SetParts(std::move(screen));
    return root;
}

}  // namespace Brindle::UI::Progress
