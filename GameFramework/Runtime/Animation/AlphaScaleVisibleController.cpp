/*
 * Hides the target once at initialisation, then hands out pop animations from PopTo, which differ
 * only in their end value. Each animation carries a function that builds its tweens when called,
 * so it checks the controller and target and reads the settings at that moment.
 */
#include "GameFramework/Runtime/Animation/AlphaScaleVisibleController.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"

namespace GameFramework::Animation {

void AlphaScaleVisibleController::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    auto* object = TargetObject();
    if (!object) return;
    // The target is fixed here; a later SetTargetObject does not change what the animations move.
    targetTransform = object;
    // Set before the opacity lookup, so a target without opacity still starts at scale 0 and pops
    // by scale alone.
    object->transform().SetLocalScale(0.0f);
    auto* alpha = InitializeObject(object->GetComponent<UI::IAlpha>());
    if (!alpha) {
        Engine::Log::Warning("Scale pop '" + gameObject()->Path() + "': no opacity to animate");
        return;
    }
    alphaElement = std::make_unique<UI::AlphaElement>(alpha);
    alphaElement->SetAlpha(0);
}

std::shared_ptr<TweenAnimation> AlphaScaleVisibleController::PopTo(float end) {
    Engine::Ref<AlphaScaleVisibleController> self(this);
    return std::make_shared<TweenAnimation>([self, end]() -> Engine::Tween {
        auto* c = self.get();
        auto* target = c ? c->targetTransform.get() : nullptr;
        if (!target) return {};
        auto sequence = Engine::Sequence::Create();
        if (auto* element = c->alphaElement.get()) {
            sequence.Insert(0, Engine::Tween::To([element] { return element->Alpha(); },
                                                 [element](float a) { element->SetAlpha(a); }, end, kDuration)
                                   .SetEase(Engine::Ease::InOutSine));
        }
        // Inserted at 0 like the fade, so both run together.
        sequence.Insert(0, Engine::TweenScale(target->transform(), end, kDuration)
                               .SetEase(c->isOutBack ? Engine::Ease::OutBack : Engine::Ease::InOutSine));
        // The fade's callbacks hold a raw pointer to an element the controller owns, so the
        // sequence is tied to the controller's life.
        sequence.SetLink(c->LivenessToken());
        return sequence;
    });
}

std::shared_ptr<TweenAnimation> AlphaScaleVisibleController::GetShowAnimation() { return PopTo(1); }
std::shared_ptr<TweenAnimation> AlphaScaleVisibleController::GetHideAnimation() { return PopTo(0); }

}  // namespace GameFramework::Animation
