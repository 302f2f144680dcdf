#pragma once
// The debug overlay's gesture surface: a tap, or a swipe whose direction the overlay reads
// (right and left toggle its two displays). It draws nothing and takes only its own touches.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/PointerEvents.h"

namespace Brindle::Test {

class DragTestPlane : public Engine::Component,
                      public Engine::IPointerClickHandler,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
public:
    // The drag from where it began to where it ended, in canvas units.
    Engine::Event<Engine::Vec2> onEndDrag;
    Engine::Event<> onClick;

    void OnPointerClick(const Engine::PointerEventData& e) override;
    void OnBeginDrag(const Engine::PointerEventData& e) override;
    void OnDrag(const Engine::PointerEventData&) override {}
    void OnEndDrag(const Engine::PointerEventData& e) override;

private:
    Engine::Vec2 beginPoint;
    // A press that became a drag is no tap, even when it ends where it began.
    bool dragging = false;
};

}  // namespace Brindle::Test
