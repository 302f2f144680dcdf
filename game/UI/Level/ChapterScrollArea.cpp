/*
 * Runs the scrolling list of chapters: it keeps one data entry per chapter, lends pooled rows to
 * the recycling list and moves the content to a wanted chapter. InitData fills the entries and
 * refills the list, which calls back GetObject, ProvideData and ReturnObject; the last two rebuild
 * the index of present rows, and the offset calculations start from the lowest of these.
 * Expanding, collapsing and picking a chapter end in MoveContentPosition, which holds input off
 * until the move is done. A routine started in OnInitialize keeps the navigation strip on the tab
 * in view. OnInitialize has to run before InitData, which needs the callbacks.
 */
#include "game/UI/Level/ChapterScrollArea.h"

#include <algorithm>
#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/LevelData.h"
#include "game/SystemManager.h"
#include "game/UI/Level/LevelViewController.h"
#include "game/UI/Level/NavigationScrollArea.h"

namespace Brindle::UI::Level {

namespace {
using Strategy::Category::TagType;
constexpr float kCollapse = ChapterItem::collapseHeight;
// 616 - 186 = 430: what an expanded row adds to the distance between the rows on either side of
// it.
constexpr float kExpandExtra = ChapterItem::expandHeight - ChapterItem::collapseHeight;
}  // namespace


void ChapterScrollArea::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    // With a part missing, neither the callbacks nor the follow routine are set up.
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    if (auto* list = parts.scrollRect.get()) {
        // The callbacks go through a Ref and test it, so a call that comes after this object is
        // gone does nothing.
        Engine::Ref<ChapterScrollArea> self(this);
        list->SetCallbacks(
            [self](int) { return self ? self->GetObject() : nullptr; },
            [self](Engine::GameObject* row) {
                if (self) self->ReturnObject(row);
            },
            [self](Engine::GameObject* row, int index) {
                if (self) self->ProvideData(row, index);
            });
    }
    StartRoutine(FollowList());
}

void ChapterScrollArea::OnDestroy() {
    // Covers the rows still in the list; those in the pool were stopped by ReturnObject.
    for (auto& [index, item] : chapterItems) {
        if (auto* i = item.get()) i->StopAnimation();
    }
    GameFrameworkBehaviour::OnDestroy();
}

void ChapterScrollArea::InitData(int chapterCount, int unlockLevel, int currentLevel) {
    chapterCount = std::max(0, chapterCount);
    currentLevel = std::max(0, currentLevel);
    // The current level may lie past the last whole chapter (a tag whose count is not a
    // multiple of four): then nothing is expanded and the list opens at its end.
    const int currentChapter = currentLevel / kLevelsPerChapter;
    expandChapterIndex = currentChapter < chapterCount ? currentChapter : -1;
    chapterItemDatas.assign(static_cast<std::size_t>(chapterCount), ChapterItem::Data{});
    for (int i = 0; i < chapterCount; ++i) {
        auto& chapter = chapterItemDatas[static_cast<std::size_t>(i)];
        chapter.index = i;
        // A chapter opens with its first level. With unlockLevel 9, chapter 2 (levels 8 to 11) is
        // open since 9 >= 8; in it 8 and 9 are unlocked, 10 and 11 locked.
        chapter.isUnlock = unlockLevel >= kLevelsPerChapter * i;
        chapter.state = i == expandChapterIndex ? ChapterItem::State::Expand : ChapterItem::State::Collapse;
        for (int j = 0; j < kLevelsPerChapter; ++j) {
            const int b = kLevelsPerChapter * i + j;
            auto& level = chapter.datas[static_cast<std::size_t>(j)];
            level.index = b;
            // Current is tested first, because the current level usually passes the unlock test as
            // well.
            level.state = b == currentLevel  ? LevelItem::State::Current
                          : unlockLevel >= b ? LevelItem::State::Unlock
                                             : LevelItem::State::Lock;
        }
    }
    // Five chapters and current level 21 give chapter 5, so the list opens at min(5, 4) = 4. With
    // no chapters this is -1, which ResetScrollRect raises to 0 for the refill.
    ResetScrollRect(std::min(currentChapter, chapterCount - 1), chapterCount);
}

