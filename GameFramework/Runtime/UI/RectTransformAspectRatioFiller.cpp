/*
 * Computes one uniform scale from the rectangle's and parent's sizes and applies it as local
 * scale.
 */
#include "GameFramework/Runtime/UI/RectTransformAspectRatioFiller.h"

#include "engine/core/GameObject.h"

namespace GameFramework::UI {

void RectTransformAspectRatioFiller::Fill() {
    auto* object = gameObject();
    if (!object || !object->parent() || fillMode == FillMode::None) return;
    auto& rect = transform();
    const auto& parent = object->parent()->transform();
    const float w = rect.width(), h = rect.height();
    const float pw = parent.width(), ph = parent.height();
    // A degenerate rectangle has no ratio to keep.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return;
    const float a = w / h;
    const float pa = pw / ph;
    float scale = 1;
    // A 200x100 rectangle in a 100x100 parent has a = 2 and pa = 1: fitting scales by 100/200 =
    // 0.5, enveloping by 100/100 = 1.
    if (fillMode == FillMode::FitInParent) {
        scale = a < pa ? ph / h : pw / w;
    } else {
        scale = a < pa ? pw / w : ph / h;
    }
    rect.SetLocalScale(scale);
}

}  // namespace GameFramework::UI
