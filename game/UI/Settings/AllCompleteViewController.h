#pragma once
// The screen after the last level of a tag: congratulations, and the way home.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/View/ViewElementController.h"

namespace Brindle::UI::Settings {

class AllCompleteViewController : public View::ViewElementController {
public:
    void SetHomeButton(Engine::GameObject* o) { homeButton = o; }
    Engine::GameObject* HomeButton() const { return homeButton.get(); }

    // Bound in the layout.
    void OnClickHome();

private:
    Engine::Ref<Engine::GameObject> homeButton;
    bool leaving = false;
};

}  // namespace Brindle::UI::Settings
