#pragma once
// Where the frontends send the pointer (mouse and touch as one pointer) in canvas
// coordinates. The input system installs itself here; without it pointer events are
// dropped.
#include <functional>

#include "engine/core/Math.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up, Cancel };

class PointerSink {
public:
    using Fn = std::function<void(PointerPhase, Vec2)>;
    static void Set(Fn fn);
    static void Send(PointerPhase phase, Vec2 canvasPosition);
};

}  // namespace Engine
