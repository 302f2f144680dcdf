#pragma once
// An opacity with a change event over another IAlpha (usually a canvas group adapter).
#include "GameFramework/Runtime/UI/IAlphaElement.h"

namespace GameFramework::UI {

class AlphaElement : public IAlphaElement {
public:
    // `alpha` must outlive the element (it is a component of the same screen object).
    explicit AlphaElement(IAlpha* alpha) : alpha(alpha) {}

    float Alpha() const override { return alpha ? alpha->Alpha() : 0.0f; }
    // The same value again does nothing; otherwise writes through and raises OnAlphaChanged
    // with the value read back.
    void SetAlpha(float value) override;
    EventHandler<IAlphaElement, float>& OnAlphaChanged() override { return onAlphaChanged; }

private:
    IAlpha* alpha;
    EventHandler<IAlphaElement, float> onAlphaChanged;
};

}  // namespace GameFramework::UI
