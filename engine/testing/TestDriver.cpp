/*
 * Runs the engine without a window, on the virtual clock, and plays the part of the user. The
 * constructor resets the engine's shared state and attaches a headless frontend; input methods
 * then queue events or set keys and step frames so that the scene reacts before they return.
 * Scene, clock, input and event system are global, so a new driver wipes what an earlier one
 * built, and only one can be in use at a time. Screenshots and pictures come from the same
 * frontend.
 */
#include "engine/testing/TestDriver.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/input/Button.h"
#include "engine/input/EventSystem.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Frontend.h"
#include "engine/resources/Images.h"

namespace Engine {
namespace {
// On the virtual clock a frame takes no time, so work on the workers (the ad SDK's queue, a
// collection's parse) would seem to take none either: each frame waits for it, as the game's
// own loop does, so a driven run is the same on a loaded machine as on an idle one.
void Step() {
    if (Time::Mode() == ClockMode::FixedStep) Workers::WaitIdle();
    Application::Frame();
}
}  // namespace

// The builder runs last, so the scene it makes finds the clock reset, the event system installed
// and the frontend attached.
TestDriver::TestDriver(SceneBuilder buildScene) {
    Scene::Clear();
    Application::Reset();
    Time::Reset(ClockMode::FixedStep);
    Input::Reset();
    EventSystem::Install();
    EventSystem::Reset();
    frontend_ = RenderFrontend::Create(true);
    if (!frontend_) throw std::runtime_error("the headless frontend could not be created");
    Application::SetFrontend(frontend_.get());
    if (buildScene) buildScene();
}

TestDriver::~TestDriver() {
    Scene::Clear();
    // Routines of the objects just destroyed would only go at the next frame, which never comes.
    Routines::Clear();
    EventSystem::Reset();
    // The application was given a bare pointer to this frontend, so it is detached here, but only
    // if no one has set another in the meantime.
    if (Application::Frontend() == frontend_.get()) Application::SetFrontend(nullptr);
}

void TestDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

// Steps at least one frame, even for zero seconds. The small tolerance keeps rounding in the
// summed frame times from costing an extra frame.
void TestDriver::Seconds(double seconds) {
    double end = Time::time() + seconds;
    do {
        Step();
    } while (Time::time() < end - 1e-9);
}

// The condition is tested before the first frame and again after each one, including the frame
// that reaches the limit. With `maxSeconds` zero it is tested once and nothing is stepped.
bool TestDriver::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    double end = Time::time() + maxSeconds;
    while (!condition()) {
        if (Time::time() >= end - 1e-9) return false;
        Step();
    }
    return true;
}

GameObject* TestDriver::Find(std::string_view path) const { return Scene::Root()->Find(path); }

// Tests the object's centre only. A hit on a descendant, such as a label on a button, counts as
// the object; anything else lying on top makes the answer false. Objects without a Button need
// only pass the other checks.
bool TestDriver::CanTap(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    const Rect r = object->transform().rect();
    GameObject* hit = EventSystem::Raycast(object->transform().TransformPoint(r.center()));
    if (!hit || !(hit == object || hit->IsChildOf(object))) return false;
    if (!CanvasGroup::AllowsInput(object)) return false;
    if (auto* b = object->GetComponent<Button>(); b && !b->IsInteractable()) return false;
    return true;
}

bool TestDriver::Tap(std::string_view path) { return Tap(Find(path)); }

bool TestDriver::Tap(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    // Asked before any event is sent, since the tap may hide, move or destroy the object. The
    // events go out even when the answer is false, so whatever covers the object receives them.
    bool reached = CanTap(object);
    const Rect r = object->transform().rect();
    Vec2 centre = object->transform().TransformPoint(r.center());
    EventSystem::Queue(PointerPhase::Down, centre);
    // Down and Up fall in separate frames, so one frame runs with the pointer held.
    Frames(1);
    EventSystem::Queue(PointerPhase::Up, centre);
    EventSystem::Queue(PointerPhase::Cancel, centre);
    Frames(1);
    return reached;
}

// The result says only that something lay under the point before the tap, not that it accepts
// input as CanTap would check.
bool TestDriver::TapAt(Vec2 p) {
    bool hit = EventSystem::Raycast(p) != nullptr;
    EventSystem::Queue(PointerPhase::Down, p);
    Frames(1);
    EventSystem::Queue(PointerPhase::Up, p);
    EventSystem::Queue(PointerPhase::Cancel, p);
    Frames(1);
    return hit;
}

