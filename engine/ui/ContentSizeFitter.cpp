/*
 * Sets the object's own width or height to the minimum or preferred size LayoutUtility reports for
 * it. Setters, enabling and disabling just mark the rectangle for a rebuild; the size changes when
 * Fit runs for an axis. While enabled, the component is watched, and its signature hashes what Fit
 * reads and the size it writes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiFrame.h"

namespace Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (fit_[0] == mode) return;
    fit_[0] = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (fit_[1] == mode) return;
    fit_[1] = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void ContentSizeFitter::OnEnable() {
    UiFrame::EnsureInstalled();
    LayoutRebuilder::Watch(this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unwatch(this);
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = fit_[axis];
    if (mode == FitMode::Unconstrained) return;
    GameObject& o = *gameObject();
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(o, axis) : LayoutUtility::GetPreferredSize(o, axis);
    if (axis == 0) transform().SetWidth(size);
    else transform().SetHeight(size);
}

std::uint64_t ContentSizeFitter::ComputeLayoutSignature() const {
    SignatureHash h;
    GameObject& o = *gameObject();
    for (int axis = 0; axis < 2; ++axis) {
        h.Add(fit_[axis]);
        // An unconstrained axis adds its mode alone, so a width or height set by hand there leaves
        // the signature as it was.
        if (fit_[axis] == FitMode::Unconstrained) continue;
        h.Add(LayoutUtility::GetMinSize(o, axis));
        h.Add(LayoutUtility::GetPreferredSize(o, axis));
        h.Add(axis == 0 ? transform().width() : transform().height());
    }
    return h.value;
}

}  // namespace Engine
