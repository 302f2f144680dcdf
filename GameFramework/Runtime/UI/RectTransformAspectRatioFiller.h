#pragma once
// Scales its rectangle (never resizes it) to fit inside or to cover its parent's rectangle,
// keeping its aspect ratio; runs each time the component is enabled.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"

namespace GameFramework::UI {

class RectTransformAspectRatioFiller : public GameFrameworkBehaviour {
public:
    enum class FillMode { None = 0, FitInParent = 1, EnvelopeParent = 2 };

    FillMode GetFillMode() const { return fillMode; }
    void SetFillMode(FillMode mode) { fillMode = mode; }

    void Fill();

protected:
    void OnEnable() override { Fill(); }

private:
    FillMode fillMode = FillMode::None;
};

}  // namespace GameFramework::UI
