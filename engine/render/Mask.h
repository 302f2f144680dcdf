#pragma once
// Clips the object's children to its rectangle. The clip is the axis-aligned bounds of the
// rectangle on the canvas (a rotated mask clips to its bounding box); nested masks
// intersect. Touches outside the mask do not reach the clipped children either.
#include "engine/core/Component.h"

namespace Engine {

class Mask : public Component {
public:
    // Whether the object's own graphic is drawn (true) or only used as the clip.
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace Engine
