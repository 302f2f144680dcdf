/*
 * Lays children out one after another along the stacking axis and side by side with the full inner
 * size across it. CalculateAxis sums the children's sizes along the stacking axis, or takes the
 * largest across it, and stores the totals in the base class. SetChildrenAlongAxis reads these
 * totals back to share out the space, so CalculateAxis must have run for the same axis first. Both
 * take child sizes from GetChildSizes, which keeps measuring and placing consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform& child, int axis) const {
    if (!scale_[axis]) return 1;
    return axis == 0 ? child.localScale().x : child.localScale().y;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child reports its current size as both minimum and preferred, so it can't
    // shrink; with force expand it still gets a larger slot to sit in.
    if (!control_[axis]) {
        min = preferred = axis == 0 ? child.width() : child.height();
        flexible = 0;
    } else {
        LayoutSizes sizes = LayoutUtility::GetSizes(*child.gameObject());
        min = sizes.min[axis];
        preferred = sizes.preferred[axis];
        flexible = sizes.flexible[axis];
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateAxis(int axis) {
    float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    // True when this axis is not the stacking one: a column (vertical_) on axis 0, or a row on
    // axis 1.
    bool across = vertical_ != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float s = ScaleOf(*child, axis);
        min *= s;
        preferred *= s;
        flexible *= s;
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, so the last one is taken off again: three children
    // of 50 with spacing 10 make 180 - 10 = 170, plus padding.
    if (!across && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = axis == 0 ? transform().width() : transform().height();
    float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    bool across = vertical_ != (axis == 1);
    float alignment = GetAlignmentOnAxis(axis);
    // A copy, because reversing must not reorder the base class's list.
    std::vector<RectTransform*> children = rectChildren();
    if (reverse_) std::reverse(children.begin(), children.end());

    if (across) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            float s = ScaleOf(*child, axis);
            // With an inner size of 180, a child with minimum 50 and preferred 100 gets 100, or
            // 180 if flexible. A minimum above the inner size wins, and the child overflows.
            float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : preferred);
            float start = GetStartOffset(axis, required * s, size);
            if (control_[axis]) {
                SetChildAlongAxis(*child, axis, start, required, s);
            } else {
                float current = axis == 0 ? child->width() : child->height();
                // The child keeps its size (-1 below) and is aligned inside the slot it was given.
                float inCell = (required - current) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell * s, -1, s);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding().left : padding().top;
    float flexMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // Nobody takes the surplus, so the whole block is aligned instead. GetStartOffset adds
            // the padding itself, hence the subtraction.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - pad, size);
        } else {
            flexMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minToPreferred = 0;
    // Fraction of the way from minimum to preferred that fits: totals of 100 and 200 in a size of
    // 150 give 0.5, so a child with 20 and 60 gets 40. Equal totals would divide by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minToPreferred = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                                    0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float s = ScaleOf(*child, axis);
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize, s);
        } else {
            float current = axis == 0 ? child->width() : child->height();
            float inCell = (childSize - current) * alignment;
            SetChildAlongAxis(*child, axis, pos + inCell * s, -1, s);
        }
        pos += childSize * s + spacing_;
    }
}

}  // namespace Engine
