#pragma once
// The update prompt over the home screen: a suggestion with a "later" button, or a forced
// update without one (then Back does nothing either). Its creation counts a suggestion and
// marks the prompt as shown for this run. "Update now" opens the store page of the app the
// configuration names.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::View {

class AppUpdateViewController : public PopupViewController {
public:
    // Layout references.
    void SetUpdateButton(Engine::GameObject* o) { updateButton = o; }
    void SetLaterButton(Engine::GameObject* o) { laterButton = o; }
    void SetForceMessage(Engine::GameObject* o) { forceMessage = o; }

    Engine::GameObject* UpdateButton() const { return updateButton.get(); }
    Engine::GameObject* LaterButton() const { return laterButton.get(); }
    bool IsForce() const { return isForce; }

    // Bound in the layout.
    void OnClickUpdate();
    void OnClickLater() { OnClickClose(); }
    void OnClickClose() override;

protected:
    void OnInitialize() override;
    void OnEscapeKeyDown() override;

private:
    Engine::Ref<Engine::GameObject> updateButton;
    Engine::Ref<Engine::GameObject> laterButton;
    Engine::Ref<Engine::GameObject> forceMessage;
    bool isForce = false;
};

}  // namespace Brindle::UI::View
