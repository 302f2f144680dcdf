/*
 * Records the target's size once, then runs an endless sequence that scales and fades it, while an
 * update callback reshapes the width to match the current scale. Play can be called again at any
 * time, as it first restores size, scale and opacity.
 */
#include "GameFramework/Runtime/Animation/ButtonLightAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"

namespace GameFramework::Animation {

// Layout fields are set after the component is added, so "created" is the first frame.
void ButtonLightAnimation::Start() {
    RememberSize();
    if (playOnAwake) Play();
}

void ButtonLightAnimation::RememberSize() {
    auto* group = target.get();
    // The size is taken only once, because the running animation changes the width and a later
    // reading would keep the altered value. With no target yet, the next Play tries again.
    if (sizeRemembered || !group) return;
    width = group->transform().width();
    height = group->transform().height();
    sizeRemembered = true;
}

void ButtonLightAnimation::Play() {
    RememberSize();
    auto* group = target.get();
    if (!group) return;
    auto& rect = group->transform();
    rect.SetWidth(width);
    rect.SetHeight(height);
    rect.SetLocalScale(1.0f);
    group->SetAlpha(1);

    Engine::Ref<Engine::CanvasGroup> ref(group);
    auto opacity = [ref](float end, float duration) {
        return Engine::TweenOpacity([ref] { return ref ? ref->alpha() : 0.0f; },
                                    [ref](float a) {
                                        if (ref) ref->SetAlpha(a);
                                    },
                                    end, duration)
            .SetEase(Engine::Ease::InOutSine);
    };
    const float w0 = width, h0 = height;
    // Each Join runs alongside the Append before it, so one loop lasts 1.5 s and ends at the scale
    // and opacity it began with.
    ResetSequence(sequence)
        .Append(Engine::TweenScale(rect, 1.2f, 0.75f).SetEase(Engine::Ease::InOutSine))
        .Join(opacity(0.5f, 0.75f))
        .Append(Engine::TweenScale(rect, 1.0f, 0.75f).SetEase(Engine::Ease::InOutSine))
        .Join(opacity(1.0f, 0.75f))
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetLink(group->LivenessToken())
        .OnUpdate([ref, w0, h0] {
            auto* g = ref.get();
            if (!g) return;
            auto& r = g->transform();
            const float s = r.localScale().x;
            // Guards the division below.
            if (s == 0) return;
            // With width 200, height 50 and scale 1.2, the width becomes (0.2 * 50 + 200) / 1.2 =
            // 175. On screen that is 210 by 60, 10 more each way.
            r.SetWidth(((s - 1) * h0 + w0) / s);
            r.SetHeight(h0);
        });
}

void ButtonLightAnimation::OnDestroy() {
    KillTween(sequence);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace GameFramework::Animation
