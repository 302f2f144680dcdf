/*
 * Fills one tab with its level range and colour. UpdateData stores the data and sets the label
 * first, then either sets the colour at once or tweens it, with TargetColor choosing the end value
 * in both cases.
 */
#include "game/UI/Level/NavigationItem.h"

#include <algorithm>
#include <string>

#include "engine/tween/TweenShortcuts.h"
#include "game/UI/Level/ChapterItem.h"
#include "game/UI/Level/NavigationScrollArea.h"

namespace Brindle::UI::Level {

void NavigationItem::SetNavigationScrollArea(NavigationScrollArea* area) { navigationScrollArea = area; }

Engine::Color NavigationItem::TargetColor() const {
    if (data.isCurrent) return colors[2];
    return colors[data.state == State::Unlock ? 0 : 1];
}

// With 250 levels, index 1 gives "101-200" and index 2 gives "201-250". With 0 levels, index 0
// skips the cut and gives "1-100".
std::string NavigationItem::RangeText(int index, int levelCount) {
    const int first = index * NavigationScrollArea::itemLevelCount + 1;
    int last = first + NavigationScrollArea::itemLevelCount - 1;
    if (levelCount >= first) last = std::min(last, levelCount);
    return std::to_string(first) + "-" + std::to_string(last);
}

void NavigationItem::OnDestroy() {
    KillTween(sequence);
    GameFrameworkBehaviour::OnDestroy();
}

void NavigationItem::UpdateData(const Data& value, bool immediate) {
    data = value;
    auto* t = text.get();
    if (!t) return;
    auto* area = navigationScrollArea.get();
    t->SetText(RangeText(data.index, area ? area->LevelCount() : 0));
    // An older colour tween must end first, or it would keep writing over the colour set below.
    KillTween(sequence);
    if (immediate) {
        t->SetColor(TargetColor());
        return;
    }
    // The tween's callbacks hold this reference and test it, since the label can be destroyed
    // mid-animation.
    Engine::Ref<Engine::Text> target(t);
    auto& s = ResetSequence(sequence);
    s.Append(Engine::TweenColor([target] { return target ? target->color() : Engine::Color::White(); },
                                [target](Engine::Color c) {
                                    if (target) target->SetColor(c);
                                },
                                TargetColor(), ChapterItem::itemAnimationDuration)
                 .SetEase(Engine::Ease::InOutSine));
    s.SetLink(this);
}

}  // namespace Brindle::UI::Level
