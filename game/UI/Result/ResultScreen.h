#pragma once
// What the result screens (win, failure, recovery) share: the services they reach and the
// game screen they are opened over.
#include "game/Audio/SoundType.h"

namespace Brindle::Game {
class GameManager;
}
namespace Brindle::Strategy::WinningStreak {
class WinningStreakManager;
}
namespace Brindle::UI::Game {
class GameViewController;
}
namespace Brindle::UI::View {
class ViewElementSystem;
}

namespace Brindle::UI::Result {

// The game screen on the view stack, if one is there.
Game::GameViewController* GameScreenBelow();
// Marks the game screen below so that showing it again starts no lesson, prompt or countdown.
void IgnoreGameScreenChecks();

Brindle::Game::GameManager* GameManager();
Strategy::WinningStreak::WinningStreakManager* Streak();
View::ViewElementSystem* Views();
void PlaySound(Audio::SoundType type);

}  // namespace Brindle::UI::Result
