#pragma once
// The rectangle of a scene object, relative to its parent's rectangle.
//
// Coordinates are in design pixels with y pointing up; the scene root is the design
// canvas (0, 0)–(1080, 1920). An object's local space has its origin at its pivot.
// Anchors are fractions of the parent's rectangle; with both anchors equal the size is
// sizeDelta, otherwise the anchored span plus sizeDelta.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : owner_(owner) {}

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec3 localScale() const { return localScale_; }
    // Rotation about the axis pointing out of the screen, in degrees (not normalised).
    float rotation() const { return rotation_; }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max) { SetAnchorMin(min); SetAnchorMax(max); }
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec3 v);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, uniform}); }
    void SetRotation(float degrees);

    // Fills the parent: anchors 0..1, no size delta, centred pivot, no offset.
    void Stretch();
    // Fixed size at one anchor point.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f});

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    float width() const { return rect().w; }
    float height() const { return rect().h; }
    // Sets the size so that rect() has this width/height, whatever the anchors.
    void SetWidth(float w);
    void SetHeight(float h);
    void SetSize(Vec2 s) { SetWidth(s.x); SetHeight(s.y); }

    // The pivot's position in the parent's local space.
    Vec2 localPosition() const;
    void SetLocalPosition(Vec2 p);

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    // The pivot in world (canvas) coordinates.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    // Product of the scales up to the root.
    Vec3 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    // Bottom-left, top-left, top-right, bottom-right in world coordinates.
    void GetWorldCorners(Vec2 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldBounds() const;

    GameObject* gameObject() const { return owner_; }

private:
    Rect ParentRect() const;
    void Changed();
    Rect ComputeRect() const;
    Affine2D ComputeLocalMatrix() const;

    // Geometry changes bump the scene's stamp, so values computed under the current stamp
    // hold until then (a frame's draw walk asks each object many times over).
    mutable std::uint64_t rectStamp_ = 0;
    mutable std::uint64_t localStamp_ = 0;
    mutable std::uint64_t worldStamp_ = 0;
    mutable Rect rect_{};
    mutable Affine2D local_{};
    mutable Affine2D world_{};

    GameObject* owner_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec3 localScale_{1, 1, 1};
    float rotation_ = 0;
};

}  // namespace Engine
