/*
 * Builds the object tree of the level map in code and wires its components together. Register
 * files Build under the screen's path; Build creates the screen with the tab strip, the chapter
 * list and the pool, and hands BuildChapterItem and BuildNavigationItem over as templates, so rows
 * and tabs are made later, on demand. Components are created first and get their parts at the end,
 * since the strip, the list and the view refer to one another. Sizes shared with the running code
 * come from ChapterItem and NavigationScrollArea and have to stay in step with them.
 */
#include "game/UI/Level/LevelViewTemplate.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/Animation/ButtonSoundController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "engine/core/GameObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Templates.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Level/ChapterItem.h"
#include "game/UI/Level/ChapterScrollArea.h"
#include "game/UI/Level/LevelItem.h"
#include "game/UI/Level/LevelViewController.h"
#include "game/UI/Level/NavigationItem.h"
#include "game/UI/Level/NavigationScrollArea.h"

namespace Brindle::UI::Level {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Tools::LabelRole;
using Tools::Palette;
using Tools::UiKit;

// The strip across the top, below the back button and the gem counter.
constexpr float kStripWidth = 1000;
constexpr float kStripHeight = 150;
constexpr float kStripY = -250;
// The chapter list below it.
constexpr float kListTop = 360;
constexpr float kListBottom = 30;
// Left free on both sides: a parent 1080 wide leaves 1080 - 2 * 60 = 960, the width
// BuildChapterItem gives a row.
constexpr float kListSide = 60;
constexpr float kRowSpacing = 24;

Engine::SpritePtr Atlas(const char* name) { return Engine::Sprite::FromAtlas(UiKit::kAtlas, name); }

// A child spanning its parent's width at the top, `height` tall, `top` below the top edge.
GameObject* TopBand(const std::string& name, GameObject* parent, float top, float height) {
    auto* o = GameObject::Create(name, parent);
    auto& t = o->transform();
    t.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, `top` is the gap between the two top edges and a change of
    // height grows the band downwards.
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta({0, height});
    t.SetAnchoredPosition({0, -top});
    return o;
}

Engine::CanvasGroup* Group(GameObject* o) { return o->AddComponent<Engine::CanvasGroup>(); }

LevelItem* BuildLevelItem(GameObject* parent, int i) {
    // Two columns and two rows: 0 and 1 at y = -115, 2 and 3 at y = -315. Steps of 440 and 200
    // leave 20 between buttons of 420 by 180.
    const float x = i % 2 == 0 ? -220.0f : 220.0f;
    const float y = -115.0f - 200.0f * static_cast<float>(i / 2);
    auto parts = UiKit::Button("Level" + std::to_string(i), parent, {0.5f, 1}, {420, 180}, {x, y},
                               {.sprite = "card_white"});
    auto* icon = UiKit::Object("Icon", parts.object, {0, 0.5f}, {100, 100}, {90, 0});
    // The icon starts as locked, matching the default state in LevelItem::Data.
    auto* iconImage = UiKit::AtlasImage(icon, "level_locked");
    auto* label = UiKit::Object("Label", parts.object, {0, 0.5f}, {240, 90}, {280, 0});
    auto* text = UiKit::Label(label, "", LabelRole::LevelName);

    auto* item = parts.object->AddComponent<LevelItem>();
    item->SetButton(parts.button);
    item->SetTextLevel(text);
    item->SetImageUnlock(iconImage);
    item->SetTextColors({Palette::Ink, Palette::DisabledInk});
    // The order follows the values of LevelItem::State and has to change with them.
    item->SetUnlockSprites({Atlas("level_locked"), Atlas("level_unlocked"), Atlas("level_current")});
    parts.button->onClick.Add(item, &LevelItem::OnClick);
    return item;
}

}  // namespace

void LevelViewTemplate::Register() { Engine::Templates::Register(kPath, &Build); }

