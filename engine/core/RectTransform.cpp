/*
 * Works out rectangles and matrices from anchors, pivot, offset and size delta, asking up the
 * parent chain until it reaches the canvas. Setters mark the scene changed when a value differs;
 * rect(), LocalMatrix() and WorldMatrix() cache results under the scene-wide stamp. Moving a
 * parent therefore also expires what its children cached, with no walk down the tree. A write that
 * bypasses Changed() would leave readers with stale geometry.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

void RectTransform::Changed() { Scene::MarkChanged(); }

// Writing an equal value leaves the stamp alone, so repeating the same layout does not expire the
// whole scene's cached geometry.
void RectTransform::SetAnchorMin(Vec2 v) { if (!(anchorMin_ == v)) { anchorMin_ = v; Changed(); } }
void RectTransform::SetAnchorMax(Vec2 v) { if (!(anchorMax_ == v)) { anchorMax_ = v; Changed(); } }
void RectTransform::SetPivot(Vec2 v) { if (!(pivot_ == v)) { pivot_ = v; Changed(); } }
void RectTransform::SetAnchoredPosition(Vec2 v) { if (!(anchoredPosition_ == v)) { anchoredPosition_ = v; Changed(); } }
void RectTransform::SetSizeDelta(Vec2 v) { if (!(sizeDelta_ == v)) { sizeDelta_ = v; Changed(); } }
void RectTransform::SetLocalScale(Vec3 v) { if (!(localScale_ == v)) { localScale_ = v; Changed(); } }
void RectTransform::SetRotation(float degrees) { if (rotation_ != degrees) { rotation_ = degrees; Changed(); } }

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot) {
    // Equal anchors make the anchored span zero, so the size delta is the size itself.
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

Rect RectTransform::ParentRect() const {
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    if (!parent) {
        Vec2 c = Scene::CanvasSize();
        return {0, 0, c.x, c.y};
    }
    return parent->transform().rect();
}

Rect RectTransform::rect() const {
    const std::uint64_t stamp = Scene::ChangeStamp();
    if (rectStamp_ != stamp) {
        rect_ = ComputeRect();
        rectStamp_ = stamp;
    }
    return rect_;
}

Rect RectTransform::ComputeRect() const {
    // A scene root ignores its own anchors, pivot and size delta; its origin is the canvas corner.
    if (owner_ && owner_->IsSceneRoot()) {
        Vec2 c = Scene::CanvasSize();
        return {0, 0, c.x, c.y};
    }
    Rect p = ParentRect();
    // With a parent 1080 wide, anchors 0.25 and 0.75 and a size delta of 40, w is 540 + 40 = 580;
    // a pivot of 0.5 then puts the left edge at -290.
    float w = p.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = p.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// Solves ComputeRect() for the size delta: width 1000 under a stretched 1080 parent stores -80.
// The delta stays fixed, so with a stretched object a later parent resize changes the width again.
void RectTransform::SetWidth(float w) {
    Rect p = ParentRect();
    SetSizeDelta({w - p.w * (anchorMax_.x - anchorMin_.x), sizeDelta_.y});
}

void RectTransform::SetHeight(float h) {
    Rect p = ParentRect();
    SetSizeDelta({sizeDelta_.x, h - p.h * (anchorMax_.y - anchorMin_.y)});
}

Vec2 RectTransform::localPosition() const {
    if (owner_ && owner_->IsSceneRoot()) return {};
    Rect p = ParentRect();
    // Where the pivot sits when anchoredPosition is zero: the anchored span's point at the pivot.
    float minX = p.x + p.w * anchorMin_.x, maxX = p.x + p.w * anchorMax_.x;
    float minY = p.y + p.h * anchorMin_.y, maxY = p.y + p.h * anchorMax_.y;
    // With p.x = -540, p.w = 1080, anchors 0 and 1 and pivot 0.25, ref.x is -540 + 270 = -270.
    Vec2 ref{minX + (maxX - minX) * pivot_.x, minY + (maxY - minY) * pivot_.y};
    // With a size delta the rectangle grows around the pivot, so the reference stays put.
    return ref + anchoredPosition_;
}

void RectTransform::SetLocalPosition(Vec2 p) {
    Vec2 current = localPosition();
    SetAnchoredPosition(anchoredPosition_ + (p - current));
}

Affine2D RectTransform::LocalMatrix() const {
    const std::uint64_t stamp = Scene::ChangeStamp();
    if (localStamp_ != stamp) {
        local_ = ComputeLocalMatrix();
        localStamp_ = stamp;
    }
    return local_;
}

Affine2D RectTransform::ComputeLocalMatrix() const {
    return Affine2D::TRS(localPosition(), rotation_, {localScale_.x, localScale_.y});
}

Affine2D RectTransform::WorldMatrix() const {
    const std::uint64_t stamp = Scene::ChangeStamp();
    if (worldStamp_ != stamp) {
        GameObject* parent = owner_ ? owner_->parent() : nullptr;
        // The parent's matrix stands on the left so that the local one applies first. The
        // recursion fills each ancestor's cache, which siblings then reuse.
        world_ = parent ? parent->transform().WorldMatrix() * LocalMatrix() : LocalMatrix();
        worldStamp_ = stamp;
    }
    return world_;
}

Vec2 RectTransform::position() const {
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    Vec2 lp = localPosition();
    // The object's own rotation and scale act about its pivot and cannot move it, so the parent's
    // matrix is enough.
    return parent ? parent->transform().WorldMatrix().Apply(lp) : lp;
}

void RectTransform::SetPosition(Vec2 world) {
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    Vec2 local = parent ? parent->transform().WorldMatrix().Inverse().Apply(world) : world;
    SetLocalPosition(local);
}

Vec3 RectTransform::lossyScale() const {
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    Vec3 s = localScale_;
    if (parent) {
        Vec3 ps = parent->transform().lossyScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2D m = WorldMatrix();
    out[0] = m.Apply({r.xMin(), r.yMin()});
    out[1] = m.Apply({r.xMin(), r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.yMin()});
}

Rect RectTransform::WorldBounds() const {
    Vec2 c[4];
    GetWorldCorners(c);
    // Rotation or negative scale can bring any corner to an extreme, so all four are compared: a
    // 100 by 100 square turned 45 degrees has bounds about 141 wide.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
