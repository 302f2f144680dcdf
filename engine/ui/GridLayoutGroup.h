#pragma once
// Children in a grid of equal cells (cellSize, spacing between cells), filled row by row
// (or column by column) from a start corner. The number of columns follows from the
// width, or is fixed (FixedColumnCount), or follows from a fixed number of rows.
// The grid's preferred size is what its cells need; a content size fitter on the grid
// sizes it to them.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { SetProperty(cellSize_, size); }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { SetProperty(spacing_, spacing); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { SetProperty(startCorner_, c); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { SetProperty(startAxis_, a); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { SetProperty(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) { SetProperty(constraintCount_, n < 1 ? 1 : n); }

    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

protected:
    void CalculateAxis(int axis) override;

private:
    void SetCells(int axis);

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Engine
