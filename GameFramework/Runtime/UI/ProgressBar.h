#pragma once
// A bar filled by the fill amount of its mask image.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace GameFramework::UI {

class ProgressBar : public GameFrameworkBehaviour {
public:
    Engine::Image* ImageMask() const { return imageMask.get(); }
    void SetImageMask(Engine::Image* image) { imageMask = image; }

    // 0..1; reads 0 without a mask image.
    float Progress() const;
    void SetProgress(float progress);

private:
    Engine::Ref<Engine::Image> imageMask;
};

}  // namespace GameFramework::UI
