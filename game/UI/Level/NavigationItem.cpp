/*
 * Fills one tab: UpdateData stores the data, writes the range of levels and brings the label to
 * TargetColor, at once or by a tween. Index 2 gives 2 * 100 + 1 = 201 and so the text 201-300.
 */
#include "game/UI/Level/NavigationItem.h"

#include <string>

#include "engine/tween/TweenShortcuts.h"
#include "game/UI/Level/ChapterItem.h"
#include "game/UI/Level/NavigationScrollArea.h"

namespace Brindle::UI::Level {

void NavigationItem::SetNavigationScrollArea(NavigationScrollArea* area) { navigationScrollArea = area; }

Engine::Color NavigationItem::TargetColor() const {
    // Being current outranks the state: a current tab takes the third colour even while it is
    // locked.
    if (data.isCurrent) return colors[2];
    return colors[data.state == State::Unlock ? 0 : 1];
}

void NavigationItem::OnDestroy() {
    KillTween(sequence);
    GameFrameworkBehaviour::OnDestroy();
}

void NavigationItem::UpdateData(const Data& value, bool immediate) {
    data = value;
    auto* t = text.get();
    if (!t) return;
    const int first = data.index * NavigationScrollArea::itemLevelCount + 1;
    t->SetText(std::to_string(first) + "-" + std::to_string(first + NavigationScrollArea::itemLevelCount - 1));
    // Killed ahead of both branches, or an older tween would run on and paint over the colour set
    // here.
    KillTween(sequence);
    if (immediate) {
        t->SetColor(TargetColor());
        return;
    }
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
