#pragma once
// Reads the sizes an object asks for from its enabled layout elements (the object's own
// activity is the caller's business: groups only ask their active children). Axis 0 is
// horizontal, 1 vertical. An object without elements asks for nothing (0); the preferred
// size is never below the minimum.
namespace Engine {

class GameObject;
class Component;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;

// Everything an object asks for, per axis (0 horizontal, 1 vertical).
struct LayoutSizes {
    float min[2] = {0, 0};
    float preferred[2] = {0, 0};
    float flexible[2] = {0, 0};
};

class LayoutUtility {
public:
    // All six sizes in one pass over the object's components.
    static LayoutSizes GetSizes(const GameObject& object);

    static float GetMinSize(const GameObject& object, int axis);
    static float GetPreferredSize(const GameObject& object, int axis);
    static float GetFlexibleSize(const GameObject& object, int axis);

    static float GetMinWidth(const GameObject& o) { return GetMinSize(o, 0); }
    static float GetPreferredWidth(const GameObject& o) { return GetPreferredSize(o, 0); }
    static float GetFlexibleWidth(const GameObject& o) { return GetFlexibleSize(o, 0); }
    static float GetMinHeight(const GameObject& o) { return GetMinSize(o, 1); }
    static float GetPreferredHeight(const GameObject& o) { return GetPreferredSize(o, 1); }
    static float GetFlexibleHeight(const GameObject& o) { return GetFlexibleSize(o, 1); }

    // The component as a layout interface, or null. Components that are none of them
    // (most of a scene) are answered from a per-type cache without a cast.
    static ILayoutElement* AsElement(Component* c);
    static ILayoutController* AsController(Component* c);
    static bool IsSelfController(Component* c);
    static bool IsGroup(Component* c);
    static const ILayoutIgnorer* AsIgnorer(const Component* c);

    // True when an enabled layout ignorer on the object asks its parent group to skip it.
    static bool IsIgnored(const GameObject& object);
    // Active, enabled and not being destroyed.
    static bool IsLive(const Component* component);
};

}  // namespace Engine
