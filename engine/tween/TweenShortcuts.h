#pragma once
// Ready-made tweens of a scene object's rectangle. Each is linked to the object: it is
// killed when the object is destroyed and never touches it afterwards.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Tween.h"

namespace Engine {

enum class RotateMode {
    Shortest,   // at most half a turn, whichever way is shorter
    Beyond360,  // to the literal end angle: 0 → 360 is a full turn
};

// anchoredPosition to `end`.
Tween TweenAnchorPos(RectTransform& target, Vec2 end, float duration);
// World position (the pivot on the canvas) to `end`, in a straight line.
Tween TweenPosition(RectTransform& target, Vec2 end, float duration);
// World position along a curved path.
Tween TweenPath(RectTransform& target, BezierPath path, float duration);
// localScale to the same value on all axes, or per axis.
Tween TweenScale(RectTransform& target, float end, float duration);
Tween TweenScale(RectTransform& target, Vec3 end, float duration);
// Rotation about the axis out of the screen to `endDegrees`.
Tween TweenRotate(RectTransform& target, float endDegrees, float duration, RotateMode mode = RotateMode::Shortest);
// sizeDelta to `end`.
Tween TweenSizeDelta(RectTransform& target, Vec2 end, float duration);

// Opacity and colour go through the owner's getter and setter (canvas groups, images).
Tween TweenOpacity(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

}  // namespace Engine
