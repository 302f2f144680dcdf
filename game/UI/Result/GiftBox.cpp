/*
 * Shows a gift box and plays its opening and fading out. SetGift parks a gift inside and must come
 * before OpenBox for the gift to move; without one, only the bursts and the lid play. The gift's
 * sequence, the lid's turn and the fade are held in three separate handles, so each can be
 * restarted, completed or killed by itself.
 */
#include "game/UI/Result/GiftBox.h"

#include <algorithm>

#include "engine/tween/TweenShortcuts.h"

namespace Brindle::UI::Result {

namespace {
Engine::Tween Fade(Engine::CanvasGroup* group, float to, float duration) {
    return Engine::TweenOpacity([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                                duration)
        .SetLink(group);
}
}  // namespace

void GiftBox::SetIndex(int value) {
    // Keeps the array lookups in range: -1 becomes 0 and 7 becomes 2.
    index = std::clamp(value, 0, kSpriteCount - 1);
    UpdateSprite();
}

void GiftBox::UpdateSprite() {
    const auto i = static_cast<std::size_t>(index);
    // A missing image or sprite leaves the current picture as it is.
    if (auto* image = body.get(); image && bodyList[i]) image->SetSprite(bodyList[i]);
    if (auto* image = second.get(); image && secondList[i]) image->SetSprite(secondList[i]);
    if (auto* image = lid.get(); image && lidList[i]) image->SetSprite(lidList[i]);
}

void GiftBox::SetGift(Engine::GameObject* value) {
    gift = value;
    if (!value) return;
    // Read before the gift is moved, or the box's own layer would be remembered as its home.
    giftParent = value->parent();
    auto* layer = giftLayer ? giftLayer.get() : gameObject();
    value->SetParent(layer, false);
    value->transform().SetLocalScale(1);
    value->transform().SetAnchoredPosition({0, kGiftDepth});
}

Engine::Tween GiftBox::OpenBox() {
    for (auto& ref : particles) {
        if (auto* burst = ref.get()) burst->Play();
    }
    auto* giftObject = gift.get();
    if (giftObject) {
        auto& rect = giftObject->transform();
        // World height before the rise, which the gift returns to at the end. It rises from -70 to
        // 130 in the first 0.5 s, changes parent, and sinks back by 1.0 s while its scale grows to
        // 2.
        const float startHeight = rect.position().y;
        const Engine::Vec2 raised = rect.anchoredPosition() + Engine::Vec2{0, kGiftRaise};
        Engine::Ref<Engine::GameObject> giftRef(giftObject);
        Engine::Ref<Engine::GameObject> home = giftParent;
        auto& s = ResetSequence(openSequence);
        s.SetLink(std::weak_ptr<const void>(giftObject->LivenessToken()));
        s.Append(Engine::TweenAnchorPos(rect, raised, 0.5f));
        if (auto* group = light.get()) s.Insert(0, Fade(group, 1, 0.25f));
        s.AppendCallback([giftRef, home] {
            auto* g = giftRef.get();
            if (g && home) g->SetParent(home.get(), true);
        });
        s.Append(Engine::Tween::To([giftRef] { return giftRef ? giftRef->transform().position().y : 0.0f; },
                                   [giftRef](float y) {
                                       // World position is used because the parent has changed by
                                       // now; x is left alone.
                                       if (auto* g = giftRef.get()) {
                                           auto p = g->transform().position();
                                           g->transform().SetPosition({p.x, y});
                                       }
                                   },
                                   startHeight, 0.5f));
        s.Insert(0, Engine::TweenScale(rect, 2.0f, 1.0f).SetEase(Engine::Ease::InOutSine));
    }
    KillTween(lidTween);
    lidTween = {};
    if (auto* image = lid.get()) {
        lidTween = Engine::TweenRotate(image->transform(), -90, 0.5f).SetEase(Engine::Ease::InOutSine);
    }
    // The lid needs 0.5 s and the gift 1.0 s, so a caller waiting for this tween goes on while the
    // gift is still sinking. Without a lid the tween is empty.
    return lidTween;
}

Engine::Tween GiftBox::HideBox() {
    KillTween(hideTween);
    hideTween = {};
    if (auto* group = content.get()) hideTween = Fade(group, 0, 0.25f).SetEase(Engine::Ease::InOutSine);
    return hideTween;
}

void GiftBox::FinishAnimations() {
    openSequence.Complete();
    lidTween.Complete();
    hideTween.Complete();
}

void GiftBox::OnDestroy() {
    KillTween(openSequence);
    KillTween(lidTween);
    KillTween(hideTween);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace Brindle::UI::Result
