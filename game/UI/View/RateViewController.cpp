/*
 * Keeps the score of the rate prompt and acts on it. A tap on a star sets rateScore and UpdateStar
 * shows it; the rate button then shakes the row, opens the store page or closes the prompt,
 * depending on that score.
 */
#include "game/UI/View/RateViewController.h"

#include <algorithm>

#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/tween/TweenShortcuts.h"

namespace Brindle::UI::View {

bool RateViewController::IsStarLit(int index) const {
    if (index < 0 || index >= kStarCount) return false;
    auto* star = parts.stars[static_cast<std::size_t>(index)].get();
    return star && star->activeSelf();
}

void RateViewController::OnInitialize() {
    PopupViewController::OnInitialize();
    rateScore = 0;
    UpdateStar();
}

// The shake's completion callback holds this controller, so the tween must not outlive it.
void RateViewController::OnDestroy() {
    KillTween(shake);
    PopupViewController::OnDestroy();
}

void RateViewController::UpdateStar() {
    for (int i = 0; i < kStarCount; ++i) {
        parts.stars[static_cast<std::size_t>(i)]->SetActive(i < rateScore);
    }
}

// Index 2 gives a score of 3 and lights stars 0 to 2. A lower star takes the score down again, but
// no star brings it back to 0.
void RateViewController::OnClickStar(int index) {
    rateScore = std::clamp(index + 1, 0, kStarCount);
    UpdateStar();
}

void RateViewController::OnClickRate() {
    if (rateScore == 0) {
        Shake();
    } else if (rateScore == kStarCount) {
        // This game's own page; the prompt stays for the player to close.
        GameFramework::Platform::PlatformUtility::OpenStorePage(std::string());
    } else {
        OnClickClose();
    }
}

void RateViewController::Shake() {
    auto* row = parts.layout.get();
    // The start position is read from the row itself, so a shake begun during another would start
    // from a shifted place.
    if (isPlaying || !row) return;
    isPlaying = true;
    auto& rect = row->transform();
    const float x = rect.anchoredPosition().x;
    const float y = rect.anchoredPosition().y;
    auto& s = ResetSequence(shake);
    s.SetLink(std::weak_ptr<const void>(row->LivenessToken()));
    s.Append(Engine::TweenAnchorPos(rect, {x - kShakeOffset, y}, kShakeOut).SetEase(Engine::Ease::InOutSine));
    s.Append(Engine::TweenAnchorPos(rect, {x + kShakeOffset, y}, kShakeAcross).SetEase(Engine::Ease::InOutSine));
    // Ends at x 0, where the template puts the row, after 0.067 + 0.133 + 0.067 = 0.267 seconds in
    // all.
    s.Append(Engine::TweenAnchorPos(rect, {0, y}, kShakeOut).SetEase(Engine::Ease::InOutSine));
    s.OnComplete([this] { isPlaying = false; });
}

}  // namespace Brindle::UI::View
