#pragma once
// Pointer input: one pointer (mouse and touch alike) in canvas coordinates, hit-tested from
// the top of the draw order down, delivered to the handler interfaces of PointerEvents.h.
//
// Hit-testing: the topmost graphic with raycastTarget under the point, inside every mask
// above it, on an object whose canvas groups receive touches (blocksRaycasts). Groups that
// do not accept input (interactable false) still stop touches; the components beneath them
// (Button) decide not to react.
//
// Delivery: a handler is the first object from the hit object upwards with a component of
// that interface; every such component on it is called. Click: when the pointer is released
// over the object that got the press. Drag: begins once the pointer moved the drag
// threshold from the press; a drag taken by another object (a scroll view under a button)
// releases the press, so the button does not click.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/PointerEvents.h"
#include "engine/render/PointerSink.h"

namespace Engine {

class GameObject;

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10;  // design pixels

    // Takes the frontends' pointer events and drains queued ones in the input phase.
    // Safe to call more than once.
    static void Install();
    // Forgets the pointer's state (no events are sent) and restores the defaults.
    static void Reset();

    // The topmost object under the point that takes touches, or null.
    static GameObject* Raycast(Vec2 canvasPosition);

    // Deliver at once.
    static void PointerDown(Vec2 canvasPosition);
    static void PointerMove(Vec2 canvasPosition);
    static void PointerUp(Vec2 canvasPosition);
    // The pointer went away (a finger lifted, the window lost it): hover ends; a press still
    // held ends without a click.
    static void PointerCancel();
    static void Send(PointerPhase phase, Vec2 canvasPosition);
    // Deliver in the input phase of the next frame, as a device would.
    static void Queue(PointerPhase phase, Vec2 canvasPosition);

    static bool IsPointerDown();
    static Vec2 PointerPosition();
    // The object that got the press (null when none or released), the one being dragged,
    // the one under the pointer, and the last object that got a click.
    static GameObject* PressedObject();
    static GameObject* DraggedObject();
    static GameObject* HoveredObject();
    static GameObject* LastClickedObject();

    static float DragThreshold();
    static void SetDragThreshold(float designPixels);
};

}  // namespace Engine
