#pragma once
// A scene object: a name, an active flag, a parent, children, components and a rectangle.
// Objects are owned by their parent (top-level objects by the scene root).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;

namespace Detail {
// A component as a T, or null. Whether components of one dynamic type are a T is learnt
// once per type: the scene-wide searches pass many components that are not what they look
// for, and a cast that fails walks the whole class tree comparing names.
template <typename T, typename C>
T* ComponentAs(C* c) {
    thread_local std::unordered_map<const std::type_info*, bool> isT;
    const std::type_info* type = &typeid(*c);
    auto it = isT.find(type);
    if (it == isT.end()) it = isT.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    return it->second ? dynamic_cast<T*>(c) : nullptr;
}
}  // namespace Detail

class GameObject {
public:
    // Creates an active object under `parent` (the scene root when null), at the end of
    // its children.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destruction is deferred to the end of the frame; children go with their parent.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Destroys at once, with OnDisable/OnDestroy (tests and scene teardown only).
    static void DestroyImmediate(GameObject* object);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    RectTransform& transform() { return transform_; }
    const RectTransform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    // Finds a descendant by a path of names separated by '/' ("Panel/Play/Label").
    GameObject* Find(std::string_view path) const;
    // "Root/Panel/Play" from the topmost ancestor below the scene root.
    std::string Path() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }
    bool IsSceneRoot() const { return sceneRoot_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = Detail::ComponentAs<T>(c.get()); t && !IsComponentDestroying(c.get())) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = Detail::ComponentAs<T>(c.get()); t && !IsComponentDestroying(c.get())) out.push_back(t);
        }
        return out;
    }

    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_) {
            if (auto* t = ch->template GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* t = o->template GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::weak_ptr<void> LivenessToken() const { return alive_; }

private:
    friend class Scene;
    friend class Component;

    GameObject(std::string name, bool sceneRoot);
    void Attach(std::unique_ptr<Component> component);
    static bool IsComponentDestroying(const Component* c);
    // Runs Awake/OnEnable or OnDisable for the subtree after an activation change.
    void PropagateActivation(bool nowActive);
    void MarkDestroying();
    // OnDisable + OnDestroy for the subtree, children first.
    void RunDestroyCallbacks();
    std::unique_ptr<GameObject> DetachFromParent();

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    RectTransform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<int> alive_;
    bool active_ = true;
    bool destroying_ = false;
    bool sceneRoot_ = false;
};

}  // namespace Engine
