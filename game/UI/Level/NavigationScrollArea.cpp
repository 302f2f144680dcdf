/*
 * Builds the strip's tabs and keeps one of them centred by moving the scroll content. A tap goes
 * from OnPointerDown through OnPointerUp to ToCurrent, while a drag ends in WaitInertia, which
 * calls ToCurrent once the strip is slow enough. ToCurrent moves the chapter list if the tab
 * changes, then UpdateCurrent recolours the tabs and starts the eased move. While that move runs,
 * auto-locating from the chapter list is off, and EndMoveContent turns it on again whether the
 * move finishes or is stopped.
 */
#include "game/UI/Level/NavigationScrollArea.h"

#include <algorithm>
#include <cmath>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "game/UI/Level/ChapterItem.h"
#include "game/UI/Level/ChapterScrollArea.h"
#include "game/UI/Level/LevelViewController.h"

namespace Brindle::UI::Level {

namespace {
constexpr float kHalfTab = NavigationScrollArea::itemWidth / 2;
constexpr float kCentreScale = 0.36f;
}  // namespace


void NavigationScrollArea::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    GameFramework::Wiring::Require(*this, parts);
}

NavigationItem* NavigationScrollArea::GetNavigationItem(int index) const {
    auto it = navigationItems.find(index);
    return it == navigationItems.end() ? nullptr : it->second.get();
}

// The inner max keeps the upper bound at 0 when there are no tabs yet, because std::clamp needs a
// lower bound that is not above the upper one.
int NavigationScrollArea::ClampIndex(int index) const { return std::clamp(index, 0, std::max(0, TabCount() - 1)); }

float NavigationScrollArea::ContentX() const {
    auto* scroll = parts.scrollRect.get();
    return scroll ? scroll->contentPosition().x : 0.0f;
}

void NavigationScrollArea::SetContentX(float x) {
    auto* scroll = parts.scrollRect.get();
    if (!scroll) return;
    scroll->SetContentPosition({x, scroll->contentPosition().y});
}

void NavigationScrollArea::InitData(int chapterCount, int unlockLevel, int currentLevel) {
    const int levels = std::max(0, chapterCount) * ChapterScrollArea::kLevelsPerChapter;
    // The tab count rounds up: 250 levels give 249 / 100 + 1 = 3 tabs, 100 levels give 1, and 0
    // levels give -1 / 100 + 1 = 1.
    levelCount = levels;
    // Truncating: a map without chapters still has its one tab.
    const int count = (levels - 1) / itemLevelCount + 1;
    // A current level past the last tab (levels outside whole chapters) shows the last one.
    currentItemIndex = std::clamp(std::max(0, currentLevel) / itemLevelCount, 0, count - 1);

    // InitData can run again, so the old tab objects go before their references are cleared.
    for (auto& [index, item] : navigationItems) {
        if (auto* i = item.get()) Engine::GameObject::Destroy(i->gameObject());
    }
    navigationItems.clear();
    navigationItemDatas.assign(static_cast<std::size_t>(count), NavigationItem::Data{});
    auto* scroll = parts.scrollRect.get();
    auto* content = scroll ? scroll->content() : nullptr;
    if (content) content->SetWidth(itemWidth * static_cast<float>(count));
    for (int k = 0; k < count; ++k) {
        auto& data = navigationItemDatas[static_cast<std::size_t>(k)];
        data.index = k;
        data.state = unlockLevel >= itemLevelCount * k ? NavigationItem::State::Unlock : NavigationItem::State::Lock;
        data.isCurrent = k == currentItemIndex;
        // The data entry is filled even if no tab object can be built, so TabCount and ClampIndex
        // still work from the full number of tabs.
        if (!content || !parts.tabTemplate) continue;
        NavigationItem* item = parts.tabTemplate(content->gameObject());
        if (!item) continue;
        // Positions are tab centres: tab 0 sits at 175 and tab 1 at 525.
        item->transform().SetAnchoredPosition({itemWidth * static_cast<float>(k) + kHalfTab, 0});
        item->SetNavigationScrollArea(this);
        item->UpdateData(data, true);
        navigationItems.emplace(k, item);
    }
    SetContentX(-itemWidth * static_cast<float>(currentItemIndex));
    UpdateLabelSizes();
}

void NavigationScrollArea::Update() { UpdateLabelSizes(); }

void NavigationScrollArea::UpdateLabelSizes() {
    auto* frame = parts.frameRect.get();
    if (!frame) return;
    for (auto& [index, item] : navigationItems) {
        auto* tab = item.get();
        if (!tab) continue;
        // The distance is measured in the frame's own space. A centred label gets scale 1.36, one
        // 87.5 units off gets 1.18, and from 175 units on it stays at 1.
        const float x = frame->transform().InverseTransformPoint(tab->transform().position()).x;
        const float scale = 1 + kCentreScale * (1 - std::min(std::fabs(x) / kHalfTab, 1.0f));
        if (auto* text = tab->Text()) text->transform().SetLocalScale(scale);
    }
}

// The pending snap and the scroll's own motion stop first, because the offset below is taken from
// the content's present position and must not be disturbed afterwards.
void NavigationScrollArea::UpdateCurrent(int index, bool disableInteractable) {
    StopWaitInertia();
    parts.scrollRect->StopMovement();
    index = ClampIndex(index);
    if (index != currentItemIndex) {
        currentItemIndex = index;
        for (auto& data : navigationItemDatas) {
            const bool isCurrent = data.index == index;
            // Only tabs whose flag changes are updated, so the others don't restart their colour
            // tween.
            if (data.isCurrent == isCurrent) continue;
            data.isCurrent = isCurrent;
            if (auto* item = GetNavigationItem(data.index)) item->UpdateData(data, false);
        }
    }
    MoveContent(-itemWidth * static_cast<float>(index) - ContentX(), ChapterItem::itemAnimationDuration,
                disableInteractable);
}

