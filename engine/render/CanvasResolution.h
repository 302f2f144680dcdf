#pragma once
// In the browser the canvas's pixels are what a drawn frame costs (the page reads them back
// and composites them): while drawn frames run over their time the canvas is given fewer
// device pixels, which the browser scales up, and more again once there is headroom (see
// ResolutionGovernor). A window of its own does none of this.
namespace Engine {

class RenderFrontend;

namespace CanvasResolution {

// The lowest ratio of canvas pixels to the page's points it goes down to (settings).
inline constexpr const char* kFloorSetting = "resolutionFloor";
inline constexpr double kDefaultFloor = 1.5;

// Follows the frames `frontend` draws, until Stop.
void Follow(const RenderFrontend& frontend);
void Stop();

// Whether a frame is drawn whole rather than only where it changed over the last one kept
// in a texture.
bool DrawsWhole();

}  // namespace CanvasResolution
}  // namespace Engine
