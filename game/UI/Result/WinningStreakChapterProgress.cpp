/*
 * Drives the chapter bar: a filled picture shows the progress, at once or in a tween, and a big
 * gift box can take the place of the small box picture. OnInitialize checks the parts that the
 * other methods use unchecked, so it has to succeed before them. Progress and fade each keep one
 * tween, ended before the next one starts.
 */
#include "game/UI/Result/WinningStreakChapterProgress.h"

#include "GameFramework/Runtime/Wiring.h"
#include "engine/tween/TweenShortcuts.h"

namespace Brindle::UI::Result {

void WinningStreakChapterProgress::OnInitialize() {
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    parts.mask->SetEnabled(true);
    for (auto& ref : stepImages) {
        if (auto* image = ref.get()) {
            auto c = image->color();
            c.a = 1;
            image->SetColor(c);
        }
    }
}

// With no step pictures there are 4 steps, so a progress of 3 gives 0.75. The result is not
// clamped.
float WinningStreakChapterProgress::FillFor(int progress) const {
    const auto steps = stepImages.empty() ? 4 : stepImages.size();
    return static_cast<float>(progress) / static_cast<float>(steps);
}

void WinningStreakChapterProgress::SetProgress(int progress) {
    KillTween(progressTween);
    progressTween = {};
    parts.mask->SetFillAmount(FillFor(progress));
}

float WinningStreakChapterProgress::ToProgress(int progress) {
    KillTween(progressTween);
    progressTween = {};
    auto* image = parts.mask.get();
    // Starts from the fill shown now, so a call in the middle of a move goes on without a jump.
    progressTween = Engine::Tween::To([image] { return image->fillAmount(); },
                                      [image](float v) { image->SetFillAmount(v); }, FillFor(progress), kProgressDuration)
                        .SetEase(Engine::Ease::InOutSine)
                        .SetLink(image);
    return kProgressDuration;
}

GiftBox* WinningStreakChapterProgress::ShowGiftBox(Engine::GameObject* parent) {
    if (!parent || !giftBoxTemplate) return nullptr;
    GiftBox* gift = giftBoxTemplate(parent);
    if (!gift) return nullptr;
    InitializeObject(gift);
    auto* picture = parts.boxImage.get();
    auto& rect = gift->transform();
    // Same size on screen as the bar's own box: the picture's world scale over the parent's.
    const float pictureScale = picture->transform().lossyScale().x;
    const float parentScale = parent->transform().lossyScale().x;
    const float pictureWidth = picture->transform().width();
    const float boxWidth = rect.width();
    // A 120 wide picture at world scale 0.9 and a 400 wide box under scale 1 give 108 / 400 =
    // 0.27. A zero width or parent scale gives 1 instead of a division by zero.
    const float scale = parentScale > 0 && boxWidth > 0 ? pictureScale * pictureWidth / (parentScale * boxWidth) : 1.0f;
    rect.SetLocalScale(scale);
    rect.SetPosition(picture->transform().position());
    // Hidden so that the box is not seen twice; nothing in this class turns it back on.
    picture->gameObject()->SetActive(false);
    return gift;
}

void WinningStreakChapterProgress::HideProgress() {
    KillTween(hideTween);
    hideTween = {};
    auto* group = parts.content.get();
    hideTween = Engine::TweenOpacity([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                                     kHideDuration)
                    .SetEase(Engine::Ease::InOutSine)
                    .SetLink(group);
}

void WinningStreakChapterProgress::OnDestroy() {
    KillTween(progressTween);
    KillTween(hideTween);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace Brindle::UI::Result
