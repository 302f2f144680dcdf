/*
 * Slides the two answer badges in and out and fills in their numbers and bars. OnInitialize
 * measures the canvas and parks the badges outside it; Show refreshes the counts and then moves
 * the badges in, and Hide sends them back to the parked positions. Both moves share one sequence
 * through MoveTo.
 */
#include "game/UI/Game/CorrectCountArea.h"

#include <algorithm>
#include <string>

#include "engine/tween/TweenShortcuts.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/SystemManager.h"

namespace Brindle::UI::Game {

void CorrectCountArea::OnInitialize() {
    // The enclosing canvas is the topmost rectangle.
    Engine::GameObject* top = gameObject();
    while (top->parent() && !top->parent()->IsSceneRoot()) top = top->parent();
    // The width is measured once and reused by Hide. At 1080 the left badge goes to -540 from its
    // edge and the right one to 540, well out of sight.
    canvasWidth = top->transform().width();
    if (auto* left = imageLeft.get()) left->transform().SetAnchoredPosition({-canvasWidth / 2, kBadgeY});
    if (auto* right = imageRight.get()) right->transform().SetAnchoredPosition({canvasWidth / 2, kBadgeY});
}

void CorrectCountArea::OnDestroy() { KillTween(sequenceShow); }

void CorrectCountArea::MoveTo(float leftX, float rightX) {
    // Show and Hide use the same sequence, so a new move takes over from one still running. The
    // link ties the sequence to this object's lifetime.
    auto& s = ResetSequence(sequenceShow);
    s.SetLink(std::weak_ptr<const void>(gameObject()->LivenessToken()));
    if (auto* left = imageLeft.get()) {
        // Both tweens are inserted at time 0, so the badges move together for a quarter of a
        // second.
        s.Insert(0, Engine::TweenAnchorPos(left->transform(), {leftX, kBadgeY}, 0.25f).SetEase(Engine::Ease::InOutSine));
    }
    if (auto* right = imageRight.get()) {
        s.Insert(0, Engine::TweenAnchorPos(right->transform(), {rightX, kBadgeY}, 0.25f).SetEase(Engine::Ease::InOutSine));
    }
}

void CorrectCountArea::Show() {
    // Refreshed first, so the badges never slide in with old numbers.
    ForceUpdateUI();
    MoveTo(kBadgeX, -kBadgeX);
}

void CorrectCountArea::Hide() { MoveTo(-canvasWidth / 2, canvasWidth / 2); }

void CorrectCountArea::ForceUpdateUI() {
    std::int32_t correct = 0;
    std::int32_t wrong = 0;
    std::int32_t questions = 0;
    if (auto* system = SystemManager::GameSystem()) {
        correct = system->Game().CorrectCount();
        wrong = system->Game().WrongCount();
        questions = system->Game().QuestionCount();
    }
    // The bars fill over the level's questions: three right answers fill the left one.
    const float whole = static_cast<float>(std::max<std::int32_t>(questions, 1));
    if (auto* t = textLeft.get()) t->SetText(std::to_string(correct));
    if (auto* t = textRight.get()) t->SetText(std::to_string(wrong));
    // With 10 questions and 3 right answers the bar stands at 0.3. The floor of 1 above prevents a
    // division by zero, and the cap keeps the bar within its range.
    if (auto* i = imageProgressLeft.get()) i->SetFillAmount(std::min(1.0f, static_cast<float>(correct) / whole));
    if (auto* i = imageProgressRight.get()) i->SetFillAmount(std::min(1.0f, static_cast<float>(wrong) / whole));
}

}  // namespace Brindle::UI::Game