// Builds one row in its collapsed look and without data. The texts stay empty until
// ChapterScrollArea::ProvideData fills the row, and the link to the list is set by GetObject.
ChapterItem* LevelViewTemplate::BuildChapterItem(GameObject* parent) {
    auto* row = GameObject::Create("Chapter", parent);
    row->transform().SetPivot({0.5f, 1});
    row->transform().SetSizeDelta({960, ChapterItem::collapseHeight});
    auto* layout = row->AddComponent<Engine::LayoutElement>();
    // The list's layout controls the height of its children, so it is this preferred height, not
    // the size above, that decides the row's height in the list.
    layout->SetPreferredHeight(ChapterItem::collapseHeight);
    auto* group = Group(row);
    // A collapsed row hides its level buttons below its edge.
    row->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);

    auto* collapse = UiKit::AtlasImage(UiKit::Stretched("BackgroundCollapse", row), "chapter_unlocked");
    // Spans the row like the collapsed background but starts clear, so a new row shows the
    // collapsed one.
    auto* expand = UiKit::AtlasImage(UiKit::Stretched("BackgroundExpand", row), "card_blue", Palette::Clear);

    // The header: the whole top band is the row's button.
    auto* header = TopBand(kRowButtonPath, row, 0, ChapterItem::collapseHeight);
    auto headerButton = UiKit::Button(header, {.sprite = "white", .color = Palette::Clear, .pressFeedback = false});
    header->AddComponent<GameFramework::Animation::ButtonSoundController>();
    auto* title =
        UiKit::Label(UiKit::Object("Title", header, {0, 0.5f}, {600, 80}, {360, 24}), "", LabelRole::RowTitle);
    auto* range =
        UiKit::Label(UiKit::Object("Range", header, {0, 0.5f}, {600, 56}, {360, -40}), "", LabelRole::RowDetail);

    auto* lock = UiKit::Object("Lock", row, {1, 1}, {96, 96}, {-96, -93});
    UiKit::AtlasImage(lock, "lock");
    auto* lockGroup = Group(lock);

    auto* content = UiKit::Stretched("Expand", row);
    auto* expandGroup = Group(content);
    auto* arrow = UiKit::Object("Arrow", content, {1, 1}, {80, 80}, {-96, -93});
    auto* arrowImage = UiKit::AtlasImage(arrow, "arrow_expand", Palette::AccentBlue);
    // Starts at 186 and is 430 tall: just outside a collapsed row, and ending with the edge of an
    // expanded one at 616.
    auto* levels = TopBand("Levels", content, ChapterItem::collapseHeight,
                           ChapterItem::expandHeight - ChapterItem::collapseHeight);

    auto* item = row->AddComponent<ChapterItem>();
    item->SetLayoutElement(layout);
    item->SetCanvasGroup(group);
    item->SetImageBackgroundCollapse(collapse);
    item->SetImageBackgroundExpand(expand);
    item->SetButton(headerButton.button);
    item->SetTextChapter(title);
    item->SetTextLevel(range);
    item->SetGroupLock(lockGroup);
    item->SetImageExpand(arrowImage);
    item->SetGroupExpand(expandGroup);
    // The level items have to be in place before GetObject calls SetScrollArea, which passes the
    // list on to them.
    for (int i = 0; i < ChapterItem::kLevelCount; ++i) item->SetLevelItem(i, BuildLevelItem(levels, i));
    item->SetBackgrounds({Atlas("chapter_unlocked"), Atlas("chapter_locked")});
    item->SetTextColors({Palette::White, Palette::Ink});
    item->SetImageColors({Palette::White, Palette::AccentBlue});
    item->SetAlphas({1.0f, 1.0f});
    headerButton.button->onClick.Add(item, &ChapterItem::OnClick);
    return item;
}

NavigationItem* LevelViewTemplate::BuildNavigationItem(GameObject* parent) {
    // 20 narrower than the tab's slot, which leaves a gap between neighbours, and the same size as
    // the highlight in Build, so the chip lies exactly behind the middle tab.
    auto* tab = UiKit::Object("Tab", parent, {0, 0.5f}, {NavigationScrollArea::itemWidth - 20, kStripHeight - 30});
    auto* text = UiKit::Label(UiKit::Object("Label", tab, {0.5f, 0.5f}, {NavigationScrollArea::itemWidth - 40, 70}),
                              "", LabelRole::Tab);
    auto* item = tab->AddComponent<NavigationItem>();
    item->SetText(text);
    item->SetColors({Palette::White, Palette::FaintWhite, Palette::Lemon});
    return item;
}

