#pragma once
// A vertical scroll view over `totalCount` rows of which only those in view (plus
// `margin` above and below) exist as objects. Rows come from the owner's callbacks:
//   getObject(index)        a row object for that row (from the owner's pool or new);
//   returnObject(row)       the row left the view: take it back (reparent or hide it);
//   provideData(row, index) fill the row for that index.
// The list moves each row it gets under the content (activating it) in index order. The
// content's vertical layout group arranges the present rows, so rows may differ in height
// and change height while shown (a layout element's preferred height); the list measures
// the rows after each layout.
//
// The content hangs from the viewport's top edge (anchors and pivot at the top); its
// vertical position is the distance scrolled below the first present row's top. When
// rows are added or removed above, the content is shifted so nothing visible moves; the
// ends of the list are the ends of the first and last rows, so elastic and clamped
// movement work as in a plain scroll view.
#include <deque>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

class VerticalLayoutGroup;

class RecyclingList : public ScrollRect {
public:
    using GetObjectFn = std::function<GameObject*(int index)>;
    using ReturnObjectFn = std::function<void(GameObject* row)>;
    using ProvideDataFn = std::function<void(GameObject* row, int index)>;

    struct Row {
        int index;
        Ref<GameObject> object;
    };

    RecyclingList();

    void SetCallbacks(GetObjectFn getObject, ReturnObjectFn returnObject, ProvideDataFn provideData);
    void SetGetObject(GetObjectFn fn) { getObject_ = std::move(fn); }
    void SetReturnObject(ReturnObjectFn fn) { returnObject_ = std::move(fn); }
    void SetProvideData(ProvideDataFn fn) { provideData_ = std::move(fn); }

    // Also anchors the content to the top and gives it a vertical layout group (children
    // fill the width and keep their own height unless told otherwise) and a vertical
    // content size fitter when it has none.
    void SetContent(RectTransform* content) override;
    // The content's vertical layout: padding, spacing, whether row heights come from
    // their layout elements (childControlHeight).
    VerticalLayoutGroup* contentLayout() const;

    int totalCount() const { return totalCount_; }
    // Rows at or past the new count are returned at once; more rows fill in.
    void SetTotalCount(int count);
    float margin() const { return margin_; }
    void SetMargin(float units) { margin_ = units; }

    // Returns every row; nothing fills in until the next RefillCells.
    void ClearCells();
    // Returns every row, puts the content at offset 0 and fills from `startRow` at the
    // top down. When the list ends before the view does, rows above fill in so no space is
    // left below the last row.
    void RefillCells(int startRow = 0);
    // Fills every present row again (provideData), then adds or removes rows for the
    // current position.
    void RefreshCells();
    // Adds or removes rows for the current position (after the owner moved the content);
    // the present rows keep what they show, so a row's running animation goes on.
    void UpdateCells();

    const std::deque<Row>& rows() const { return rows_; }
    int firstRow() const { return rows_.empty() ? -1 : rows_.front().index; }
    int lastRow() const { return rows_.empty() ? -1 : rows_.back().index; }
    // The object showing row `index`, or null when that row is not present.
    GameObject* GetRowObject(int index) const;

protected:
    bool IsEndOpen(int axis, bool atMax) const override;
    void BeforeMovement(float /*dt*/) override { UpdateRows(); }
    void AfterMovement(float /*dt*/) override { UpdateRows(); }

private:
    void UpdateRows();
    void JumpIfOutOfView();
    bool AddRow(bool atEnd, int index);
    void RemoveRow(bool atEnd);
    void ReturnRow(GameObject* row);
    Rect RowBounds(const Row& row) const;
    bool HasExtent(const Row& row, float spacing) const;
    float Spacing() const;
    void Relayout();
    // Runs `change` and shifts the content so the reference row keeps its place.
    template <typename Fn>
    void KeepingRowInPlace(GameObject* reference, Fn change);

    GetObjectFn getObject_;
    ReturnObjectFn returnObject_;
    ProvideDataFn provideData_;
    std::deque<Row> rows_;
    int totalCount_ = 0;
    float margin_ = 0;
    bool filled_ = false;
    bool updating_ = false;
};

}  // namespace Engine
