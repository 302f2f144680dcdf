#pragma once
// The base of every behaviour attached to a scene object.
//
// Lifecycle, as the loop calls it:
//   Awake      when the component is added (or when its object first becomes active)
//   OnEnable   whenever it becomes active and enabled
//   Start      once, in the first frame it is active and enabled, before its first Update
//   Update     every frame while active and enabled
//   OnDisable  whenever it stops being active and enabled (also before destruction)
//   OnDestroy  once, at the end of the frame in which it or its object was destroyed
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class RectTransform;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class Routine;
class RoutineHandle;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    RectTransform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Destroy() was called; the component goes away at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine hosted by this component: it runs its first slice now and is
    // cancelled when the component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    std::weak_ptr<void> LivenessToken() const { return alive_; }

    // What the drawing and layout walks found this component to be, worked out once on
    // first sight (the walks run every frame; a cast per component each time adds up).
    enum Kind : std::uint32_t {
        kKindDrawKnown = 1u << 0,
        kKindCanvasGroup = 1u << 1,
        kKindMask = 1u << 2,
        kKindGraphic = 1u << 3,
        kKindLayoutKnown = 1u << 8,
        kKindLayoutElement = 1u << 9,
        kKindLayoutController = 1u << 10,
        kKindLayoutSelfController = 1u << 11,
        kKindLayoutGroup = 1u << 12,
        kKindLayoutIgnorer = 1u << 13,
    };
    std::uint32_t kinds() const { return kinds_; }
    void AddKinds(std::uint32_t bits) const { kinds_ |= bits; }
    // The component as the layout interfaces it implements, once the layout walk found them.
    struct LayoutFaces {
        ILayoutElement* element = nullptr;
        ILayoutController* controller = nullptr;
        const ILayoutIgnorer* ignorer = nullptr;
    };
    const LayoutFaces& layoutFaces() const { return layoutFaces_; }
    void SetLayoutFaces(const LayoutFaces& faces) const { layoutFaces_ = faces; }

protected:
    // Right after the component was added to its object, active or not.
    virtual void OnAttached() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Every frame; one that does not override it is left out of the frame's step.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Application;

    GameObject* gameObject_ = nullptr;
    std::shared_ptr<int> alive_;
    mutable std::uint32_t kinds_ = 0;
    mutable LayoutFaces layoutFaces_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool noUpdate_ = false;  // has no Update of its own
    bool live_ = false;  // OnEnable was called and OnDisable not yet
    bool destroying_ = false;
    bool destroyed_ = false;
};

}  // namespace Engine

#include "engine/core/GameObject.h"

template <typename T>
T* Engine::Component::GetComponent() const {
    return gameObject_ ? gameObject_->template GetComponent<T>() : nullptr;
}
