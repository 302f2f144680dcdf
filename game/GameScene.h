#pragma once
// The game's one scene: its singletons (application, event controller, layers, audio,
// notifications, ads, float layer) and the root controller that boots the game on the
// first frame.
namespace Brindle {

class MainController;

// Builds the scene under the scene root and returns the root controller.
MainController* BuildGameScene();

}  // namespace Brindle
