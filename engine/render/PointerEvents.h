#pragma once
// Pointer events delivered to components. Mouse and touch are one pointer. A component
// receives an event by deriving from the handler interface; the input system finds the
// topmost hit object and walks up from it to the first object with a handler. The
// interfaces live here, beside PointerSink, so engine/ui (scroll views) and engine/input
// (the event system, buttons) both build on render and not on each other.
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // canvas coordinates (design pixels, y up)
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last event
    GameObject* pressTarget = nullptr;  // the object that got the pointer-down
    GameObject* hitTarget = nullptr;    // the topmost object under the pointer
    bool dragging = false;
    double pressTime = 0;               // real time of the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace Engine
