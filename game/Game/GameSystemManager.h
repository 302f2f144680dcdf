#pragma once
// The game services: the level play manager and the level collections.
#include <memory>

#include "game/Game/GameManager.h"
#include "game/Game/LevelCollectionManager.h"

namespace Brindle::Game {

class GameSystemManager {
public:
    // Creates the game manager, then the level collection manager.
    GameSystemManager()
        : gameManager(std::make_unique<GameManager>()), levelCollectionManager(std::make_unique<LevelCollectionManager>()) {}
    GameSystemManager(const GameSystemManager&) = delete;
    GameSystemManager& operator=(const GameSystemManager&) = delete;

    GameManager& Game() { return *gameManager; }
    LevelCollectionManager& Level() { return *levelCollectionManager; }

    // Initialises the game manager; the loading flow starts the collection loading.
    void Initialize() { gameManager->Initialize(); }

private:
    std::unique_ptr<GameManager> gameManager;
    std::unique_ptr<LevelCollectionManager> levelCollectionManager;
};

}  // namespace Brindle::Game