ChapterItem* ChapterScrollArea::GetChapterItem(int index) const {
    auto it = chapterItems.find(index);
    return it == chapterItems.end() ? nullptr : it->second.get();
}

float ChapterScrollArea::Spacing() const {
    auto* list = parts.scrollRect.get();
    auto* layout = list ? list->contentLayout() : nullptr;
    return layout ? layout->spacing() : 0.0f;
}

float ChapterScrollArea::ContentY() const {
    auto* list = parts.scrollRect.get();
    return list ? list->contentPosition().y : 0.0f;
}

// A larger y moves the content up and brings later chapters into view.
void ChapterScrollArea::AddContentY(float delta) {
    auto* list = parts.scrollRect.get();
    if (!list) return;
    Engine::Vec2 p = list->contentPosition();
    list->SetContentPosition({p.x, p.y + delta});
}

// The map is ordered by chapter index, so the first live entry is the lowest chapter.
int ChapterScrollArea::FirstPresentChapter() const {
    for (auto& [index, item] : chapterItems) {
        if (item) return index;
    }
    return -1;
}

// Rebuilds the list with `index` as its first row. The content goes back to y = 0 before the
// refill, and the layout is rebuilt after it so that the final positioning works on laid-out rows.
void ChapterScrollArea::ResetScrollRect(int index, int total) {
    auto* list = parts.scrollRect.get();
    if (!list) return;
    list->ClearCells();
    if (auto* content = list->content()) {
        Engine::LayoutRebuilder::ForceRebuild(*content);
        list->SetContentPosition({list->contentPosition().x, 0});
    }
    list->SetTotalCount(total);
    list->RefillCells(std::max(0, index));
    if (auto* content = list->content()) Engine::LayoutRebuilder::ForceRebuild(*content);
    UpdateContentPosition(index, 0);
}

ChapterScrollArea::Extent ChapterScrollArea::CurrentExtent() const {
    Extent extent;
    extent.chapterCount = static_cast<int>(chapterItemDatas.size());
    extent.expandChapterIndex = expandChapterIndex;
    extent.spacing = Spacing();
    if (auto* list = parts.scrollRect.get()) {
        if (auto* layout = list->contentLayout()) {
            extent.paddingTop = layout->padding().top;
            extent.paddingBottom = layout->padding().bottom;
        }
        extent.viewHeight = list->viewBounds().h;
    }
    return extent;
}

// Adds up the height from row s to the end of the list, using the final heights of the rows, and
// takes back whatever part of the offset would pull the end above the bottom of the view.
float ChapterScrollArea::CalculateMaxOffset(float offset, int s, float y, const Extent& extent) {
    const int n = extent.chapterCount;
    const int e = extent.expandChapterIndex;
    const int d = n - s - 1;
    // An expanded row above s does not count, and neither does e = -1, as s is never negative
    // here.
    const float rows = e < s ? static_cast<float>(n - s) * kCollapse
                             : static_cast<float>(d) * kCollapse + ChapterItem::expandHeight;
    const float height = extent.paddingTop + extent.paddingBottom + extent.spacing * static_cast<float>(d) + rows;
    // Ten chapters, s = 6, e = 7, spacing 24, paddings 10 and 40: height = 50 + 3 * 24 + 3 * 186 +
    // 616 = 1296. With a view of 1000, y = 0 and offset 420, r is -124 and the offset becomes 296.
    const float r = height - extent.viewHeight - y - offset;
    float result = r < 0 ? offset + r : offset;
    // A list shorter than the view: its first row stays at the top rather than the last at
    // the bottom (the spring would pull it back up anyway).
    if (s == 0) result = std::max(result, -y);
    return result;
}

