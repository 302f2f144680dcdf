#pragma once
// The game's one scene: its singletons (application, event controller, layers, audio,
// notifications, ads, float layer) and the root controller that boots the game on the
// first frame.
namespace Brindle {

class MainController;

// Builds the scene under the scene root and returns the root controller.
MainController* BuildGameScene();

// Registers the templates of every screen that exists (a view without one stays closed).
void RegisterScreenTemplates();

}  // namespace Brindle
