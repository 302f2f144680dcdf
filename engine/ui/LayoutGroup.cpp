/*
 * Base for groups that arrange their children. The CalculateLayoutInput methods collect the
 * children that take part and let the subclass's CalculateAxis store its totals per axis; the
 * subclass then positions children through GetStartOffset and SetChildAlongAxis. Changes only mark
 * the rectangle for a rebuild. While enabled, the group is watched, and its signature covers its
 * own size and whatever its children contribute to the layout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiFrame.h"

namespace Engine {

void LayoutGroup::SetPadding(const Padding& padding) { SetProperty(padding_, padding); }
void LayoutGroup::SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

void LayoutGroup::SetDirty() {
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void LayoutGroup::OnEnable() {
    UiFrame::EnsureInstalled();
    LayoutRebuilder::Watch(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unwatch(this);
    SetDirty();
}

// Rebuilt from scratch for each axis, in sibling order. The list holds plain pointers, so it is
// valid only as long as those children exist.
void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    GameObject* o = gameObject();
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        GameObject* c = o->child(i);
        if (!c->activeSelf() || c->IsDestroying() || LayoutUtility::IsIgnored(*c)) continue;
        rectChildren_.push_back(&c->transform());
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalculateAxis(0);
}

void LayoutGroup::CalculateLayoutInputVertical() {
    CollectChildren();
    CalculateAxis(1);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    // The anchor value counts through a 3 by 3 grid row by row: 5 gives 5 % 3 = 2, so 1.0 (right),
    // and 5 / 3 = 1, so 0.5 (middle).
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    return GetStartOffset(axis, requiredSpaceWithoutPadding, axis == 0 ? transform().width() : transform().height());
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, float available) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float surplus = available - required;
    float start = axis == 0 ? padding_.left : padding_.top;
    // With 200 available, content of 100 and padding of 10 on both sides, the surplus is 80 and
    // centring starts at 10 + 40 = 50. Content that is too large makes the surplus negative, so
    // centred content sticks out on both sides.
    return start + surplus * GetAlignmentOnAxis(axis);
}

// `pos` is the distance from the parent's left or top edge to the child's near edge. A negative
// size keeps the child's current one.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) const {
    if (size < 0) size = axis == 0 ? child.width() : child.height();
    Vec2 amin = child.anchorMin(), amax = child.anchorMax();
    Vec2 delta = child.sizeDelta();
    Vec2 ap = child.anchoredPosition();
    Vec2 pivot = child.pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        delta.x = size;
        // Anchored positions refer to the pivot: pos 10, size 100 and pivot 0.5 give 60 at scale
        // 1.
        ap.x = pos + size * pivot.x * scaleFactor;
    } else {
        // Anchored to the top edge, where y points up, so moving down is negative: pos 10, size 40
        // and pivot 0.5 give -30.
        amin.y = amax.y = 1;
        delta.y = size;
        ap.y = -pos - size * (1 - pivot.y) * scaleFactor;
    }
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(ap);
}

std::uint64_t LayoutGroup::ComputeLayoutSignature() const {
    SignatureHash h;
    Rect own = transform().rect();
    h.Add(own.w);
    h.Add(own.h);
    GameObject* o = gameObject();
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        GameObject* c = o->child(i);
        // Hashing each child's pointer in order makes adding, removing or reordering children
        // change the signature. Positions are left out, so moving a child alone does not.
        h.Add(c);
        bool active = c->activeSelf() && !c->IsDestroying();
        h.Add(active);
        if (!active) continue;
        bool ignored = LayoutUtility::IsIgnored(*c);
        h.Add(ignored);
        if (ignored) continue;
        const RectTransform& ct = c->transform();
        Rect r = ct.rect();
        h.Add(r.w);
        h.Add(r.h);
        h.Add(ct.localScale());
        h.Add(ct.pivot());
        LayoutSizes sizes = LayoutUtility::GetSizes(*c);
        h.Add(sizes);
    }
    return h.value;
}

}  // namespace Engine
