// The page (page.js, Module.brindleCanvas) holds the canvas's ratio of pixels to points; a
// new one takes effect through the window's resize, on which SDL sizes the canvas again.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/CanvasResolution.h"
#include "engine/render/Frontend.h"
#include "engine/render/ResolutionGovernor.h"

namespace Engine::CanvasResolution {
namespace {

EM_JS(double, brindle_canvas_full_ratio, (), {
    return Module.brindleCanvas ? Module.brindleCanvas.fullRatio() : 0;
});
EM_JS(void, brindle_canvas_set_ratio, (double ratio), {
    if (Module.brindleCanvas) Module.brindleCanvas.setRatio(ratio);
});

struct Follower {
    const RenderFrontend* frontend = nullptr;
    ListenerId hook = 0;
    std::unique_ptr<ResolutionGovernor> governor;
    double last = 0;
    int drawnBefore = 0;
    bool lastDrew = false;
};
Follower follower;

void AfterFrame() {
    Follower& f = follower;
    const double now = emscripten_get_now() / 1000.0;
    const int drawn = f.frontend->RasterizeCount();
    const double full = brindle_canvas_full_ratio();
    if (full > 0) f.governor->SetFull(full);
    // The gap since the last frame is what that frame cost, page included, when it drew.
    if (f.lastDrew && f.last > 0 && f.governor->NoteDrawnFrame(now - f.last)) {
        char line[96];
        std::snprintf(line, sizeof line, "Canvas: %.2f pixels a point (the device's %.2f)", f.governor->Ratio(),
                      f.governor->Full());
        Log::Info(line);
        brindle_canvas_set_ratio(f.governor->Ratio());
    }
    f.lastDrew = drawn != f.drawnBefore;
    f.drawnBefore = drawn;
    f.last = now;
}

}  // namespace

void Follow(const RenderFrontend& frontend) {
    Stop();
    const double full = brindle_canvas_full_ratio();
    if (full <= 0) return;
    follower.frontend = &frontend;
    double floor = Settings::GetNumber(kFloorSetting, kDefaultFloor);
    if (!std::isfinite(floor) || floor <= 0) {
        Log::Warning(std::string("Setting ") + kFloorSetting + " must be a number above 0; the default is used.");
        floor = kDefaultFloor;
    }
    follower.governor = std::make_unique<ResolutionGovernor>(full, floor);
    follower.hook = Application::AddFrameHook(FramePhase::EndOfFrame, &AfterFrame);
}

void Stop() {
    if (follower.hook) Application::RemoveFrameHook(follower.hook);
    follower = Follower{};
}

// The kept frame is a render target, and WebGL checks every switch to one with a call that
// waits for the GPU process: in a countdown that wait was half of the game's own time of a
// frame. The page reads the whole canvas back and a phone's GPU fills it in no time, so
// drawing only the changed part saved nothing here.
bool DrawsWhole() { return true; }

}  // namespace Engine::CanvasResolution
