/*
 * Marks the object's rectangle for a layout rebuild when enabled, disabled or told to, provided it
 * has an object.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiFrame.h"

namespace Engine {

void LayoutElement::SetDirty() {
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(transform());
}

void LayoutElement::OnEnable() {
    UiFrame::EnsureInstalled();
    SetDirty();
}

void LayoutElement::OnDisable() { SetDirty(); }

}  // namespace Engine
