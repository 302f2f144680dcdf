#pragma once
// The two frontends: an SDL window (portrait, resizable, letterboxed, high-DPI aware, on the
// accelerated renderer) and headless drawing on a software renderer into an off-screen
// surface at the design resolution. Both build the draw list in frames where the scene
// changed; the window rasterises only when the list differs from the one on screen,
// headless only for a screenshot (its surface is made by the first one).
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Images.h"

namespace Engine {

class RenderFrontend : public IFrontend {
public:
    static constexpr int kDefaultWindowWidth = 540;
    static constexpr int kDefaultWindowHeight = 960;

    // Null when SDL could not give a window or a renderer (logged).
    static std::unique_ptr<RenderFrontend> Create(bool headless);
    ~RenderFrontend() override;

    void PumpEvents() override;
    void Draw() override;
    bool WaitForEvent(double seconds) override;
    bool SaveScreenshot(const std::string& path) override;
    // The frame as a screenshot would show it, at the design resolution (headless only).
    bool Capture(ImageData& out);
    bool PixelSize(int& width, int& height) const override;

    bool headless() const { return headless_; }
    // Rasterisations so far (window frames drawn, screenshots taken).
    int RasterizeCount() const;
    // Draw lists built so far.
    int BuildCount() const { return builds_; }
    const DrawList& CurrentDrawList() const { return current_; }
    // Window point (as SDL reports mouse positions) to canvas point.
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    // The game's key for an SDL key code; false for keys the game does not use.
    static bool MapKey(int sdlKeycode, Key& key);
    // Full screen on the desktop's resolution, or back to the window (F11).
    void ToggleFullscreen();

private:
    struct Impl;
    explicit RenderFrontend(bool headless);
    bool Init();
    // Rebuilds the list if the scene changed; true when it differs from the last one.
    bool Refresh();
    void RasterizeOffscreen();
    // Keeps the window's size and place (while it is a window) for the next start.
    void RememberPlace();

    bool headless_;
    std::unique_ptr<Impl> impl_;
    DrawList current_;
    DrawList scratch_;
    std::uint64_t builtStamp_ = ~0ull;
    bool listChanged_ = true;  // since the last rasterisation
    int builds_ = 0;
};

// The frontend of this run: headless or a window. Null when none could be made.
std::unique_ptr<IFrontend> CreateFrontend(bool headless);

}  // namespace Engine
