// A window of its own: its pixels are the screen's, drawn by the graphics card.
#include "engine/render/CanvasResolution.h"

namespace Engine::CanvasResolution {

void Follow(const RenderFrontend&) {}
void Stop() {}
bool DrawsWhole() { return false; }

}  // namespace Engine::CanvasResolution
