#pragma once
// The float layer: the floating gem counter and the gems flying into it. Its content comes
// with the gem flight; start-up only initialises it and the view system sets what the top
// view asks for.
#include "GameFramework/Runtime/SingletonBehaviour.h"

namespace Brindle::UI::FloatUI {

class FloatUILayerController : public GameFramework::SingletonBehaviour<FloatUILayerController> {
public:
    // Show or hide the gem counter / the back button (at once when immediate).
    void SetGemCounterShow(bool /*isShow*/, bool /*immediate*/) {}
    void SetBackShow(bool /*isShow*/, bool /*immediate*/) {}
    // Whether the gem counter takes touches.
    void SetGemCounterEnable(bool /*enable*/) {}
};

}  // namespace Brindle::UI::FloatUI