float ChapterScrollArea::CalculateMaxOffset(float offset, int s) const {
    return CalculateMaxOffset(offset, s, ContentY(), CurrentExtent());
}

// Counts the rows between s and the target as collapsed, which fits a target that is itself the
// expanded chapter. Target -1 asks for no chapter: the content moves only if the end of the list
// has to be brought back to the bottom.
float ChapterScrollArea::OffsetToChapter(int target) const {
    const int s = FirstPresentChapter();
    if (s < 0) return 0;
    const float offset = target == -1 ? 0.0f : (Spacing() + kCollapse) * static_cast<float>(target - s) - ContentY();
    return CalculateMaxOffset(offset, s);
}

// Unlike OffsetToChapter, allows for an expanded row on the way. With spacing 24, y = 0, s = 2, e
// = 3 and index 6 the way is 4 * 210 + 430 = 1270; from s = 6 up to index 2 past e = 4 it is
// -1270.
float ChapterScrollArea::OffsetToMoveChapter(int index) const {
    const int s = FirstPresentChapter();
    if (s < 0) return 0;
    float offset = (Spacing() + kCollapse) * static_cast<float>(index - s) - ContentY();
    const int e = expandChapterIndex;
    if (e != -1) {
        if (s <= e && e < index) offset += kExpandExtra;
        else if (index <= e && e < s) offset -= kExpandExtra;
    }
    return CalculateMaxOffset(offset, s);
}

void ChapterScrollArea::UpdateContentPosition(int target, float duration) {
    if (FirstPresentChapter() < 0) return;
    Engine::Ref<ChapterScrollArea> self(this);
    MoveContentPosition([self, target] { return self ? self->OffsetToChapter(target) : 0.0f; }, duration);
}

// Scrolls first and then refills the list from the chapter, so the end position does not depend on
// rows placed by estimate. With no row present there is nothing to measure from, and the list is
// refilled at once.
void ChapterScrollArea::MoveToChapter(int index) {
    const int n = static_cast<int>(chapterItemDatas.size());
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    if (FirstPresentChapter() < 0) {
        ResetScrollRect(index, n);
        return;
    }
    Engine::Ref<ChapterScrollArea> self(this);
    MoveContentPosition([self, index] { return self ? self->OffsetToMoveChapter(index) : 0.0f; },
                        ChapterItem::itemAnimationDuration, [self, index, n] {
                            if (self) self->ResetScrollRect(index, n);
                        });
}

void ChapterScrollArea::MoveContentPosition(OffsetFn offset, float duration, std::function<void()> onEnd) {
    auto* list = parts.scrollRect.get();
    if (!list) return;
    // A newer move replaces a running one; the newer one's end gives input back.
    moveRoutine.Stop();
    if (auto* view = parts.viewController.get()) view->DisableInteractable();
    list->StopMovement();
    // Unrestricted, so that the elastic spring does not work against the move; EndMove puts it
    // back.
    list->SetMovementType(Engine::RecyclingList::MovementType::Unrestricted);
    if (duration <= 0) {
        AddContentY(offset());
        list->UpdateCells();
        // Ends this move before onEnd runs: onEnd may start another move, whose input lock and
        // movement type EndMove would otherwise undo.
        EndMove();
        if (onEnd) onEnd();
        return;
    }
    moveRoutine = StartRoutine(MoveContentRoutine(std::move(offset), duration, std::move(onEnd)));
}

