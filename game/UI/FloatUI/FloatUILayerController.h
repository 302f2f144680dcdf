#pragma once
// The float layer: the floating gem counter and the gems flying into it. Its content comes
// with the gem flight; start-up only initialises it.
#include "GameFramework/Runtime/SingletonBehaviour.h"

namespace Brindle::UI::FloatUI {

class FloatUILayerController : public GameFramework::SingletonBehaviour<FloatUILayerController> {};

}  // namespace Brindle::UI::FloatUI
