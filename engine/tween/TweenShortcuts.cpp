/*
 * Creates tweens for the common properties of a rectangle by wrapping its getters and setters.
 * Both closures look the transform up again through a Target on every call, so they do nothing
 * once the object is gone, and the link to the object then kills the tween. Most functions go
 * through Make; the path tween repeats its pattern around Tween::Along, and the opacity and colour
 * tweens work only on the functions they are given.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

// The target's transform while its object lives. A transform without an object (not in a
// scene) is used directly.
struct Target {
    Ref<GameObject> object;
    RectTransform* loose = nullptr;

    // Exactly one of the two members is used. A loose transform is held by plain pointer with no
    // check on its life, so it must outlive the tween.
    explicit Target(RectTransform& t) : object(t.gameObject()), loose(t.gameObject() ? nullptr : &t) {}
    RectTransform* get() const {
        if (loose) return loose;
        GameObject* o = object.get();
        return o ? &o->transform() : nullptr;
    }
};

// T comes first so that callers name only the value type and the two lambda types are deduced.
template <typename T, typename Get, typename Set>
Tween Make(RectTransform& target, Get get, Set set, T end, float duration) {
    Target ref(target);
    Tween t = Tween::To([ref, get]() -> T {
                            RectTransform* r = ref.get();
                            // The value for a missing object is only a filler: the setter finds no
                            // object either, so it is never written.
                            return r ? get(*r) : T{};
                        },
                        [ref, set](T v) {
                            if (RectTransform* r = ref.get()) set(*r, v);
                        },
                        end, duration);
    // A loose transform has no object to link to, so its tween ends only by completing or being
    // killed.
    if (GameObject* owner = target.gameObject()) t.SetLink(owner);
    return t;
}

}  // namespace

Tween TweenAnchorPos(RectTransform& target, Vec2 end, float duration) {
    return Make<Vec2>(
        target, [](RectTransform& t) { return t.anchoredPosition(); },
        [](RectTransform& t, Vec2 v) { t.SetAnchoredPosition(v); }, end, duration);
}

Tween TweenPosition(RectTransform& target, Vec2 end, float duration) {
    return Make<Vec2>(
        target, [](RectTransform& t) { return t.position(); }, [](RectTransform& t, Vec2 v) { t.SetPosition(v); },
        end, duration);
}

Tween TweenPath(RectTransform& target, BezierPath path, float duration) {
    Target ref(target);
    Tween t = Tween::Along(
        [ref] {
            RectTransform* r = ref.get();
            return r ? r->position() : Vec2{};
        },
        [ref](Vec2 v) {
            if (RectTransform* r = ref.get()) r->SetPosition(v);
        },
        std::move(path), duration);
    if (GameObject* owner = target.gameObject()) t.SetLink(owner);
    return t;
}

Tween TweenScale(RectTransform& target, float end, float duration) {
    return TweenScale(target, Vec3{end, end, end}, duration);
}

Tween TweenScale(RectTransform& target, Vec3 end, float duration) {
    return Make<Vec3>(
        target, [](RectTransform& t) { return t.localScale(); },
        [](RectTransform& t, Vec3 v) { t.SetLocalScale(v); }, end, duration);
}

Tween TweenRotate(RectTransform& target, float endDegrees, float duration, RotateMode mode) {
    Tween t = Make<float>(
        target, [](RectTransform& r) { return r.rotation(); }, [](RectTransform& r, float v) { r.SetRotation(v); },
        endDegrees, duration);
    if (mode == RotateMode::Shortest) {
        // The cast holds because Make<float> goes through Tween::To, which creates this very type.
        // Setting the function after the tween is registered still works, since it is read only
        // when the start value is taken. In this mode 0 to 360 does not move at all, while
        // Beyond360 makes the full turn.
        static_cast<detail::ValueTweenState<float>*>(t.State().get())->resolveEnd = &Tween::ShortestAngleEnd;
    }
    return t;
}

Tween TweenSizeDelta(RectTransform& target, Vec2 end, float duration) {
    return Make<Vec2>(
        target, [](RectTransform& t) { return t.sizeDelta(); }, [](RectTransform& t, Vec2 v) { t.SetSizeDelta(v); },
        end, duration);
}

// No object is known here, so nothing is linked; a caller whose functions refer to an object has
// to call SetLink.
Tween TweenOpacity(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Tween::To(std::move(getter), std::move(setter), end, duration);
}

Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Tween::To(std::move(getter), std::move(setter), end, duration);
}

}  // namespace Engine
