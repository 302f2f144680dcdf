/*
 * Switches a component on and off with its callbacks, and passes its routines to Routines with
 * itself as host.
 */
#include "engine/core/Component.h"

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace Engine {

// The number is never used; weak pointers from LivenessToken expire with it.
Component::Component() : alive_(std::make_shared<int>(0)) {}

Component::~Component() = default;

RectTransform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment only the flag is stored; Attach reads it later.
    if (!gameObject_ || destroyed_) return;
    if (enabled && gameObject_->activeInHierarchy() && !live_) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Set before the callback, so disabling from within OnEnable still triggers OnDisable.
        live_ = true;
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
    }
    Scene::MarkHierarchyChanged();
}

void Component::Update() {
    // Not overridden: the frame's step leaves this component out from now on.
    noUpdate_ = true;
}

RoutineHandle Component::StartRoutine(Routine routine) { return Routines::Start(this, std::move(routine)); }

void Component::StopAllRoutines() { Routines::StopAll(this); }

}  // namespace Engine
