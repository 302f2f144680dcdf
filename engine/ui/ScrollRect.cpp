/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchored position. Drag
 * events place the content directly from where the drag began; without a drag, Step lets
 * UpdateMovement apply a spring or inertia from velocity_. Step also measures the velocity of a
 * drag, which becomes the fling after release, and reports movement since the previous step.
 * Content positions are in the space of the content's parent, while bounds and end offsets are in
 * the viewport's space, so values pass through ParentToView and ViewToParent whenever the two
 * meet.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiFrame.h"

namespace Engine {
namespace {

std::vector<ScrollRect*>& Live() {
    // Allocated once and not destroyed, so components disabled during program exit still find a
    // valid list.
    static auto* v = new std::vector<ScrollRect*>();
    return *v;
}

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::content() const {
    GameObject* o = content_.get();
    return o ? &o->transform() : nullptr;
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content ? content->gameObject() : nullptr;
    // The next Step takes the new content's position as its starting point, so the switch is not
    // measured or reported as movement.
    hasPrev_ = false;
}

RectTransform* ScrollRect::viewport() const {
    if (GameObject* o = viewport_.get()) return &o->transform();
    return gameObject() ? &transform() : nullptr;
}

void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport ? viewport->gameObject() : nullptr; }

void ScrollRect::OnEnable() {
    UiFrame::EnsureInstalled();
    auto& live = Live();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    std::erase(Live(), this);
    // A drag cut off here ends without OnDragEnded, and drag events that still arrive are ignored
    // until a new drag begins.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::StepAll(float dt) {
    // Step runs hooks and event handlers that may enable, disable or destroy scroll views, hence
    // the copy and the check of each reference.
    std::vector<Ref<ScrollRect>> snapshot(Live().begin(), Live().end());
    for (auto& r : snapshot) {
        if (ScrollRect* s = r.get(); s && s->isActiveAndEnabled()) s->Step(dt);
    }
}

Vec2 ScrollRect::contentPosition() const {
    RectTransform* c = content();
    return c ? c->anchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
    if (RectTransform* c = content()) c->SetAnchoredPosition(position);
}

Vec2 ScrollRect::ParentToView(Vec2 v) const {
    RectTransform* c = content();
    RectTransform* view = viewport();
    if (!c || !view) return v;
    GameObject* parent = c->gameObject()->parent();
    // When the content is a direct child of the viewport both spaces are the same, and skipping
    // the matrices avoids rounding.
    if (parent == view->gameObject()) return v;
    Affine2D parentWorld = parent ? parent->transform().WorldMatrix() : Affine2D{};
    return view->WorldMatrix().Inverse().ApplyVector(parentWorld.ApplyVector(v));
}

Vec2 ScrollRect::ViewToParent(Vec2 v) const {
    RectTransform* c = content();
    RectTransform* view = viewport();
    if (!c || !view) return v;
    GameObject* parent = c->gameObject()->parent();
    if (parent == view->gameObject()) return v;
    Affine2D parentWorld = parent ? parent->transform().WorldMatrix() : Affine2D{};
    return parentWorld.Inverse().ApplyVector(view->WorldMatrix().ApplyVector(v));
}

Rect ScrollRect::viewBounds() const {
    RectTransform* view = viewport();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::BoundsInView(const RectTransform& rect) const {
    RectTransform* view = viewport();
    Rect r = rect.rect();
    // Walk up to the viewport when it is an ancestor: going through canvas coordinates
    // would lose the last fractions of a unit that decide whether an end is reached.
    Affine2D m = rect.LocalMatrix();
    GameObject* p = rect.gameObject()->parent();
    GameObject* target = view ? view->gameObject() : nullptr;
    while (p && p != target) {
        m = p->transform().LocalMatrix() * m;
        p = p->parent();
    }
    // The walk ran out of parents without meeting the viewport, so the two are related through
    // world space instead.
    if (!p && view) m = view->WorldMatrix().Inverse() * rect.WorldMatrix();
    Vec2 corners[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                       m.Apply({r.xMax(), r.yMin()})};
    // The box around all four corners, so rotated content is measured by its upright extent.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content();
    if (!c) return {};
    Rect b = BoundsInView(*c);
    Rect v = viewBounds();
    Vec2 pivot = c->pivot();
    // Grows towards an open end (more content lies there), else around the pivot.
    auto grow = [this](int axis, float pivotAxis) {
        if (IsEndOpen(axis, true)) return 0.0f;
        if (IsEndOpen(axis, false)) return 1.0f;
        return pivotAxis;
    };
    // Content smaller than the view is treated as filling it, so it has a resting place instead of
    // a gap at both ends. With a view 500 high, content 200 high and pivot 1, the missing 300 are
    // added below and the content rests at the top; pivot 0.5 would add 150 on each side.
    if (b.w < v.w) {
        b.x -= (v.w - b.w) * grow(0, pivot.x);
        b.w = v.w;
    }
    if (b.h < v.h) {
        b.y -= (v.h - b.h) * grow(1, pivot.y);
        b.h = v.h;
    }
    return b;
}

// Returns the correction that would bring the content back to its limits after moving by delta, or
// zero when it is within them. If the view starts at 0 and the content's lower edge would be at
// 20, the result is -20. Both sides cannot show a gap at once, as contentBounds is at least as
// large as the view.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType_ == MovementType::Unrestricted || !content()) return offset;
    Rect c = contentBounds();
    Rect v = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) continue;
        float cmin = (axis == 0 ? c.xMin() : c.yMin()) + Axis(delta, axis);
        float cmax = (axis == 0 ? c.xMax() : c.yMax()) + Axis(delta, axis);
        float vmin = axis == 0 ? v.xMin() : v.yMin();
        float vmax = axis == 0 ? v.xMax() : v.yMax();
        // Within a thousandth of a unit counts as at the end: float positions of a few
        // hundred units cannot do better, and a residue must not keep the spring busy.
        constexpr float kEpsilon = 0.001f;
        bool gapAtMin = cmin > vmin + kEpsilon && !IsEndOpen(axis, false);
        bool gapAtMax = cmax < vmax - kEpsilon && !IsEndOpen(axis, true);
        if (gapAtMin) Axis(offset, axis) = vmin - cmin;
        else if (gapAtMax) Axis(offset, axis) = vmax - cmax;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content()) return 0;
    Rect c = contentBounds();
    Rect v = viewBounds();
    float cmin = axis == 0 ? c.xMin() : c.yMin();
    float vmin = axis == 0 ? v.xMin() : v.yMin();
    float hidden = (axis == 0 ? c.w - v.w : c.h - v.h);
    // With nothing to scroll there is no fraction to compute, so the result is just one end or the
    // other.
    if (hidden <= 0.001f) return vmin > cmin + 0.001f ? 1.0f : 0.0f;
    // The share of the hidden length lying before the view's minimum edge. A view from 0 to 500
    // over content from -300 to 700 hides 500, of which 300 lie below, giving 0.6; vertically, 1
    // is the top.
    return (vmin - cmin) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPosition(0, p.x);
    SetNormalizedPosition(1, p.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    if (!content()) return;
    Rect c = contentBounds();
    Rect v = viewBounds();
    float cmin = axis == 0 ? c.xMin() : c.yMin();
    float vmin = axis == 0 ? v.xMin() : v.yMin();
    float hidden = std::max(0.0f, axis == 0 ? c.w - v.w : c.h - v.h);
    Vec2 delta{};
    // The inverse of NormalizedPosition. The value is not limited, so one outside 0 to 1 places
    // the content past an end.
    Axis(delta, axis) = (vmin - value * hidden) - cmin;
    MoveContentBy(delta);
}

