/*
 * Works out how nested groups affect an object by walking from it up through its parents.
 * WalkGroups visits the enabled groups and leaves the arithmetic to a callback, which can end the
 * walk early. Setters that influence drawing mark the scene as changed when the value differs.
 */
#include "engine/render/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

void CanvasGroup::SetAlpha(float a) {
    if (alpha_ == a) return;
    alpha_ = a;
    Scene::MarkChanged();
}
// DrawList reads neither this flag nor blocksRaycasts, so the scene is not marked.
void CanvasGroup::SetInteractable(bool on) { interactable_ = on; }
void CanvasGroup::SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    Scene::MarkChanged();
}
void CanvasGroup::OnEnable() { Scene::MarkChanged(); }
void CanvasGroup::OnDisable() { Scene::MarkChanged(); }

namespace {
template <typename Fn>
void WalkGroups(const GameObject* object, Fn fn) {
    for (const GameObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled() || g->IsDestroying()) continue;
            if (!fn(*g)) return;
            // Remembered rather than acted on at once: other groups on the same object still
            // count, and the walk ends before the parent.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1;
    WalkGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInput(const GameObject* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // The first group that refuses settles the answer, so the walk stops there.
        ok = g.interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts();
        return ok;
    });
    return ok;
}

}  // namespace Engine
