/*
 * Maintains the scene tree, where a parent's child list owns its objects, and calls the
 * components' callbacks as objects are attached, moved, switched and destroyed. Destroy only marks
 * and queues with Scene, while DestroyImmediate runs the callbacks and frees at once. Changes of
 * activity go through PropagateActivation, and live_ keeps OnEnable and OnDisable paired.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(std::string name, bool sceneRoot)
    : name_(std::move(name)), transform_(this), alive_(std::make_shared<int>(0)), sceneRoot_(sceneRoot) {}

GameObject::~GameObject() {
    // Children and components go first, while this object still reads as alive to them.
    children_.clear();
    components_.clear();
}

// A null parent means the scene root. The parent owns the new object; the returned pointer does
// not.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    GameObject* p = parent ? parent : Scene::Root();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), false));
    GameObject* raw = owned.get();
    raw->parent_ = p;
    p->children_.push_back(std::move(owned));
    Scene::MarkHierarchyChanged();
    return raw;
}

// The object stays in the tree until Scene handles the queue. Marking covers the whole subtree, so
// destroying a descendant afterwards queues nothing more.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->sceneRoot_ || object->destroying_) return;
    object->MarkDestroying();
    Scene::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    Scene::QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || object->sceneRoot_) return;
    object->MarkDestroying();
    // Callbacks run while the object still hangs in the tree, so they can reach its parent and
    // path; only then is it detached and freed.
    object->RunDestroyCallbacks();
    auto owned = object->DetachFromParent();
    owned.reset();
    Scene::MarkHierarchyChanged();
}

void GameObject::MarkDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& ch : children_) ch->MarkDestroying();
}

// Reads destroyed_, set while the destroy callbacks run, not destroying_, which Destroy sets at
// once.
bool GameObject::IsComponentDestroying(const Component* c) { return c->destroyed_; }

// Goes depth first, so children hear of it before their parent. Components already destroyed are
// skipped, and one that never had Awake gets no OnDestroy.
void GameObject::RunDestroyCallbacks() {
    for (auto& ch : children_) ch->RunDestroyCallbacks();
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        // Set before OnDestroy, so a SetEnabled from there stores the flag but calls nothing.
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
    }
}

// Hands ownership to the caller: dropping the result deletes the object. Null when there is no
// parent.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Moved out before the erase, which would otherwise delete the object.
    auto owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (sceneRoot_) return;
    GameObject* p = parent ? parent : Scene::Root();
    // Moving an object under itself or one of its descendants would cut the branch off in a cycle.
    if (p == parent_ || p == this || p->IsChildOf(this)) return;
    // Activity and position both depend on the ancestors, so they are read before the move.
    bool wasActive = activeInHierarchy();
    Vec2 world = transform_.position();
    auto owned = DetachFromParent();
    parent_ = p;
    p->children_.push_back(std::move(owned));
    if (worldPositionStays) transform_.SetPosition(world);
    bool nowActive = activeInHierarchy();
    // Moving from an active parent to an inactive one disables the live components; between two
    // active parents no callback runs.
    if (wasActive != nowActive) PropagateActivation(nowActive);
    Scene::MarkHierarchyChanged();
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// The index is the final place: in A, B, C, D, moving A to 2 gives B, C, A, D. Out-of-range values
// are clamped, so 9 means 3 here.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int current = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (index == current) return;
    auto owned = std::move(s[current]);
    s.erase(s.begin() + current);
    s.insert(s.begin() + index, std::move(owned));
    Scene::MarkHierarchyChanged();
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// True at any depth but not for the object itself, which is why SetParent tests that case
// separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

// Each part names a direct child of the object found so far; the first match not being destroyed
// wins, active or not. Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives
// this object. A missing part gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& ch : current->children_) {
            if (!ch->destroying_ && ch->name_ == part) {
                next = ch.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

// The root's name is left out, which gives the form Find takes when called on the root.
std::string GameObject::Path() const {
    if (sceneRoot_) return "";
    std::string p = name_;
    for (const GameObject* o = parent_; o && !o->sceneRoot_; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    // Under an inactive ancestor only the flag changes; the callbacks come when that ancestor is
    // activated.
    if (was != now) PropagateActivation(now);
    Scene::MarkHierarchyChanged();
}

void GameObject::PropagateActivation(bool nowActive) {
    // Children follow only if their own flag lets the change through.
    if (nowActive) {
        // Goes by index and rereads the size, because a callback may add components and so move
        // the vector's storage.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Activity is asked again because Awake or an earlier OnEnable may have switched the
            // object off.
            if (c->enabled_ && !c->live_ && activeInHierarchy()) {
                c->live_ = true;
                c->OnEnable();
            }
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        // A child whose own flag is off was inactive before and stays so, with its whole subtree.
        if (ch->active_) ch->PropagateActivation(nowActive);
    }
}

// Takes ownership. On an inactive object only OnAttached runs; Awake and OnEnable wait for
// PropagateActivation.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before OnAttached, so that callback can already use the object and its transform.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    c->OnAttached();
    if (activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // Checked after Awake, which may have disabled the component, or switched it off and on
        // and so made it live already.
        if (c->enabled_ && !c->live_ && !c->destroyed_) {
            c->live_ = true;
            c->OnEnable();
        }
    }
    Scene::MarkHierarchyChanged();
}

}  // namespace Engine
