#pragma once
// Sizes its own rectangle to what its object asks for (usually the layout group or the
// text on the same object), per axis. Keeps the pivot in place, so a top pivot grows
// downwards.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

class ContentSizeFitter : public Component, public ILayoutSelfController, public LayoutWatched {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void SetDirty();
    GameObject* WatchedObject() const override { return gameObject(); }
    std::uint64_t ComputeLayoutSignature() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Engine
