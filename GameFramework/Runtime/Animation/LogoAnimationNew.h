#pragma once
// The logo with a light: the light fades in over half a second while the shine sweeps.
#include "GameFramework/Runtime/Animation/ShinyAnimation.h"
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace GameFramework::Animation {

class LogoAnimationNew : public GameFrameworkBehaviour {
public:
    void SetImageLight(Engine::Image* image) { imageLight = image; }
    void SetShinyAnimation(ShinyAnimation* shiny) { shinyAnimation = shiny; }
    void SetPlayOnAwake(bool play) { playOnAwake = play; }

    void Play();

protected:
    // Initialises the shine and makes the light white and fully transparent.
    void OnInitialize() override;
    void Start() override;

private:
    Engine::Ref<Engine::Image> imageLight;
    Engine::Ref<ShinyAnimation> shinyAnimation;
    bool playOnAwake = false;
};

}  // namespace GameFramework::Animation
