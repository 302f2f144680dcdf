#pragma once
// The one scene: a root object the size of the design canvas, the per-frame walk of
// components, and the end-of-frame destruction.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;
class Component;

class Scene {
public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    static GameObject* Root();
    static Vec2 CanvasSize() { return {kDesignWidth, kDesignHeight}; }

    // Frame steps, called by the loop.
    static void StartAndUpdate();
    static void ProcessDestroyed();
    // Raised to every live component (application pause, focus, quit).
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    // Destroys every object at once (tests).
    static void Clear();

    // Bumped on any change of hierarchy, activity or geometry, so drawing can skip
    // frames in which nothing changed.
    static std::uint64_t ChangeStamp() { return stamp_; }
    static void MarkChanged() { ++stamp_; }
    // Objects or components came, went, moved in the hierarchy or were switched on or off.
    static void MarkHierarchyChanged() {
        ++stamp_;
        ++hierarchyStamp_;
    }

private:
    static inline std::uint64_t stamp_ = 1;
    static inline std::uint64_t hierarchyStamp_ = 1;
    friend class GameObject;
    friend class Component;
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
};

}  // namespace Engine