void NavigationScrollArea::ToCurrent(int index) {
    index = ClampIndex(index);
    // This comparison has to come before UpdateCurrent, which overwrites currentItemIndex. Picking
    // the tab that is already current leaves the chapter list alone and just centres the strip
    // again.
    if (index != currentItemIndex) {
        if (auto* chapters = parts.chapterScrollArea.get()) {
            chapters->MoveToChapter(index * itemLevelCount / ChapterScrollArea::kLevelsPerChapter);
        }
    }
    UpdateCurrent(index, true);
}

void NavigationScrollArea::StopMoveContent() {
    if (!moveContent.IsRunning()) return;
    moveContent.Stop();
    moveContent = Engine::RoutineHandle();
    // Put back what the stopped move changed; the next move sets its own.
    EndMoveContent(moveDisabledInput);
}

void NavigationScrollArea::EndMoveContent(bool disableInteractable) {
    if (disableInteractable) {
        if (auto* view = parts.viewController.get()) view->EnableInteractable();
    }
    moveDisabledInput = false;
    parts.scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Elastic);
    if (auto* chapters = parts.chapterScrollArea.get()) chapters->SetNavigationAutoLocateEnable(true);
}

void NavigationScrollArea::MoveContent(float offset, float duration, bool disableInteractable) {
    // Stopping the earlier move first gives back the input it may have switched off, before this
    // move switches it off for itself.
    StopMoveContent();
    if (disableInteractable) {
        if (auto* view = parts.viewController.get()) view->DisableInteractable();
    }
    moveDisabledInput = disableInteractable;
    // Elastic movement would pull against the content while the routine places it, so the limits
    // are lifted until EndMoveContent.
    parts.scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    if (auto* chapters = parts.chapterScrollArea.get()) chapters->SetNavigationAutoLocateEnable(false);
    moveContent = StartRoutine(MoveContentRoutine(offset, duration, disableInteractable));
}

Engine::Routine NavigationScrollArea::MoveContentRoutine(float offset, float duration, bool disableInteractable) {
    const float end = ContentX() + offset;
    float t = 0;
    float previous = 0;
    while (t < duration) {
        t += Engine::Time::deltaTime();
        const float v = offset * Engine::EaseValue(Engine::Ease::InOutSine, std::clamp(t / duration, 0.0f, 1.0f));
        // Each frame adds only the step since the last one: if the eased offset goes from 30 to
        // 50, the content moves by 20.
        SetContentX(ContentX() + v - previous);
        previous = v;
        co_await Engine::NextFrame();
    }
    // Exactly on the tab, without the steps' rounding.
    SetContentX(end);
    // The handle is cleared before the clean-up, so IsMoving is already false when auto-locating
    // comes back on.
    moveContent = Engine::RoutineHandle();
    EndMoveContent(disableInteractable);
}

void NavigationScrollArea::StopWaitInertia() {
    waitInertia.Stop();
    waitInertia = Engine::RoutineHandle();
}

Engine::Routine NavigationScrollArea::WaitInertia() {
    float previous = ContentX();
    for (;;) {
        co_await Engine::NextFrame();
        const float x = ContentX();
        const float dt = Engine::Time::unscaledDeltaTime();
        // Speed is in units per unscaled second, so 5 units in 0.02 s is 250 and lets the strip
        // snap. A frame without elapsed time counts as standing still.
        const float speed = dt > 0 ? std::fabs(x - previous) / dt : 0.0f;
        previous = x;
        if (speed > kInertiaThreshold) continue;
        // ToCurrent leads to StopWaitInertia, so the handle is dropped first to keep this routine
        // from stopping itself.
        waitInertia = Engine::RoutineHandle();
        // Picks the tab under the frame's middle: x = -500 gives 675 / 350, tab 1, and x = -530
        // gives 705 / 350, tab 2.
        ToCurrent(ClampIndex(static_cast<int>(std::floor((kHalfTab - x) / itemWidth))));
        co_return;
    }
}

void NavigationScrollArea::OnPointerDown(const Engine::PointerEventData& e) {
    StopWaitInertia();
    auto* scroll = parts.scrollRect.get();
    auto* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    // Measured from the content's left edge, whatever its pivot: a press 800 units in is tab 2.
    // The tab is remembered here and used on release.
    const float x = content->InverseTransformPoint(e.position).x - content->rect().xMin();
    clickIndex = ClampIndex(static_cast<int>(std::floor(x / itemWidth)));
}

void NavigationScrollArea::OnPointerUp(const Engine::PointerEventData& /*e*/) {
    // During a drag the release picks no tab; OnEndDrag starts the snap instead.
    if (!isDrag) ToCurrent(clickIndex);
}

void NavigationScrollArea::OnBeginDrag(const Engine::PointerEventData& /*e*/) {
    isDrag = true;
    // The player took the strip: a move still under way lets go of it.
    StopMoveContent();
}

void NavigationScrollArea::OnEndDrag(const Engine::PointerEventData& /*e*/) {
    isDrag = false;
    StopWaitInertia();
    waitInertia = StartRoutine(WaitInertia());
}

}  // namespace Brindle::UI::Level
