/*
 * Shows the winning streak as a bar with three gift boxes at its thresholds. Fill, places and
 * states are worked out from two inputs: the count, read afresh from the streak manager, and the
 * cached group, whose first value is the start of the bar and whose next three are the thresholds.
 * A new group is seen only after UpdateGroupCache; UpdateUI then moves boxes and fill, and
 * ShowGiftBox puts a big gift box over the reached one.
 */
#include "game/UI/Result/WinningStreakProgress.h"

#include <algorithm>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"

namespace Brindle::UI::Result {

namespace {
Strategy::WinningStreak::WinningStreakManager* Streak() {
    auto* strategy = SystemManager::Strategy();
    return strategy ? &strategy->WinningStreak() : nullptr;
}
}  // namespace

std::int32_t WinningStreakProgress::Count() {
    auto* streak = Streak();
    return streak ? streak->UIWinningStreakCount() : 0;
}

void WinningStreakProgress::OnInitialize() {
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    UpdateGroupCache();
    auto* parent = parts.boxParent.get();
    for (int i = 0; i < kBoxCount; ++i) {
        // A missing template or a failed box leaves an empty slot, which is why the loops over the
        // boxes test for null.
        WinningStreakGiftBox* box = boxTemplate ? boxTemplate(parent) : nullptr;
        if (!box) continue;
        box->gameObject()->SetName("Box" + std::to_string(i));
        box->SetIndex(i);
        InitializeObject(box);
        boxes[static_cast<std::size_t>(i)] = box;
    }
    PlaceBoxes(true);
    for (auto& ref : boxes) {
        if (auto* box = ref.get()) box->SetState(WinningStreakGiftBox::State::Normal, true);
    }
    const std::int32_t count = Count();
    // Entry i of the group is the threshold of box i - 1. With a group of 0, 3, 6, 10 and a count
    // of 6 the first two boxes are Collected and the third stays Normal.
    for (int i = 1; i <= kBoxCount; ++i) {
        if (auto* box = boxes[static_cast<std::size_t>(i - 1)].get()) {
            box->SetState(count < uiGroupCache[static_cast<std::size_t>(i)] ? WinningStreakGiftBox::State::Normal
                                                                              : WinningStreakGiftBox::State::Collected,
                          true);
        }
    }
    parts.fill->SetFillAmount(TargetFill());
}

void WinningStreakProgress::UpdateGroupCache() {
    auto* streak = Streak();
    uiGroupCache = streak ? streak->UIGroup() : Strategy::WinningStreak::WinningStreakManager::GetInitGroup(0);
    // The fill and the boxes read entries 0 to 3 without a check, so a group of another size is
    // replaced by the initial one.
    if (uiGroupCache.size() != kBoxCount + 1) uiGroupCache = Strategy::WinningStreak::WinningStreakManager::GetInitGroup(0);
}

float WinningStreakProgress::TargetFill() const {
    const float span = static_cast<float>(uiGroupCache[3] - uiGroupCache[0]);
    float value = span > 0 ? static_cast<float>(Count() - uiGroupCache[0]) / span : 0.0f;
    value = std::clamp(value, 0.0f, 1.0f);
    // A group of 10, 15, 20, 30 with a count of 10 gives 0 and shows 0.02; a group that starts at
    // 0 may show an empty bar.
    if (value == 0.0f && uiGroupCache[0] != 0) value = kMinimumFill;
    return value;
}

float WinningStreakProgress::BoxX(int i) const {
    const float span = static_cast<float>(uiGroupCache[3] - uiGroupCache[0]);
    // Same scale as TargetFill, so the fill's end meets a box when the count reaches its
    // threshold: in 0, 3, 6, 10 the 3 lies at 0.3 of the width and the 10 at the full width.
    const float at = span > 0 ? static_cast<float>(uiGroupCache[static_cast<std::size_t>(i + 1)] - uiGroupCache[0]) / span : 0.0f;
    return at * parts.bar->transform().width();
}

void WinningStreakProgress::PlaceBoxes(bool immediate) {
    auto& s = ResetSequence(boxSequence);
    s.SetLink(this);
    for (int i = 0; i < kBoxCount; ++i) {
        auto* box = boxes[static_cast<std::size_t>(i)].get();
        if (!box) continue;
        box->SetNumber(uiGroupCache[static_cast<std::size_t>(i + 1)]);
        auto& rect = box->transform();
        const Engine::Vec2 to{BoxX(i), rect.anchoredPosition().y};
        // Each move is inserted at time 0, so the boxes travel together and take kDuration, as
        // long as the fill in UpdateUI.
        s.Insert(0, Engine::TweenAnchorPos(rect, to, kDuration).SetEase(Engine::Ease::InOutSine));
    }
    if (immediate) s.Complete();
}

float WinningStreakProgress::UpdateUI(bool updateBox, bool check) {
    if (updateBox) PlaceBoxes(false);
    KillTween(fillTween);
    fillTween = {};
    auto* image = parts.fill.get();
    fillTween = Engine::Tween::To([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                                  TargetFill(), kDuration)
                    .SetEase(Engine::Ease::InOutSine)
                    .SetLink(image);
    if (check) fillTween.OnComplete([this] { CheckCanCollect(); });
    return kDuration;
}

void WinningStreakProgress::UpdateState() {
    const std::int32_t count = Count();
    for (int i = 1; i <= kBoxCount; ++i) {
        if (auto* box = boxes[static_cast<std::size_t>(i - 1)].get()) {
            box->SetState(count < uiGroupCache[static_cast<std::size_t>(i)] ? WinningStreakGiftBox::State::Normal
                                                                              : WinningStreakGiftBox::State::Collected);
        }
    }
}

int WinningStreakProgress::FindCanCollect() const {
    const std::int32_t count = Count();
    for (int i = 0; i < kBoxCount; ++i) {
        // Needs an exact match: with 0, 3, 6, 10 a count of 6 gives 1, while a count of 7 gives
        // -1.
        if (uiGroupCache[static_cast<std::size_t>(i + 1)] == count) return i;
    }
    return -1;
}

void WinningStreakProgress::CheckCanCollect() {
    const int i = FindCanCollect();
    if (i < 0) return;
    if (auto* box = boxes[static_cast<std::size_t>(i)].get()) box->SetState(WinningStreakGiftBox::State::CanCollect);
}

GiftBox* WinningStreakProgress::ShowGiftBox(Engine::GameObject* parent) {
    const int i = FindCanCollect();
    auto* box = i >= 0 ? boxes[static_cast<std::size_t>(i)].get() : nullptr;
    if (!box || !parent || !giftBoxTemplate) return nullptr;
    GiftBox* gift = giftBoxTemplate(parent);
    if (!gift) return nullptr;
    InitializeObject(gift);
    gift->SetIndex(i);
    gift->transform().SetLocalScale(kGiftBoxScale);
    gift->transform().SetPosition(box->transform().position());
    return gift;
}

void WinningStreakProgress::OnDestroy() {
    // The fill tween's callbacks hold raw pointers to this object and to the fill picture, so the
    // tweens are ended before the object goes.
    KillTween(boxSequence);
    KillTween(fillTween);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace Brindle::UI::Result
