#pragma once
// The update prompt over the home screen: a suggestion with a "later" button, or a forced
// update without one (then Back does nothing either). Its creation counts a suggestion and
// marks the prompt as shown for this run. "Update now" opens the store page of the app the
// configuration names.
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::View {

class AppUpdateViewController : public PopupViewController {
public:
    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<Engine::GameObject> updateButton;
        Engine::Ref<Engine::GameObject> laterButton;
        Engine::Ref<Engine::GameObject> forceMessage;

        template <typename V>
        void Fields(V& v) {
            v("updateButton", updateButton);
            v("laterButton", laterButton);
            v("forceMessage", forceMessage);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    Engine::GameObject* UpdateButton() const { return parts.updateButton.get(); }
    Engine::GameObject* LaterButton() const { return parts.laterButton.get(); }
    bool IsForce() const { return isForce; }

    // Bound in the layout.
    void OnClickUpdate();
    void OnClickLater() { OnClickClose(); }
    void OnClickClose() override;

protected:
    void OnInitialize() override;
    void OnEscapeKeyDown() override;

private:
    Parts parts;
    bool isForce = false;
};

}  // namespace Brindle::UI::View
