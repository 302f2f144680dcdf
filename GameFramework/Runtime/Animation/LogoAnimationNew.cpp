/*
 * Plays the logo's entrance once, with no loop of its own. Initialisation hides the light and
 * readies the shine, and Play() then fades the one in and starts the other. Either part may be
 * absent and is then skipped.
 */
#include "GameFramework/Runtime/Animation/LogoAnimationNew.h"

#include "engine/tween/TweenShortcuts.h"

namespace GameFramework::Animation {

void LogoAnimationNew::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    if (auto* shiny = shinyAnimation.get()) shiny->Initialize();
    if (auto* image = imageLight.get()) image->SetColor(Engine::Color(1, 1, 1, 0));
}

// Layout fields are set after the component is added, so "created" is the first frame.
void LogoAnimationNew::Start() {
    Initialize();
    if (playOnAwake) Play();
}

void LogoAnimationNew::Play() {
    // Play() may be called before Start(); the light must be transparent before the fade begins,
    // and a repeated call does nothing.
    Initialize();
    if (auto* image = imageLight.get()) {
        // The callbacks hold a reference rather than the raw pointer, so they can tell when the
        // image is gone.
        Engine::Ref<Engine::Image> ref(image);
        Engine::TweenOpacity([ref] { return ref ? ref->alpha() : 0.0f; },
                             [ref](float a) {
                                 if (!ref) return;
                                 // Only alpha is replaced; the current red, green and blue are
                                 // kept.
                                 auto c = ref->color();
                                 c.a = a;
                                 ref->SetColor(c);
                             },
                             1.0f, 0.5f)
            .SetEase(Engine::Ease::InOutSine)
            .SetLink(image);
    }
    if (auto* shiny = shinyAnimation.get()) shiny->Play();
}

}  // namespace GameFramework::Animation
