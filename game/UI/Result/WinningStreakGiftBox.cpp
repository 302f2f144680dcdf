/*
 * Keeps one small box's picture and check mark in step with its index and state. Both setters go
 * through Apply, which picks sprite and tint afresh, but a state change also reaches ShowMark,
 * which runs the mark's fade on a sequence that OnDestroy kills.
 */
#include "game/UI/Result/WinningStreakGiftBox.h"

#include <algorithm>
#include <string>

#include "engine/tween/TweenShortcuts.h"

namespace Brindle::UI::Result {

void WinningStreakGiftBox::OnInitialize() {
    if (auto* group = markAlpha.get()) group->SetAlpha(0);
    Apply();
}

void WinningStreakGiftBox::SetIndex(int value) {
    index = std::clamp(value, 0, 2);
    Apply();
}

void WinningStreakGiftBox::SetState(State value, bool immediate) {
    if (value == state) return;
    state = value;
    Apply();
    ShowMark(state == State::Collected, immediate);
}

void WinningStreakGiftBox::SetNumber(std::int32_t value) {
    if (auto* t = text.get()) t->SetText(std::to_string(value));
}

bool WinningStreakGiftBox::MarkShown() const { return markShown; }

void WinningStreakGiftBox::Apply() {
    auto* picture = image.get();
    if (!picture) return;
    const auto i = static_cast<std::size_t>(index);
    // Collected keeps the normal sprite and only greys it. An empty sprite slot leaves the
    // previous picture, but the tint is still set.
    const auto& sprite = state == State::CanCollect ? lightSprites[i] : normalSprites[i];
    if (sprite) picture->SetSprite(sprite);
    picture->SetColor(state == State::Collected ? kCollectedColor : Engine::Color::White());
}

void WinningStreakGiftBox::ShowMark(bool show, bool immediate) {
    // Normal and CanCollect both have the mark hidden, so moving between them starts no fade.
    if (show == markShown) return;
    markShown = show;
    auto* group = markAlpha.get();
    auto* fill = mark.get();
    if (!group) return;
    auto alpha = [group](float to) {
        return Engine::TweenOpacity([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                                    kMarkDuration)
            .SetEase(Engine::Ease::InOutSine);
    };
    auto& s = ResetSequence(markSequence);
    s.SetLink(std::weak_ptr<const void>(group->LivenessToken()));
    if (show) {
        // The fill restarts at 0 so the check is drawn while it fades in; hiding only fades.
        if (fill) fill->SetFillAmount(0);
        s.Insert(0, alpha(1));
        if (fill) {
            s.Insert(0, Engine::Tween::To([fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); },
                                          1.0f, kMarkDuration)
                            .SetEase(Engine::Ease::InOutSine));
        }
    } else {
        s.Insert(0, alpha(0));
    }
    // Completing at once jumps to the end values.
    if (immediate) s.Complete();
}

void WinningStreakGiftBox::OnDestroy() {
    KillTween(markSequence);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace Brindle::UI::Result
