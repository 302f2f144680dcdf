#pragma once
// The screen after the last level of a tag: congratulations, and the way home.
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/View/ViewElementController.h"

namespace Brindle::UI::Settings {

class AllCompleteViewController : public View::ViewElementController {
public:
    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<Engine::GameObject> homeButton;

        template <typename V>
        void Fields(V& v) {
            v("homeButton", homeButton);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }
    Engine::GameObject* HomeButton() const { return parts.homeButton.get(); }

    // Bound in the layout.
    void OnClickHome();

private:
    Parts parts;
    bool leaving = false;
};

}  // namespace Brindle::UI::Settings