GameObject* LevelViewTemplate::Build(GameObject* parent) {
    auto* root = UiKit::Stretched("Level", parent);
    root->AddComponent<GameFramework::CanvasGroupController>();
    root->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(root);
    auto* view = root->AddComponent<LevelViewController>();
    LevelViewController::Parts viewParts;
    view->SetVisibleObject(root);
    view->SetInteractableObject(root);

    auto* content = UiKit::Stretched("Content", root);
    // A second controller, apart from the one on the root: scroll moves switch input off here
    // without touching the root's, which belongs to the view's own showing and hiding.
    auto* area = content->AddComponent<GameFramework::CanvasGroupController>();
    viewParts.interactableArea = area;

    // Rows wait here while the list does not show them.
    auto* pool = GameObject::Create("Pool", root);
    // Inactive, so waiting rows are not shown; new rows are built in here as well.
    pool->SetActive(false);

    // The navigation strip: a dark band, the middle tab's chip, and the tabs on a content
    // that slides in a frame one tab wide.
    auto* navigation = UiKit::Object("Navigation", content, {0.5f, 1}, {kStripWidth, kStripHeight}, {0, kStripY});
    UiKit::AtlasImage(navigation, "card_dark")->SetRaycastTarget(true);
    // The mask sits on the strip and not on the frame. The frame is one tab wide, so clipping
    // there would hide the tabs on either side of the middle one.
    navigation->AddComponent<Engine::Mask>();
    UiKit::AtlasImage(UiKit::Object("Highlight", navigation, {0.5f, 0.5f},
                                    {NavigationScrollArea::itemWidth - 20, kStripHeight - 30}),
                      "card_blue");
    auto* frame = UiKit::Object("Frame", navigation, {0.5f, 0.5f}, {NavigationScrollArea::itemWidth, kStripHeight});
    auto* tabs = UiKit::Object("Content", frame, {0, 0.5f}, {NavigationScrollArea::itemWidth, kStripHeight}, {},
                               {0, 0.5f});
    auto* strip = navigation->AddComponent<Engine::ScrollRect>();
    strip->SetHorizontal(true);
    strip->SetVertical(false);
    // The scroll limits come from the one-tab frame, not the wide strip, so the first and the last
    // tab can also come to rest in the middle.
    strip->SetViewport(&frame->transform());
    strip->SetContent(&tabs->transform());
    strip->SetMovementType(Engine::ScrollRect::MovementType::Elastic);
    auto* navigationArea = navigation->AddComponent<NavigationScrollArea>();

    // The chapter list.
    auto* chapters = GameObject::Create("Chapters", content);
    auto& rect = chapters->transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // The anchors span the parent, so these are amounts taken off it: 390 in height, which
    // together with the shift of 360 below leaves 360 free at the top and 30 at the bottom.
    rect.SetSizeDelta({-2 * kListSide, -(kListTop + kListBottom)});
    rect.SetAnchoredPosition({0, -kListTop});
    // A clear image over the whole list area gives the mask its shape without being seen.
    auto* catcher = chapters->AddComponent<Engine::Image>();
    catcher->SetColor(Palette::Clear);
    chapters->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* list = chapters->AddComponent<Engine::RecyclingList>();
    auto* listContent = GameObject::Create("Content", chapters);
    list->SetContent(&listContent->transform());
    // The same type that ChapterScrollArea::EndMove sets after each move; a change has to be made
    // in both places.
    list->SetMovementType(Engine::ScrollRect::MovementType::Elastic);
    auto* listLayout = list->contentLayout();
    listLayout->SetChildControlHeight(true);
    // Otherwise a list shorter than the view would stretch its rows to fill it.
    listLayout->SetChildForceExpandHeight(false);
    // ChapterScrollArea reads spacing and padding back from this layout for its offsets, so they
    // can be changed here alone.
    listLayout->SetSpacing(kRowSpacing);
    listLayout->SetPadding({0, 0, 10, 40});
    auto* chapterArea = chapters->AddComponent<ChapterScrollArea>();

    // Only now do both areas exist, and each needs the other: a picked tab moves the list, and the
    // scrolled list moves the strip.
    navigationArea->SetParts({.frameRect = frame,
                              .viewController = view,
                              .chapterScrollArea = chapterArea,
                              .tabTemplate = &BuildNavigationItem,
                              .scrollRect = strip});
    chapterArea->SetParts({.viewController = view,
                           .navigationScrollArea = navigationArea,
                           .rowTemplate = &BuildChapterItem,
                           .poolParent = pool,
                           .scrollRect = list});
    viewParts.navigationScrollArea = navigationArea;
    viewParts.chapterScrollArea = chapterArea;
    view->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::Level
