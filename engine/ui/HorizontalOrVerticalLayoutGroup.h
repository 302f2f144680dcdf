#pragma once
// A row or a column of children with spacing between them.
//
// Per axis: control child size (set the children's sizes from what they ask for; off:
// children keep their own size and are only placed), force expand (children share the
// surplus space even without flexible size), use child scale (sizes count scaled).
// Along the stacking axis each child gets its minimum, then its preferred size as space
// allows, then a share of what is left by flexible size; across it every child gets the
// inner size, limited to its preferred size unless it is flexible.
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }

    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandWidth(bool v) { SetProperty(forceExpand_[0], v); }
    void SetChildForceExpandHeight(bool v) { SetProperty(forceExpand_[1], v); }

    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlWidth(bool v) { SetProperty(control_[0], v); }
    void SetChildControlHeight(bool v) { SetProperty(control_[1], v); }

    bool childScaleWidth() const { return scale_[0]; }
    bool childScaleHeight() const { return scale_[1]; }
    void SetChildScaleWidth(bool v) { SetProperty(scale_[0], v); }
    void SetChildScaleHeight(bool v) { SetProperty(scale_[1], v); }

    // Children run from the last sibling to the first.
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { SetProperty(reverse_, v); }

    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalculateAxis(int axis) override;
    void SetChildrenAlongAxis(int axis);

private:
    void GetChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    float ScaleOf(const RectTransform& child, int axis) const;

    bool vertical_;
    float spacing_ = 0;
    bool forceExpand_[2] = {false, false};
    bool control_[2] = {false, false};
    bool scale_[2] = {false, false};
    bool reverse_ = false;
};

}  // namespace Engine
