#pragma once
// The float layer: the controls that float above every view, the gem counter (showing the
// gem balance; gem flights end on its icon) and a back button. The view system shows and
// hides them as the top view asks. Without a layout of its own the layer builds the
// standard one, with the gem spawner.
#include <cstdint>

#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace Brindle::UI::FloatUI {

class FloatUILayerController : public GameFramework::SingletonBehaviour<FloatUILayerController> {
public:
    using UIElementController = GameFramework::UI::UIElementController;

    // The layer of the scene while it exists (the singleton instance outlives its scene).
    static FloatUILayerController* Live() { return live.get(); }

    // The layer builds its own layout when it wakes and checks it on initialise.
    struct Parts {
        Engine::Ref<Engine::GameObject> gemCounter;
        Engine::Ref<Engine::GameObject> gemCounterButton;
        Engine::Ref<Engine::Image> imageGem;
        Engine::Ref<Engine::Text> textGemCounter;
        Engine::Ref<UIElementController> gemCounterUIController;
        Engine::Ref<UIElementController> backUIElementController;
        template <typename V>
        void Fields(V& v) {
            v("gemCounter", gemCounter);
            v("gemCounterButton", gemCounterButton);
            v("imageGem", imageGem);
            v("textGemCounter", textGemCounter);
            v("gemCounterUIController", gemCounterUIController);
            v("backUIElementController", backUIElementController);
        }
    };

    Engine::GameObject* GemCounter() const { return parts.gemCounter.get(); }
    Engine::GameObject* GemCounterButton() const { return parts.gemCounterButton.get(); }
    // Where flying gems land.
    Engine::GameObject* GemTransform() const;
    Engine::Text* TextGemCounter() const { return parts.textGemCounter.get(); }
    UIElementController* GemCounterUIController() const { return parts.gemCounterUIController.get(); }
    UIElementController* BackUIElementController() const { return parts.backUIElementController.get(); }

    void UpdateGemCounterText(std::int32_t value);
    // Show or hide the gem counter / the back button (at once when immediate).
    void SetGemCounterShow(bool isShow, bool immediate);
    void SetBackShow(bool isShow, bool immediate);
    // Whether the gem counter takes touches.
    void SetGemCounterEnable(bool enable);
    // The whole layer takes touches or not.
    void EnableInteractable();
    void DisableInteractable();
    bool IsInteractable() const;
    void OnClickBack();
    // The gem counter over the home screen or the level map: the free-gems popup when a video
    // is ready to pay for them, else the "video is loading" toast.
    void OnClickGemCounter();

protected:
    void Awake() override;
    void OnInitialize() override;

private:
    void BuildLayout();

    static inline Engine::Ref<FloatUILayerController> live;
    Parts parts;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::CanvasGroup> canvasGroupGemCounter;
    // The root controller that owns the player manager subscribed to.
};

}  // namespace Brindle::UI::FloatUI
