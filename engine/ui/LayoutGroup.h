#pragma once
// The base of layout groups: arranges the active children that do not ignore layout
// inside the group's rectangle less its padding. Axis 0 is horizontal, 1 vertical;
// positions along the vertical axis are measured from the top down.
//
// The group drives its children's anchors to its top-left corner on the axes it lays out.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const Padding&) const = default;
    static constexpr Padding All(float v) { return {v, v, v, v}; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public LayoutWatched {
public:
    const Padding& padding() const { return padding_; }
    void SetPadding(const Padding& padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // Rebuild in this frame's layout phase.
    void SetDirty();

    GameObject* WatchedObject() const override { return gameObject(); }
    std::uint64_t ComputeLayoutSignature() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Children that take part, in sibling order (collected when inputs are calculated).
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void CollectChildren();
    virtual void CalculateAxis(int axis) = 0;

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // 0 at the start of the axis (left, top), 1 at its end.
    float GetAlignmentOnAxis(int axis) const;
    // Where content of this size starts along the axis, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, float availableSpace) const;
    // Places the child at `pos` from the group's left/top edge; size < 0 keeps its size.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1, float scaleFactor = 1) const;

    template <typename T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace Engine
