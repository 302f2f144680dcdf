/*
 * Measures and places children in equal cells. CalculateAxis turns the child count and the
 * constraint into a column or row count and reports the space these cells need; SetCells later
 * derives the counts again from the actual rectangle and positions the children. Both steps work
 * on the child list collected by the base class. With a flexible constraint the row count depends
 * on the width, so the width must be set before the vertical axis is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Rounds up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// How many cells of `cell` with `spacing` between them fit into `space`.
int Fit(float space, float cell, float spacing) {
    float step = cell + spacing;
    if (step <= 0) return 1;
    // n cells have only n - 1 gaps, so one spacing is added to the space to make whole steps: 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from
    // dropping a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / step)));
}
}  // namespace

void GridLayoutGroup::CalculateAxis(int axis) {
    int n = static_cast<int>(rectChildren().size());
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minColumns = preferredColumns = std::max(1, CeilDiv(n, constraintCount_));
        } else {
            // The minimum stays at one column while the preferred count aims at a square: 10
            // children prefer 4 columns.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
        }
        auto width = [this](int columns) {
            return padding().horizontal() + cellSize_.x * static_cast<float>(columns) +
                   spacing_.x * static_cast<float>(columns - 1);
        };
        SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
        return;
    }
    int rows;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        int columns = Fit(transform().width() - padding().horizontal(), cellSize_.x, spacing_.x);
        rows = CeilDiv(n, columns);
    }
    rows = std::max(rows, 1);
    float height = padding().vertical() + cellSize_.y * static_cast<float>(rows) + spacing_.y * static_cast<float>(rows - 1);
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCells(int axis) {
    // Widths are final by the vertical pass: place everything then.
    if (axis == 0) return;
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Rect r = transform().rect();
    int columns, rows;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
        rows = CeilDiv(n, columns);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        columns = CeilDiv(n, rows);
    } else {
        columns = Fit(r.w - padding().horizontal(), cellSize_.x, spacing_.x);
        rows = Fit(r.h - padding().vertical(), cellSize_.y, spacing_.y);
    }
    int perLine, usedColumns, usedRows;
    // Count just the columns and rows that are occupied, so that alignment and corner flips work
    // on the filled block: 3 children in a row with room for 4 use 3 columns. The early return for
    // n == 0 keeps the clamp bounds in order.
    if (startAxis_ == Axis::Horizontal) {
        perLine = columns;
        usedColumns = std::clamp(columns, 1, n);
        usedRows = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        perLine = rows;
        usedRows = std::clamp(rows, 1, n);
        usedColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    float requiredX = static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x;
    float requiredY = static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y;
    float startX = GetStartOffset(0, requiredX, r.w);
    float startY = GetStartOffset(1, requiredY, r.h);
    int corner = static_cast<int>(startCorner_);
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            x = i % perLine;
            y = i / perLine;
        } else {
            x = i / perLine;
            y = i % perLine;
        }
        // Odd corner values are the right ones, 2 and above the lower ones. Flipping mirrors the
        // index within the used cells: with 3 used columns, x = 0 becomes 2.
        if (corner % 2 == 1) x = usedColumns - 1 - x;
        if (corner / 2 == 1) y = usedRows - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        SetChildAlongAxis(child, 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
    }
}

}  // namespace Engine
