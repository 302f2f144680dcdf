/*
 * Builds the scene's root on first use and drives the components below it through each frame.
 * StartAndUpdate keeps a list of the components that have work to do and rebuilds it only when the
 * hierarchy stamp has moved. The QueueDestroy overloads merely note what is to go;
 * ProcessDestroyed later runs the callbacks and frees it. Callbacks can change the tree while a
 * loop is running, so the loops that call components go over copied lists of Refs and check each
 * entry again just before its call.
 */
#include "engine/core/Scene.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

struct SceneState {
    std::unique_ptr<GameObject> root;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    // Kept between walks so that a rebuild can reuse its capacity; StartAndUpdate leaves it empty.
    std::vector<Component*> walk;
    // The live components that still need a Start or have an Update of their own, in walk
    // order, as of `steppedStamp`: the frame's step need not walk the whole scene again
    // while its make-up stays the same.
    std::vector<Ref<Component>> stepped;
    // The live stamp starts at 1 and is only ever incremented, so 0 makes the first frame build
    // the list.
    std::uint64_t steppedStamp = 0;
};

SceneState& S() {
    static SceneState s;
    return s;
}

// Depth first: an object's own components come before those of its children, and children go in
// index order. An inactive or dying object ends the descent, so its whole subtree is left out,
// whatever the flags of the objects in it.
void Collect(GameObject* o, std::vector<Component*>& out) {
    if (!o->activeSelf() || o->IsDestroying()) return;
    for (auto& c : o->components()) {
        if (c->isActiveAndEnabled() && !c->IsDestroying()) out.push_back(c.get());
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) Collect(o->child(i), out);
}

}  // namespace

GameObject* Scene::Root() {
    auto& s = S();
    if (!s.root) {
        s.root = std::unique_ptr<GameObject>(new GameObject("SceneRoot", true));
        s.root->transform().SetPivot({0, 0});
        s.root->transform().SetAnchors({0, 0}, {0, 0});
        s.root->transform().SetSizeDelta(CanvasSize());
    }
    return s.root.get();
}

void Scene::StartAndUpdate() {
    auto& s = S();
    Root();
    if (s.steppedStamp != hierarchyStamp_) {
        std::vector<Component*> walk;
        walk.swap(s.walk);
        walk.clear();
        Collect(Root(), walk);
        s.stepped.clear();
        for (Component* c : walk) {
            // A component with noUpdate_ set is still listed until its Start has run; once
            // started, it needs no step at all.
            if (!c->started_ || !c->noUpdate_) s.stepped.emplace_back(c);
        }
        walk.clear();
        s.walk.swap(walk);
        s.steppedStamp = hierarchyStamp_;
    }
    // A copy: what runs may change the hierarchy (the next frame walks again).
    std::vector<Ref<Component>> refs = s.stepped;
    // Every pending Start runs before the first Update of the frame.
    for (auto& r : refs) {
        Component* c = r.get();
        if (c && !c->started_ && c->isActiveAndEnabled() && !c->destroying_) {
            // Set before the call, so Start cannot be entered a second time even if it leads back
            // into this method.
            c->started_ = true;
            c->Start();
        }
    }
    bool dropped = false;
    for (auto& r : refs) {
        Component* c = r.get();
        if (c && c->started_ && !c->noUpdate_ && c->isActiveAndEnabled() && !c->destroying_) {
            c->Update();
            // noUpdate_ was false in the condition above, so a true here means it was set during
            // this very call.
            dropped = dropped || c->noUpdate_;
        }
    }
    // Components that turned out to have no Update of their own leave the list.
    if (dropped && s.steppedStamp == hierarchyStamp_) {
        std::erase_if(s.stepped, [](const Ref<Component>& r) {
            const Component* c = r.get();
            return c && c->started_ && c->noUpdate_;
        });
    }
}

void Scene::ProcessDestroyed() {
    auto& s = S();
    // Destruction callbacks may destroy more; loop until quiet.
    for (int guard = 0; guard < 16 && (!s.destroyComponents.empty() || !s.destroyObjects.empty()); ++guard) {
        auto comps = std::move(s.destroyComponents);
        s.destroyComponents.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            // A component queued twice is destroyed once: its second entry is either null or
            // already marked.
            if (!c || c->destroyed_) continue;
            // A live component is switched off first, so OnDisable comes before OnDestroy. One
            // that was never awoken gets no OnDestroy.
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            GameObject* owner = c->gameObject_;
            auto& list = owner->components_;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() == c) {
                    list.erase(it);
                    break;
                }
            }
            MarkHierarchyChanged();
        }
        auto objs = std::move(s.destroyObjects);
        s.destroyObjects.clear();
        for (auto& r : objs) {
            GameObject* o = r.get();
            if (!o) continue;
            o->RunDestroyCallbacks();
        }
        // Freeing waits until the callbacks of the whole batch have run, so these still find the
        // batch's objects in the tree. An object queued together with its ancestor may be gone by
        // its turn, hence the second null check.
        for (auto& r : objs) {
            GameObject* o = r.get();
            if (!o) continue;
            auto owned = o->DetachFromParent();
            owned.reset();
            MarkHierarchyChanged();
        }
    }
}

void Scene::QueueDestroy(GameObject* object) { S().destroyObjects.emplace_back(object); }
void Scene::QueueDestroy(Component* component) { S().destroyComponents.emplace_back(component); }

namespace {
// Works on a snapshot: a component added by a callback misses this broadcast, and one that was
// destroyed or disabled by an earlier callback is skipped.
template <typename Fn>
void ForEachLive(Fn fn) {
    std::vector<Component*> all;
    Collect(Scene::Root(), all);
    std::vector<Ref<Component>> refs(all.begin(), all.end());
    for (auto& r : refs) {
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(c);
    }
}
}  // namespace

void Scene::BroadcastPause(bool paused) {
    ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}
void Scene::BroadcastFocus(bool focused) {
    ForEachLive([focused](Component* c) { c->OnApplicationFocus(focused); });
}
void Scene::BroadcastQuit() {
    ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

// Empties the root but keeps it, so pointers from Root() stay valid. Without a root it returns at
// once and creates none.
void Scene::Clear() {
    auto& s = S();
    if (!s.root) return;
    while (s.root->childCount() > 0) GameObject::DestroyImmediate(s.root->child(s.root->childCount() - 1));
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    MarkHierarchyChanged();
}

}  // namespace Engine