Engine::Routine ChapterScrollArea::MoveContentRoutine(OffsetFn offset, float duration, std::function<void()> onEnd) {
    // Eased in-out: each frame covers its share of what is left. The target is measured
    // again every frame from the first present row, so a row that leaves the list while it
    // still changes height, or rows placed by estimate after a far jump, do not make the
    // move miss.
    float t = 0;
    while (t < duration) {
        const float before = Engine::EaseValue(Engine::Ease::InOutSine, std::clamp(t / duration, 0.0f, 1.0f));
        t += Engine::Time::deltaTime();
        const float after = Engine::EaseValue(Engine::Ease::InOutSine, std::clamp(t / duration, 0.0f, 1.0f));
        const float rest = offset();
        // The share is taken of the remaining way: going from 0.5 to 0.6 with 200 left moves 200 *
        // 0.1 / 0.5 = 40. In the last frame `after` is 1, so the whole rest is covered. The other
        // branch avoids a division by zero.
        AddContentY(before < 1 ? rest * (after - before) / (1 - before) : rest);
        // Rows for the new position only: filling the present rows again would cut short
        // a row that is expanding or collapsing meanwhile.
        parts.scrollRect->UpdateCells();
        co_await Engine::NextFrame();
    }
    // Done: what runs now may start the next move.
    moveRoutine = Engine::RoutineHandle();
    EndMove();
    if (onEnd) onEnd();
}

void ChapterScrollArea::EndMove() {
    if (auto* view = parts.viewController.get()) view->EnableInteractable();
    parts.scrollRect->SetMovementType(Engine::RecyclingList::MovementType::Elastic);
}

void ChapterScrollArea::ExpandChapterItem(int index) {
    const int n = static_cast<int>(chapterItemDatas.size());
    if (index < 0 || index >= n) return;
    // Set before the move starts, since CalculateMaxOffset takes the height of the list from it.
    expandChapterIndex = index;
    parts.scrollRect->StopMovement();
    for (int i = 0; i < n; ++i) ChangeState(i, i == index ? ChapterItem::State::Expand : ChapterItem::State::Collapse);
    UpdateContentPosition(index, ChapterItem::itemAnimationDuration);
}

// Expects the expanded chapter, as no chapter counts as expanded afterwards. The list gets 430
// shorter, so near its end the content has to follow; target -1 does just that.
void ChapterScrollArea::CollapseChapterItem(int index) {
    if (index < 0 || index >= static_cast<int>(chapterItemDatas.size())) return;
    expandChapterIndex = -1;
    parts.scrollRect->StopMovement();
    ChangeState(index, ChapterItem::State::Collapse);
    UpdateContentPosition(-1, ChapterItem::itemAnimationDuration);
}

// The entry in chapterItemDatas is changed even when no row shows the chapter; a row that gets it
// later is filled from there. The caller checks the index.
void ChapterScrollArea::ChangeState(int index, ChapterItem::State state) {
    auto& data = chapterItemDatas[static_cast<std::size_t>(index)];
    if (data.state == state) return;
    data.state = state;
    if (auto* item = GetChapterItem(index)) {
        item->SetState(state);
        item->ToState(state == ChapterItem::State::Expand, false);
    }
}

void ChapterScrollArea::EnterToLevel(int levelIndex) {
    if (leaving) return;
    const int chapter = levelIndex / kLevelsPerChapter;
    // The sign needs its own test: -1 / 4 is 0 in C++, so a negative level would pass as chapter 0
    // and then index its levels with -1.
    if (levelIndex < 0 || chapter >= static_cast<int>(chapterItemDatas.size())) return;
    const auto& level = chapterItemDatas[static_cast<std::size_t>(chapter)].datas[static_cast<std::size_t>(
        levelIndex % kLevelsPerChapter)];
    if (level.state == LevelItem::State::Lock) {
        Engine::Log::Warning("Level " + std::to_string(levelIndex + 1) + " is locked.");
        return;
    }
    // Stays set, so a second tap while the map closes does not start another game.
    leaving = true;
    parts.scrollRect->StopMovement();
    if (auto* view = parts.viewController.get()) view->QuitView();
    auto* player = SystemManager::Player();
    auto* game = SystemManager::GameSystem();
    if (!player || !game) return;
    player->SetCurrentLevel(TagType::Normal, GameMode::Normal, levelIndex);
    game->Game().StartGame(TagType::Normal, GameMode::Normal, levelIndex, 0);
}

