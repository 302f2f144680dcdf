/*
 * Finds the opacity to drive at initialisation and sets it to 0; show and hide then share FadeTo
 * and differ only in the end value. The tween is built when the animation's function is called,
 * not when the animation is requested.
 */
#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

namespace GameFramework::Animation {

void AlphaVisibleController::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    auto* object = alphaObject ? alphaObject.get() : gameObject();
    auto* alpha = object ? InitializeObject(object->GetComponent<UI::IAlpha>()) : nullptr;
    // With no opacity found, alphaElement stays null and the animations yield an empty tween.
    if (!alpha) {
        Engine::Log::Warning("Fade '" + gameObject()->Path() + "': no opacity to animate");
        return;
    }
    alphaElement = std::make_unique<UI::AlphaElement>(alpha);
    alphaElement->SetAlpha(0);
}

std::shared_ptr<TweenAnimation> AlphaVisibleController::FadeTo(float end) {
    Engine::Ref<AlphaVisibleController> self(this);
    return std::make_shared<TweenAnimation>([self, end]() -> Engine::Tween {
        auto* c = self.get();
        if (!c || !c->alphaElement) return {};
        // This raw pointer is owned by the controller, which is why the tween is linked to the
        // controller below.
        auto* element = c->alphaElement.get();
        return Engine::Tween::To([element] { return element->Alpha(); }, [element](float a) { element->SetAlpha(a); },
                                 end, kDuration)
            .SetEase(Engine::Ease::InOutSine)
            .SetLink(c);
    });
}

std::shared_ptr<TweenAnimation> AlphaVisibleController::GetShowAnimation() { return FadeTo(1); }
std::shared_ptr<TweenAnimation> AlphaVisibleController::GetHideAnimation() { return FadeTo(0); }

}  // namespace GameFramework::Animation