void ScrollRect::MoveContentBy(Vec2 viewDelta) {
    RectTransform* c = content();
    if (!c) return;
    c->SetAnchoredPosition(c->anchoredPosition() + ViewToParent(viewDelta));
}

void ScrollRect::ShiftContent(Vec2 viewDelta) {
    Vec2 d = ViewToParent(viewDelta);
    RectTransform* c = content();
    if (!c) return;
    c->SetAnchoredPosition(c->anchoredPosition() + d);
    // Moving both remembered positions along hides the shift: it adds nothing to the measured
    // velocity, raises no change event, and a drag in progress continues from the same point.
    prevPosition_ += d;
    contentStart_ += d;
}

void ScrollRect::StopMovement() { velocity_ = {}; }

void ScrollRect::OnPointerDown(const PointerEventData& /*e*/) {
    if (!dragging_) velocity_ = {};
}

// An explicitly set parent wins; otherwise the nearest ancestor with an enabled scroll view is
// taken.
ScrollRect* ScrollRect::EnclosingScroll() const {
    if (ScrollRect* p = parentScroll_.get()) return p;
    for (GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent()) {
        for (auto* s : o->GetComponents<ScrollRect>()) {
            if (s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    forwardTo_.reset();
    Vec2 d = e.position - e.pressPosition;
    // The larger part of the travel since the press decides, with a tie counted as vertical. A
    // travel of (30, 10) on a view that only scrolls vertically goes to the enclosing scroll view
    // for the whole gesture; with none around, the drag starts here and OnDrag holds the disabled
    // axis still.
    bool sideways = std::fabs(d.x) > std::fabs(d.y) ? !horizontal_ : !vertical_;
    if (sideways) {
        if (ScrollRect* outer = EnclosingScroll()) {
            forwardTo_ = outer;
            outer->OnBeginDrag(e);
            return;
        }
    }
    RectTransform* c = content();
    RectTransform* view = viewport();
    if (!c || !view || !isActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = view->InverseTransformPoint(e.position);
    contentStart_ = c->anchoredPosition();
    OnDragStarted();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (ScrollRect* outer = forwardTo_.get()) {
        outer->OnDrag(e);
        return;
    }
    RectTransform* c = content();
    RectTransform* view = viewport();
    if (!dragging_ || !c || !view) return;
    Vec2 pointer = view->InverseTransformPoint(e.position);
    // Computed from the start of the drag rather than from the last event, so rubber-band
    // resistance does not accumulate and moving the pointer back retraces the same positions.
    Vec2 desired = contentStart_ + ViewToParent(pointer - pointerStart_);
    Vec2 current = c->anchoredPosition();
    if (!horizontal_) desired.x = current.x;
    if (!vertical_) desired.y = current.y;
    Vec2 offset = CalculateOffset(ParentToView(desired - current));
    if (movementType_ == MovementType::Elastic) {
        Rect v = viewBounds();
        Vec2 adjust{};
        for (int axis = 0; axis < 2; ++axis) {
            float o = Axis(offset, axis);
            // Takes back the overshoot except for the part RubberDelta lets through. Dragging 100
            // past the end of a view of 500 shows about 49.5.
            if (o != 0) Axis(adjust, axis) = o - RubberDelta(o, axis == 0 ? v.w : v.h);
        }
        desired += ViewToParent(adjust);
    } else if (movementType_ == MovementType::Clamped) {
        desired += ViewToParent(offset);
    }
    c->SetAnchoredPosition(desired);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (ScrollRect* outer = forwardTo_.get()) {
        forwardTo_.reset();
        outer->OnEndDrag(e);
        return;
    }
    if (!dragging_) return;
    dragging_ = false;
    OnDragEnded();
}

// Resistance grows with distance: the result starts at 0.55 of the overstretch and approaches the
// view size without reaching it. The sign is kept.
float ScrollRect::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    float a = std::fabs(overStretch);
    float r = (1 - 1 / (a * 0.55f / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -r : r;
}

// One step of a critically damped spring, with a polynomial standing in for the exponential decay
// so that long steps stay stable. From 100 towards 0 at rest, with smoothTime 0.1 and dt 0.02,
// omega is 20 and decay about 0.67, giving a position near 93.8 and a velocity near -536. The
// velocity is carried over to the next call.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The step crossed the target, so it stops there instead of swinging back.
    if ((current - target) * (out - target) < 0) {
        out = target;
        velocity = 0;
    }
    return out;
}

void ScrollRect::UpdateMovement(float dt) {
    RectTransform* c = content();
    Vec2 pos = c->anchoredPosition();
    Vec2 start = pos;
    Vec2 vel = velocity_;
    Vec2 offset = ViewToParent(CalculateOffset({}));
    for (int axis = 0; axis < 2; ++axis) {
        float& v = Axis(vel, axis);
        if (!AxisEnabled(axis)) {
            v = 0;
            continue;
        }
        float o = Axis(offset, axis);
        float& p = Axis(pos, axis);
        // Past an end the spring replaces inertia, but starts from the current velocity, so a
        // fling runs on a little before it returns.
        if (movementType_ == MovementType::Elastic && o != 0) {
            float target = p + o;
            if (elasticity_ <= 0) {
                p = target;
                v = 0;
            } else {
                p = SmoothDamp(p, target, v, elasticity_, dt);
                // Settled: close and slow (a fast fling just past the end keeps going).
                if (std::fabs(p - target) < 0.5f && std::fabs(v) < 50) {
                    p = target;
                    v = 0;
                }
            }
        } else if (inertia_ && v != 0) {
            // The rate is the share of velocity left after one second, whatever the step length:
            // at 0.25, two half-second steps each keep half.
            v *= std::pow(decelerationRate_, dt);
            if (std::fabs(v) < 1) v = 0;
            p += v * dt;
        } else {
            v = 0;
        }
    }
    if (movementType_ == MovementType::Clamped) {
        // The content has not been moved yet, so the bounds still describe the start position and
        // this step's displacement is passed in. An axis that hits its limit loses its velocity.
        Vec2 clamp = ViewToParent(CalculateOffset(ParentToView(pos - start)));
        pos += clamp;
        if (clamp.x != 0) vel.x = 0;
        if (clamp.y != 0) vel.y = 0;
    }
    velocity_ = vel;
    c->SetAnchoredPosition(pos);
}

void ScrollRect::Step(float dt) {
    RectTransform* c = content();
    if (!c || dt <= 0) return;
    if (!hasPrev_) {
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
    }
    BeforeMovement(dt);
    if (!dragging_) UpdateMovement(dt);
    // The hooks may replace or remove the content, so it is looked up again after each one.
    if (!(c = content())) return;
    if (dragging_) {
        Vec2 measured = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in a tenth of the difference per hundredth of a second (0.2 at dt 0.02), which
        // evens out jittery pointer input; from 0.1 seconds on the measured value is used
        // outright.
        float k = std::min(1.0f, dt * 10);
        velocity_ = Vec2::Lerp(velocity_, measured, k);
    }
    AfterMovement(dt);
    if (!(c = content())) return;
    Vec2 now = c->anchoredPosition();
    bool moved = !(now == prevPosition_);
    // Stored before the event is raised, so a handler that moves the content causes another change
    // event in the next step.
    prevPosition_ = now;
    if (moved) OnValueChanged.Invoke(normalizedPosition());
}

}  // namespace Engine