// Takes the longest-waiting pooled row, dropping those destroyed meanwhile, and builds a new one
// only when the pool is empty.
Engine::GameObject* ChapterScrollArea::GetObject() {
    while (!chapterItemPool.empty()) {
        Engine::Ref<Engine::GameObject> row = chapterItemPool.front();
        chapterItemPool.pop_front();
        if (row && !row->IsDestroying()) return row.get();
    }
    if (!parts.rowTemplate || !parts.poolParent) return nullptr;
    ChapterItem* item = parts.rowTemplate(parts.poolParent.get());
    if (!item) return nullptr;
    item->SetScrollArea(this);
    return item->gameObject();
}

void ChapterScrollArea::ReturnObject(Engine::GameObject* row) {
    if (!row) return;
    if (auto* item = row->GetComponent<ChapterItem>()) item->StopAnimation();
    // Has to leave the content before the rebuild below, which would otherwise still find the row
    // among the content's children.
    if (auto* pool = parts.poolParent.get()) row->SetParent(pool);
    chapterItemPool.emplace_back(row);
    RebuildChapterItems();
}

void ChapterScrollArea::ProvideData(Engine::GameObject* row, int index) {
    if (!row || index < 0 || index >= static_cast<int>(chapterItemDatas.size())) return;
    // The row takes its new data before the rebuild, which files it under the index in that data.
    if (auto* item = row->GetComponent<ChapterItem>()) item->UpdateData(chapterItemDatas[static_cast<std::size_t>(index)]);
    RebuildChapterItems();
}

void ChapterScrollArea::RebuildChapterItems() {
    chapterItems.clear();
    auto* list = parts.scrollRect.get();
    auto* content = list ? list->content() : nullptr;
    if (!content) return;
    Engine::GameObject* parent = content->gameObject();
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        Engine::GameObject* child = parent->child(i);
        auto* item = child ? child->GetComponent<ChapterItem>() : nullptr;
        if (!item || !child->activeSelf() || child->IsDestroying()) continue;
        const int index = item->GetData().index;
        // For two rows with the same index the first child is kept and the second is only logged.
        if (!chapterItems.emplace(index, item).second) {
            Engine::Log::Warning("Chapter item " + std::to_string(index) + " existed.");
        }
    }
}

Engine::Routine ChapterScrollArea::FollowList() {
    for (;;) {
        co_await Engine::NextFrame();
        if (navigationAutoLocateEnable) LocateNavigation();
    }
}

// Picks the highest chapter index that is at least partly in view, that is the lowest row on
// screen, and turns it into a tab.
void ChapterScrollArea::LocateNavigation() {
    auto* navigation = parts.navigationScrollArea.get();
    if (!navigation) return;
    const Engine::Rect area = transform().rect();
    int highest = -1;
    for (auto& [index, item] : chapterItems) {
        auto* row = item.get();
        if (!row) continue;
        // The row's top below the area's top (negative downwards).
        const Engine::Rect r = row->transform().rect();
        const Engine::Vec2 top = transform().InverseTransformPoint(row->transform().TransformPoint({0, r.yMax()}));
        const float y = top.y - area.yMax();
        // Uses the height the row's state leads to, not the one it has while animating.
        const float own = chapterItemDatas[static_cast<std::size_t>(index)].state == ChapterItem::State::Collapse
                              ? ChapterItem::collapseHeight
                              : ChapterItem::expandHeight;
        // In view means the top edge is above the area's bottom and the bottom edge below its top.
        // A collapsed row with y = 100 still shows 86; at y = 186 it is out.
        if (y > -area.h && y < own) highest = std::max(highest, index);
    }
    if (highest < 0) return;
    // Multiplied before dividing to keep the tab exact: with tabs of a hundred levels, chapter 24
    // gives 96 / 100 = 0 and chapter 25 gives 1.
    const int tab = highest * kLevelsPerChapter / NavigationScrollArea::itemLevelCount;
    if (tab != navigation->CurrentItemIndex()) navigation->UpdateCurrent(tab, false);
}

}  // namespace Brindle::UI::Level