// Leaves the pointer down until Release, and does not check whether the object is active or
// covered.
void TestDriver::PressOn(GameObject* object) {
    if (!object) return;
    EventSystem::Queue(PointerPhase::Down, object->transform().TransformPoint(object->transform().rect().center()));
    Frames(1);
}

void TestDriver::Release() {
    Vec2 p = EventSystem::PointerPosition();
    EventSystem::Queue(PointerPhase::Up, p);
    EventSystem::Queue(PointerPhase::Cancel, p);
    Frames(1);
}

// With 4 frames the moves land at 0.25, 0.5, 0.75 and exactly `to`; Down and Up add one frame
// each, six in all. A count below 1 is raised to 1, so there is at least one Move.
void TestDriver::Drag(Vec2 from, Vec2 to, int frames) {
    frames = std::max(1, frames);
    EventSystem::Queue(PointerPhase::Down, from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        EventSystem::Queue(PointerPhase::Move, Vec2::Lerp(from, to, static_cast<float>(i) / frames));
        Frames(1);
    }
    EventSystem::Queue(PointerPhase::Up, to);
    EventSystem::Queue(PointerPhase::Cancel, to);
    Frames(1);
}

// These four step no frame themselves; whatever reacts during a frame waits until the caller steps
// one.
void TestDriver::Pause() { Application::NotifyPause(true); }
void TestDriver::Resume() { Application::NotifyPause(false); }
void TestDriver::Focus(bool focused) { Application::NotifyFocus(focused); }
void TestDriver::Quit() { Application::Quit(); }

void TestDriver::PressKey(Key key) {
    Input::SetKey(key, true);
    Frames(1);
    Input::SetKey(key, false);
    Frames(1);
}

void TestDriver::TypeText(const std::string& text) {
    Input::AddText(text);
    Frames(1);
}

void TestDriver::Back() {
    Input::SetKey(Key::Escape, true);
    Frames(1);
    Input::SetKey(Key::Escape, false);
    Frames(1);
}

bool TestDriver::Screenshot(const std::string& path) { return frontend_->SaveScreenshot(path); }

namespace {

// Whether the PNG at `path` holds exactly these RGB pixels.
bool HoldsPixels(const std::string& path, const std::vector<std::uint8_t>& rgb, int w, int h) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // Converted to packed RGB first, so the comparison does not depend on the pixel format the
    // file was loaded as.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return false;
    bool same = surface->w == w && surface->h == h;
    for (int y = 0; same && y < h; ++y) {
        // Rows are compared one by one because a surface may pad them: 5 pixels fill 15 bytes,
        // while the pitch may be 16. `rgb` has no padding.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        same = std::memcmp(row, rgb.data() + static_cast<std::size_t>(y) * w * 3, static_cast<std::size_t>(w) * 3) == 0;
    }
    SDL_FreeSurface(surface);
    return same;
}

}  // namespace

// Averages each block of `shrink` by `shrink` pixels into one and drops alpha. Columns and rows
// that fill no whole block are left out: a frame 1001 wide, shrunk by 2, gives 500.
TestDriver::PictureWrite TestDriver::SavePicture(const std::string& path, int shrink) {
    ImageData frame;
    if (shrink < 1 || !frontend_->Capture(frame)) return PictureWrite::Failed;
    const int w = frame.w / shrink;
    const int h = frame.h / shrink;
    if (w <= 0 || h <= 0) return PictureWrite::Failed;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    const int area = shrink * shrink;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < shrink; ++dy) {
                const std::uint8_t* src =
                    &frame.rgba[(static_cast<std::size_t>(y * shrink + dy) * frame.w + static_cast<std::size_t>(x * shrink)) * 4];
                for (int dx = 0; dx < shrink; ++dx, src += 4) {
                    for (int c = 0; c < 3; ++c) sum[c] += src[c];
                }
            }
            std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            // Adding half the area rounds to nearest: with `shrink` 2, a sum of 10 gives (10 + 2)
            // / 4 = 3, where plain division would give 2.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
        }
    }
    // A file that already holds these pixels is not rewritten.
    if (HoldsPixels(path, rgb, w, h)) return PictureWrite::Unchanged;
    // The surface borrows the memory of `rgb`, which must therefore outlive it; freeing the
    // surface leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) return PictureWrite::Failed;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved ? PictureWrite::Written : PictureWrite::Failed;
}

}  // namespace Engine
