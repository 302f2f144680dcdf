#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, with inertia
// after the release and one of three movement types at the content's ends:
//   Unrestricted  the content goes anywhere;
//   Elastic       it may be pulled past an end with growing resistance and springs back
//                 within about `elasticity` seconds;
//   Clamped       it stops at the ends.
//
// The viewport is the scroll view's own rectangle unless set; the content should be a
// child of the viewport. Movement is advanced in the layout phase (after the layout
// rebuild) from Time::unscaledDeltaTime, so it is exact on the fixed-step clock; Step(dt)
// does the same for one scroll view.
//
// Positions: contentPosition() is the content's anchored position; velocity() is in the
// same units per second. normalizedPosition() is 0 at the left/bottom end and 1 at the
// right/top end of the scrollable range.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/PointerEvents.h"

namespace Engine {

class RectTransform;

// A press on the view (outside any button) stops coasting, so a fling can be caught. The
// pointer-down goes to every component on the first object with such a handler: a
// component that needs the presses on a scroll view belongs on the scroll view's object.
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const;
    virtual void SetContent(RectTransform* content);
    // The visible window; this object's rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);

    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    void SetVertical(bool v) { vertical_ = v; }

    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    // Seconds the elastic spring needs to bring the content back (roughly).
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    // The fraction of the velocity left after one second of coasting.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    bool isDragging() const { return dragging_; }

    Vec2 contentPosition() const;
    void SetContentPosition(Vec2 position);
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }

    // Stops coasting (and any snap or spring in progress: the content stays where it is).
    virtual void StopMovement();

    // Nested scroll views: a drag that starts mostly along an axis this view does not
    // scroll goes to the enclosing scroll view (the one set here, else the nearest
    // enabled one above this object), so a vertical card inside horizontal pages lets
    // sideways drags turn the pages.
    void SetParentScroll(ScrollRect* parent) { parentScroll_ = parent; }
    ScrollRect* parentScroll() const { return parentScroll_.get(); }

    // Raised once per frame in which the content moved, with the normalized position.
    Event<Vec2> OnValueChanged;

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    // Advances movement by dt seconds (the layout phase does this every frame).
    void Step(float dt);
    static void StepAll(float dt);

    // In the viewport's local space; the content's bounds are at least the viewport's size
    // (a smaller content is treated as filling the view around its pivot).
    Rect viewBounds() const;
    Rect contentBounds() const;
    // What must be added to the content (moved by `delta`, viewport space) to bring it
    // back within the ends; zero when Unrestricted.
    Vec2 CalculateOffset(Vec2 delta) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // An end that the content may pass freely (a recycling list has rows beyond the
    // present ones). atMax: the right or top end of that axis.
    virtual bool IsEndOpen(int /*axis*/, bool /*atMax*/) const { return false; }
    virtual void BeforeMovement(float /*dt*/) {}
    // Coasting and springing while not dragged.
    virtual void UpdateMovement(float dt);
    virtual void AfterMovement(float /*dt*/) {}
    virtual void OnDragStarted() {}
    virtual void OnDragEnded() {}

    // Moves the content by a viewport-space vector without it counting as movement:
    // velocity, drag anchor and change detection follow along.
    void ShiftContent(Vec2 viewDelta);
    void MoveContentBy(Vec2 viewDelta);
    Vec2 ParentToView(Vec2 v) const;
    Vec2 ViewToParent(Vec2 v) const;
    bool AxisEnabled(int axis) const { return axis == 0 ? horizontal_ : vertical_; }
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    Rect BoundsInView(const RectTransform& rect) const;

    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
    static float RubberDelta(float overStretch, float viewSize);

private:
    ScrollRect* EnclosingScroll() const;

    Ref<GameObject> content_;
    Ref<ScrollRect> parentScroll_;
    Ref<ScrollRect> forwardTo_;
    Ref<GameObject> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
};

}  // namespace Engine
