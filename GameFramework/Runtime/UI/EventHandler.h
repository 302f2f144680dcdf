#pragma once
// The framework's two-argument event: every raise passes the object that raised it and the
// new value.
#include "engine/core/Event.h"

namespace GameFramework::UI {

template <typename TSender, typename TValue>
using EventHandler = Engine::Event<TSender*, TValue>;

}  // namespace GameFramework::UI
