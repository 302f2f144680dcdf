/*
 * Keeps one process-wide callback that each Set replaces; it is never freed, so it outlives static
 * destructors.
 */
#include "engine/render/PointerSink.h"

namespace Engine {
namespace {
PointerSink::Fn& Sink() {
    static auto* fn = new PointerSink::Fn();
    return *fn;
}
}  // namespace

void PointerSink::Set(Fn fn) { Sink() = std::move(fn); }
void PointerSink::Send(PointerPhase phase, Vec2 canvasPosition) {
    if (Sink()) Sink()(phase, canvasPosition);
}

}  // namespace Engine
