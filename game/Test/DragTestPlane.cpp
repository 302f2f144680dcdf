#include "game/Test/DragTestPlane.h"

namespace Brindle::Test {

void DragTestPlane::OnPointerClick(const Engine::PointerEventData&) {
    if (!dragging) onClick.Invoke();
}

// From the press, not from where the drag threshold was passed.
void DragTestPlane::OnBeginDrag(const Engine::PointerEventData& e) {
    dragging = true;
    beginPoint = e.pressPosition;
}

// The click of the same press, if any, came just before.
void DragTestPlane::OnEndDrag(const Engine::PointerEventData& e) {
    dragging = false;
    onEndDrag.Invoke(e.position - beginPoint);
}

}  // namespace Brindle::Test
