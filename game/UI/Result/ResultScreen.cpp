/*
 * Gives the result screens null-tolerant access to the game's services and to the game screen
 * underneath. Each accessor asks SystemManager afresh and passes a missing system on as null, so
 * callers must check the result; PlaySound and IgnoreGameScreenChecks do that themselves.
 */
#include "game/UI/Result/ResultScreen.h"

#include "game/Audio/AudioController.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSettings.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Result {

// Walks the stack from the top down, so the game screen nearest the top wins. Null entries, views
// with other kinds of settings or controllers, and a game screen already being destroyed are
// passed over; null means none was found.
Game::GameViewController* GameScreenBelow() {
    auto* views = Views();
    if (!views) return nullptr;
    const auto& stack = views->ViewStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const auto* settings = *it ? dynamic_cast<const View::ViewElementSettings*>((*it)->Settings().get()) : nullptr;
        auto* controller = settings ? settings->ViewElementController() : nullptr;
        if (auto* game = dynamic_cast<Game::GameViewController*>(controller); game && !game->IsDestroying()) return game;
    }
    return nullptr;
}

void IgnoreGameScreenChecks() {
    if (auto* game = GameScreenBelow()) game->SetIgnoreShownCheck(true);
}

Brindle::Game::GameManager* GameManager() {
    auto* system = SystemManager::GameSystem();
    return system ? &system->Game() : nullptr;
}

Strategy::WinningStreak::WinningStreakManager* Streak() {
    auto* strategy = SystemManager::Strategy();
    return strategy ? &strategy->WinningStreak() : nullptr;
}

View::ViewElementSystem* Views() {
    auto* ui = SystemManager::UI();
    return ui ? &ui->View() : nullptr;
}

void PlaySound(Audio::SoundType type) {
    if (auto* audio = SystemManager::Audio()) audio->PlaySound(type);
}

}  // namespace Brindle::UI::Result
