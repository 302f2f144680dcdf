#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/LayoutInterfaces.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {
namespace {

struct WatchEntry {
    LayoutWatched* watched;
    std::uint64_t signature;
    bool known;
};

struct RebuilderState {
    std::vector<Ref<GameObject>> dirty;
    std::vector<WatchEntry> watched;
    // The scene's change stamp when the watched components were last compared; while
    // it stands still nothing a layout reads can have changed.
    std::uint64_t checkedStamp = 0;
    bool forceCheck = true;
};

RebuilderState& R() {
    static RebuilderState* s = new RebuilderState();
    return *s;
}

bool HasLiveGroup(const GameObject& o) {
    for (auto& c : o.components()) {
        if (LayoutUtility::IsGroup(c.get()) && LayoutUtility::IsLive(c.get())) return true;
    }
    return false;
}

// A component's layout roles as kind bits, learnt on first sight; read inline, since the
// walks below ask every component of a subtree several times.
std::uint32_t LayoutKinds(Component* c) {
    if (!(c->kinds() & Component::kKindLayoutKnown)) LayoutUtility::AsElement(c);
    return c->kinds();
}

// Components are read by index: a callback that adds a component must not invalidate
// the walk.
void CalculateInputs(GameObject& o, int axis) {
    if (!o.activeSelf() || o.IsDestroying()) return;
    for (std::size_t i = 0; i < o.childCount(); ++i) CalculateInputs(*o.child(i), axis);
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // The walk only enters active objects, so the component's own flags decide.
        if (!c->enabled() || c->IsDestroying() || !(LayoutKinds(c) & Component::kKindLayoutElement)) continue;
        if (auto* e = c->layoutFaces().element) {
            if (axis == 0) e->CalculateLayoutInputHorizontal();
            else e->CalculateLayoutInputVertical();
        }
    }
}

void ApplyLayout(GameObject& o, int axis) {
    if (!o.activeSelf() || o.IsDestroying()) return;
    const auto& components = o.components();
    // Self controllers (fitters) first, then groups.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->enabled() || c->IsDestroying()) continue;
            const std::uint32_t kinds = LayoutKinds(c);
            if (!(kinds & Component::kKindLayoutController)) continue;
            auto* ctl = c->layoutFaces().controller;
            if (!ctl || ((kinds & Component::kKindLayoutSelfController) != 0) != (pass == 0)) continue;
            if (axis == 0) ctl->SetLayoutHorizontal();
            else ctl->SetLayoutVertical();
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) ApplyLayout(*o.child(i), axis);
}

void Rebuild(GameObject& root) {
    if (!root.activeInHierarchy() || root.IsDestroying()) return;
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        ApplyLayout(root, axis);
    }
}

bool InSubtree(const GameObject* o, const GameObject* root) { return o == root || o->IsChildOf(root); }

// Signatures of watched components inside a freshly laid-out subtree are the new normal.
void Resnapshot(const GameObject* root) {
    for (auto& w : R().watched) {
        GameObject* o = w.watched->WatchedObject();
        if (o && InSubtree(o, root)) {
            w.signature = w.watched->ComputeLayoutSignature();
            w.known = true;
        }
    }
}

GameObject* FindRoot(GameObject* o) {
    GameObject* root = o;
    for (GameObject* p = o->parent(); p && !p->IsSceneRoot() && HasLiveGroup(*p); p = p->parent()) root = p;
    return root;
}

}  // namespace

void LayoutRebuilder::ForceRebuild(RectTransform& rect) {
    GameObject* o = rect.gameObject();
    if (!o) return;
    Rebuild(*o);
    Resnapshot(o);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    GameObject* o = rect.gameObject();
    if (!o || o->IsSceneRoot()) return;
    GameObject* root = FindRoot(o);
    for (auto& d : R().dirty) {
        if (d.get() == root) return;
    }
    R().dirty.emplace_back(root);
}

bool LayoutRebuilder::HasPendingRebuilds() {
    return std::any_of(R().dirty.begin(), R().dirty.end(), [](const Ref<GameObject>& r) { return r.get() != nullptr; });
}

void LayoutRebuilder::Update() {
    auto& s = R();
    if (s.dirty.empty() && !s.forceCheck && Scene::ChangeStamp() == s.checkedStamp) return;
    s.forceCheck = false;
    UpdatePasses();
    s.checkedStamp = Scene::ChangeStamp();
}

void LayoutRebuilder::UpdatePasses() {
    auto& s = R();
    // A rebuild can change the size of another root's group (a stretched child of a
    // resized parent), so look again a few times within the frame.
    for (int pass = 0; pass < 4; ++pass) {
        for (auto& w : s.watched) {
            std::uint64_t sig = w.watched->ComputeLayoutSignature();
            if (!w.known || sig != w.signature) {
                if (GameObject* o = w.watched->WatchedObject()) MarkLayoutForRebuild(o->transform());
            }
        }
        if (s.dirty.empty()) return;
        auto roots = std::move(s.dirty);
        s.dirty.clear();
        std::vector<GameObject*> live;
        for (auto& r : roots) {
            GameObject* o = r.get();
            if (o && !o->IsDestroying() && o->activeInHierarchy()) live.push_back(o);
        }
        for (GameObject* o : live) {
            // A root inside another dirty root is laid out with it.
            bool nested = std::any_of(live.begin(), live.end(), [o](GameObject* other) { return other != o && o->IsChildOf(other); });
            if (nested) continue;
            Rebuild(*o);
            Resnapshot(o);
        }
        // Inactive roots stay unknown so they are looked at again once active.
    }
}

void LayoutRebuilder::Watch(LayoutWatched* watched) {
    for (auto& w : R().watched) {
        if (w.watched == watched) return;
    }
    R().watched.push_back({watched, 0, false});
    R().forceCheck = true;
}

void LayoutRebuilder::Unwatch(LayoutWatched* watched) {
    std::erase_if(R().watched, [watched](const WatchEntry& w) { return w.watched == watched; });
}

}  // namespace Engine
