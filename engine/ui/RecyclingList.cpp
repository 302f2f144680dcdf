/*
 * Keeps a run of consecutive rows as objects and slides that run along the list as the content
 * moves. RefillCells seeds the run with one row, and UpdateRows then drops or adds one row per
 * pass at either end, measuring again after each layout, until the range is covered. It runs
 * before and after the base class's movement step, so the scroll limits rest on the rows now
 * present. Additions and removals shift the content to hold a reference row still, while a jump
 * too far for the present rows restarts from an estimated index.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {
namespace {
// Slack in view units for the edge tests; a row no taller than this counts as having no height.
constexpr float kTouch = 0.01f;
}  // namespace

RecyclingList::RecyclingList() {
    SetHorizontal(false);
    SetVertical(true);
}

void RecyclingList::SetCallbacks(GetObjectFn getObject, ReturnObjectFn returnObject, ProvideDataFn provideData) {
    getObject_ = std::move(getObject);
    returnObject_ = std::move(returnObject);
    provideData_ = std::move(provideData);
}

void RecyclingList::SetContent(RectTransform* c) {
    // The rows go back while content() still names their old parent, which ReturnRow and Relayout
    // both look up.
    if (content() && content() != c) ClearCells();
    ScrollRect::SetContent(c);
    if (!c) return;
    Vec2 position = c->anchoredPosition();
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    // With the anchors stretched across the parent's width, a width delta of 0 makes the content
    // exactly as wide as its parent.
    c->SetSizeDelta({0, c->sizeDelta().y});
    c->SetAnchoredPosition({0, position.y});
    GameObject* o = c->gameObject();
    if (!o->GetComponent<VerticalLayoutGroup>()) {
        auto* layout = o->AddComponent<VerticalLayoutGroup>();
        layout->SetChildControlWidth(true);
        layout->SetChildForceExpandWidth(true);
    }
    if (!o->GetComponent<ContentSizeFitter>()) {
        o->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    }
}

VerticalLayoutGroup* RecyclingList::contentLayout() const {
    RectTransform* c = content();
    return c ? c->gameObject()->GetComponent<VerticalLayoutGroup>() : nullptr;
}

float RecyclingList::Spacing() const {
    auto* layout = contentLayout();
    return layout ? layout->spacing() : 0;
}

void RecyclingList::Relayout() {
    if (RectTransform* c = content()) LayoutRebuilder::ForceRebuild(*c);
}

GameObject* RecyclingList::GetRowObject(int index) const {
    for (auto& r : rows_) {
        if (r.index == index) return r.object.get();
    }
    return nullptr;
}

Rect RecyclingList::RowBounds(const Row& row) const {
    GameObject* o = row.object.get();
    return o ? BoundsInView(o->transform()) : Rect{};
}

// Compares the reference row's top edge before and after the change and its layout. If a 50-unit
// row added above pushes the top from 0 to -50, the content moves up by 50. The row is held
// through a Ref because the change runs the owner's callbacks, which could destroy it; without a
// reference no shift is made.
template <typename Fn>
void RecyclingList::KeepingRowInPlace(GameObject* reference, Fn change) {
    Ref<GameObject> ref(reference);
    float before = reference ? BoundsInView(reference->transform()).yMax() : 0;
    change();
    Relayout();
    if (GameObject* r = ref.get()) {
        float after = BoundsInView(r->transform()).yMax();
        if (after != before) ShiftContent({0, before - after});
    }
}

bool RecyclingList::AddRow(bool atEnd, int index) {
    RectTransform* c = content();
    if (!c || !getObject_) return false;
    GameObject* o = getObject_(index);
    if (!o) {
        Log::Warning("RecyclingList: no row object for row " + std::to_string(index));
        return false;
    }
    // The first row stays in place (when adding above, it becomes the second).
    GameObject* reference = rows_.empty() ? nullptr : rows_.front().object.get();
    KeepingRowInPlace(reference, [&] {
        GameObject* neighbour = rows_.empty() ? nullptr : (atEnd ? rows_.back().object.get() : rows_.front().object.get());
        o->SetParent(c->gameObject());
        if (!o->activeSelf()) o->SetActive(true);
        if (atEnd) {
            // Placed next to the neighbouring row rather than at the end of the children, since
            // the content may also hold other children, such as hidden rows that were returned but
            // not reparented.
            if (neighbour && neighbour->parent() == o->parent()) o->SetSiblingIndex(neighbour->siblingIndex() + 1);
            else o->SetAsLastSibling();
            rows_.push_back({index, o});
        } else {
            if (neighbour && neighbour->parent() == o->parent()) o->SetSiblingIndex(neighbour->siblingIndex());
            else o->SetAsFirstSibling();
            rows_.push_front({index, o});
        }
        // Filled in before KeepingRowInPlace lays out again, so the measured height is that of the
        // new data.
        if (provideData_) provideData_(o, index);
    });
    return true;
}

void RecyclingList::ReturnRow(GameObject* row) {
    if (!row) return;
    if (returnObject_) returnObject_(row);
    // A row left under the content would still take part in its layout.
    RectTransform* c = content();
    if (c && row->parent() == c->gameObject() && row->activeSelf()) row->SetActive(false);
}

void RecyclingList::RemoveRow(bool atEnd) {
    if (rows_.empty()) return;
    GameObject* reference = nullptr;
    // The reference has to outlive the removal: the front row serves when the last one goes, the
    // second row when the front one goes, and a lone row has none.
    if (atEnd) reference = rows_.size() > 1 ? rows_.front().object.get() : nullptr;
    else reference = rows_.size() > 1 ? rows_[1].object.get() : nullptr;
    KeepingRowInPlace(reference, [&] {
        Row row = atEnd ? rows_.back() : rows_.front();
        if (atEnd) rows_.pop_back();
        else rows_.pop_front();
        ReturnRow(row.object.get());
    });
}

// Tells the base class that an edge of the present rows is not an end of the list, so it applies
// no spring or clamp there. With rows 5 to 12 of 100 both ends are open; with rows 0 to 7 only the
// bottom is. The maximum side is the top, where the lowest index lies.
bool RecyclingList::IsEndOpen(int axis, bool atMax) const {
    if (axis != 1 || !filled_ || rows_.empty()) return false;
    return atMax ? rows_.front().index > 0 : rows_.back().index < totalCount_ - 1;
}

void RecyclingList::ClearCells() {
    StopMovement();
    // Makes UpdateRows return at once until RefillCells sets it again.
    filled_ = false;
    auto rows = std::move(rows_);
    // The list is already empty when the owner's callbacks run, so a callback that asks for rows
    // finds none that are on their way out.
    rows_.clear();
    for (auto& r : rows) ReturnRow(r.object.get());
    Relayout();
}

void RecyclingList::SetTotalCount(int count) {
    totalCount_ = std::max(0, count);
    if (!filled_) return;
    bool removed = false;
    // Going from 100 rows to 10 with rows 8 to 14 present returns 14 down to 10 and keeps 8 and 9.
    // If none survive, the list refills from its new last row.
    while (!rows_.empty() && rows_.back().index >= totalCount_) {
        RemoveRow(true);
        removed = true;
    }
    if (rows_.empty() && totalCount_ > 0 && removed) {
        RefillCells(totalCount_ - 1);
        return;
    }
    UpdateRows();
}

void RecyclingList::RefillCells(int startRow) {
    ClearCells();
    RectTransform* c = content();
    if (!c) return;
    c->SetAnchoredPosition({c->anchoredPosition().x, 0});
    filled_ = true;
    if (totalCount_ <= 0) return;
    startRow = std::clamp(startRow, 0, totalCount_ - 1);
    // UpdateRows can only extend from a row that exists, so this one is the seed.
    if (!AddRow(true, startRow)) return;
    UpdateRows();
    // Reached the end with room to spare: pull the content down so rows above fill in.
    if (lastRow() == totalCount_ - 1 && firstRow() > 0) {
        Rect v = viewBounds();
        Rect cb = BoundsInView(*c);
        // In a view 500 high, three final rows of 100 end 200 above the bottom edge; moving the
        // content down by 200 opens that space at the top for earlier rows.
        float gap = cb.yMin() - v.yMin();
        if (gap > 0) {
            MoveContentBy({0, -gap});
            UpdateRows();
            // Fewer rows than the view holds: rest at the top.
            if (firstRow() == 0 && BoundsInView(*c).yMax() < v.yMax()) c->SetAnchoredPosition({c->anchoredPosition().x, 0});
        }
    }
}

void RecyclingList::RefreshCells() {
    if (!filled_) return;
    if (provideData_) {
        // Works on a copy because provideData is the owner's code and may change the list while it
        // runs.
        auto snapshot = rows_;
        for (auto& r : snapshot) {
            if (GameObject* o = r.object.get()) provideData_(o, r.index);
        }
    }
    Relayout();
    UpdateRows();
}

void RecyclingList::UpdateCells() {
    if (!filled_) return;
    Relayout();
    UpdateRows();
}

// Guards the fill loops in UpdateRows: a row with neither height nor spacing leaves the edge where
// it was, so the test that asked for it would hold again for the next row.
bool RecyclingList::HasExtent(const Row& row, float spacing) const {
    if (RowBounds(row).h > kTouch || spacing > kTouch) return true;
    // Rows without height would all fit: stop rather than make every row of the list.
    Log::Warning("RecyclingList: row " + std::to_string(row.index) +
                 " has no height (give it a height, or a layout element when the content controls heights)");
    return false;
}

void RecyclingList::JumpIfOutOfView() {
    // The content moved further than the present rows reach: rather than walking through
    // every row in between, start again at the row estimated to be at the view's edge
    // (from the present rows' average height) and place it where it would be.
    Rect v = viewBounds();
    float lo = v.yMin() - margin_;
    float hi = v.yMax() + margin_;
    Rect front = RowBounds(rows_.front());
    Rect back = RowBounds(rows_.back());
    bool above = back.yMin() > hi;  // scrolled down past every present row
    bool below = front.yMax() < lo;  // scrolled up past them
    if (!above && !below) return;
    float spacing = Spacing();
    // Average distance from one row's top to the next. Three rows of 40 with spacing 10 span 140;
    // adding one spacing and dividing by 3 gives 50.
    float step = (front.yMax() - back.yMin() + spacing) / static_cast<float>(rows_.size());
    if (step <= 0) return;
    int target;
    float targetTop;
    if (above) {
        // Counts the whole steps between the slot after the last row and the top of the range.
        // With that slot at 990, the range's top at 0 and a step of 50, 19 rows are skipped and
        // the target's top lands at 40, so it straddles the edge.
        int skip = static_cast<int>((back.yMin() - spacing - hi) / step);
        target = std::min(lastRow() + 1 + skip, totalCount_ - 1);
        targetTop = back.yMin() - spacing - static_cast<float>(target - lastRow() - 1) * step;
    } else {
        int skip = static_cast<int>((lo - front.yMax()) / step);
        target = std::max(firstRow() - 1 - skip, 0);
        targetTop = front.yMax() + static_cast<float>(firstRow() - target) * step;
    }
    // At an end of the list the limit above can land on a row already present, as when the content
    // is pulled past its last row; the present rows then stay.
    if (target >= firstRow() && target <= lastRow()) return;
    auto rows = std::move(rows_);
    rows_.clear();
    for (auto& r : rows) ReturnRow(r.object.get());
    Relayout();
    if (!AddRow(true, target)) return;
    ShiftContent({0, targetTop - RowBounds(rows_.front()).yMax()});
}

void RecyclingList::UpdateRows() {
    // The updating_ flag stops a callback that calls back into the list from starting a second
    // pass inside this one.
    if (!filled_ || updating_ || !content()) return;
    // A row destroyed behind the list's back: start again from the first row, in place.
    if (std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return !r.object; })) {
        int first = firstRow();
        float y = content()->anchoredPosition().y;
        auto rows = std::move(rows_);
        rows_.clear();
        for (auto& r : rows) ReturnRow(r.object.get());
        if (totalCount_ > 0 && AddRow(true, std::clamp(first, 0, totalCount_ - 1))) {
            content()->SetAnchoredPosition({content()->anchoredPosition().x, y});
        }
    }
    if (rows_.empty()) return;
    updating_ = true;
    JumpIfOutOfView();
    // Each pass adds or removes one row; the limit ends the loop even if changing row heights make
    // the tests alternate.
    int guard = 2 * totalCount_ + 64;
    while (guard-- > 0) {
        Rect v = viewBounds();
        float lo = v.yMin() - margin_;
        float hi = v.yMax() + margin_;
        float spacing = Spacing();
        // A row shows when it overlaps the range by more than kTouch: one that only
        // touches an edge (within float noise) does not.
        if (rows_.size() > 1 && RowBounds(rows_.front()).yMin() > hi - kTouch) {
            RemoveRow(false);
            continue;
        }
        if (rows_.size() > 1 && RowBounds(rows_.back()).yMax() < lo + kTouch) {
            RemoveRow(true);
            continue;
        }
        // The next row's top would lie one spacing below the last row's bottom. This test is the
        // reverse of the removal test above for that position, so a row just added is not dropped
        // again in the next pass.
        if (lastRow() < totalCount_ - 1 && RowBounds(rows_.back()).yMin() - spacing > lo + kTouch) {
            if (AddRow(true, lastRow() + 1) && HasExtent(rows_.back(), spacing)) continue;
            break;
        }
        if (firstRow() > 0 && RowBounds(rows_.front()).yMax() + spacing < hi - kTouch) {
            if (AddRow(false, firstRow() - 1) && HasExtent(rows_.front(), spacing)) continue;
            break;
        }
        break;
    }
    updating_ = false;
}

}  // namespace Engine
