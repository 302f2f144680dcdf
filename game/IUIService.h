#pragma once
// The UI services as the game's logic sees them. The logic sits below the screens and never
// includes them: it opens views, reads the view stack and finds the few parts of the scene
// it places things in through this, and the screens' UISystemManager implements it. The
// registry hands it out as SystemManager::UIService().
#include <string>

#include "game/UI/View/ViewType.h"

namespace Engine {
class GameObject;
}
namespace GameFramework::UI::View {
class ViewElementSystem;
}

namespace Brindle {

class IUIService {
public:
    virtual ~IUIService() = default;

    // The registry initialises the UI services in their turn.
    virtual void Initialize() = 0;

    // The view system: a view over the current ones, a view in place of the top one, the
    // top one closed, and the top one's type (false when no view is open).
    virtual void EnterView(UI::View::ViewType type, bool immediate) = 0;
    virtual void ChangeView(UI::View::ViewType type, bool immediate) = 0;
    virtual bool TryQuitView(bool immediate) = 0;
    virtual bool TryGetTopViewType(UI::View::ViewType& type) const = 0;
    // The stack itself, with its change event.
    virtual GameFramework::UI::View::ViewElementSystem& ViewStack() = 0;

    // Parts of the scene; null when the scene has none. Gems fly from the spawner in the
    // animation layer to the gem counter's icon (GemTarget), and the counter's button goes
    // up into that layer while they fly and back into GemCounter afterwards.
    virtual Engine::GameObject* AnimationLayer() const = 0;
    virtual Engine::GameObject* ToastLayer() const = 0;
    virtual Engine::GameObject* AdsLayer() const = 0;
    virtual Engine::GameObject* GemCounter() const = 0;
    virtual Engine::GameObject* GemCounterButton() const = 0;
    virtual Engine::GameObject* GemTarget() const = 0;

    // A one-line localized message, once there is a toast to show it with.
    virtual bool HasToast() const = 0;
    virtual void ShowToast(const std::string& key) = 0;
    // A full-screen ad is up: the Back key is the ad's.
    virtual bool AdOwnsBackKey() const = 0;
};

}  // namespace Brindle
