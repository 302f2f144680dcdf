#pragma once
// The screen templates of level play, registered under their resource paths: the game
// screen ("Brindle/Prefabs/View/Game") and, unless one is registered already, the game
// background ("Brindle/Prefabs/Background/Game").
#include <string>

namespace Engine {
class GameObject;
}

namespace Brindle::UI::Game {

class Timer;

class GameTemplates {
public:
    static constexpr const char* kGameViewPath = "Brindle/Prefabs/View/Game";
    static constexpr const char* kGameBackgroundPath = "Brindle/Prefabs/Background/Game";

    static void Register();

    static Engine::GameObject* BuildGameView(Engine::GameObject* parent);
    static Engine::GameObject* BuildGameBackground(Engine::GameObject* parent);
    // The countdown ring with its digit pictures ("Timer", 230 × 230), as other screens use it.
    static Timer* BuildCountdown(Engine::GameObject* parent);

    // Paths of the tappable objects below the game screen's root object ("Game"), for bots
    // and tests: option button i (0..3, in screen order; its option is GameManager::Options()[i]),
    // the item buttons and the pause button.
    static std::string OptionButtonPath(int index);
    static constexpr const char* kAddTimeButtonPath = "PlayArea/Items/AddTime/Button";
    static constexpr const char* kHintButtonPath = "PlayArea/Items/Hint/Button";
    static constexpr const char* kVideoButtonPath = "PlayArea/Items/Video/Button";
    static constexpr const char* kPauseButtonPath = "PlayArea/Top/Pause";
};

}  // namespace Brindle::UI::Game
