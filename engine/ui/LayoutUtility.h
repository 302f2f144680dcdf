#pragma once
// Reads the sizes an object asks for from its layout elements. Axis 0 is horizontal,
// 1 vertical. An object without elements asks for nothing (0); the preferred size is
// never below the minimum.
namespace Engine {

class GameObject;
class Component;

class LayoutUtility {
public:
    static float GetMinSize(const GameObject& object, int axis);
    static float GetPreferredSize(const GameObject& object, int axis);
    static float GetFlexibleSize(const GameObject& object, int axis);

    static float GetMinWidth(const GameObject& o) { return GetMinSize(o, 0); }
    static float GetPreferredWidth(const GameObject& o) { return GetPreferredSize(o, 0); }
    static float GetFlexibleWidth(const GameObject& o) { return GetFlexibleSize(o, 0); }
    static float GetMinHeight(const GameObject& o) { return GetMinSize(o, 1); }
    static float GetPreferredHeight(const GameObject& o) { return GetPreferredSize(o, 1); }
    static float GetFlexibleHeight(const GameObject& o) { return GetFlexibleSize(o, 1); }

    // True when an enabled layout ignorer on the object asks its parent group to skip it.
    static bool IsIgnored(const GameObject& object);
    // Active, enabled and not being destroyed.
    static bool IsLive(const Component* component);
};

}  // namespace Engine
