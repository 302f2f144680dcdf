/*
 * Marks the scene changed whenever a mask is enabled, disabled or really switches its graphic's
 * visibility.
 */
#include "engine/render/Mask.h"

#include "engine/core/Scene.h"

namespace Engine {

void Mask::SetShowMaskGraphic(bool on) {
    if (showMaskGraphic_ == on) return;
    showMaskGraphic_ = on;
    Scene::MarkChanged();
}
void Mask::OnEnable() { Scene::MarkChanged(); }
void Mask::OnDisable() { Scene::MarkChanged(); }

}  // namespace Engine
