/*
 * Connects the engine to SDL: owns the window and its renderer, turns SDL events into engine
 * input, and puts the scene's draw list on screen or into a picture. Init starts the events first
 * and, unless headless, then makes window, renderer and rasteriser. From there PumpEvents feeds
 * input and marks the window dirty when its pixels are lost, Refresh rebuilds the draw list once
 * the scene's change stamp has moved, and Draw renders only a dirty window. Pictures come from a
 * separate software renderer, made at first use, with its own dirty flag, so both targets share
 * one draw list but are redrawn independently.
 */
#include "engine/render/Frontend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/CanvasResolution.h"
#include "engine/render/PointerSink.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/WindowPlace.h"
#include "engine/resources/Images.h"

namespace Engine {
namespace {

// Whether OpenGL on this X display is drawn by the CPU (Mesa's llvmpipe and its kin: Xvfb,
// virtual machines, remote desktops). There every frame put on screen costs a pass over all
// its pixels, so a single-buffered window, which keeps what it shows, pays off.
bool SoftwareOpenGLOnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return false;
    // A hidden window of one pixel, because a GL context needs a window and the renderer's name
    // can only be asked for with a context current. Failure at any step counts as not software.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!probe) return false;
    bool software = false;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        // Fetched at run time, so the program need not link against an OpenGL library.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (const unsigned char* name = getString ? getString(kGlRenderer) : nullptr) {
            const std::string n(reinterpret_cast<const char*>(name));
            for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
                if (n.find(soft) != std::string::npos) software = true;
            }
        }
        // The context goes before the window it was made for.
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return software;
}

// Whether the renderer draws straight into what the window shows (no buffer swap), so the
// window keeps its pixels from one frame to the next.
bool SingleBuffered(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Only SDL's desktop OpenGL renderer can be asked this way; any other counts as
    // double-buffered.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl") return false;
    using GetIntegerv = void (*)(unsigned, int*);
    constexpr unsigned kGlDoublebuffer = 0x0C32;
    auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    // Stays 1 when the query is not available, so the answer falls back to a window that does not
    // keep its pixels.
    int doubleBuffered = 1;
    if (getIntegerv) getIntegerv(kGlDoublebuffer, &doubleBuffered);
    return doubleBuffered == 0;
}

// The event that ends a wait for events when work is handed to the main thread.
std::atomic<Uint32> g_wakeEvent{0};

// Handed to Application as its waker. The event carries no data: it ends SDL_WaitEventTimeout, and
// PumpEvents then drops it in its default case.
void PushWakeEvent() {
    const Uint32 type = g_wakeEvent.load();
    // Zero means no event type is registered, before Init or after shutdown. One wake event
    // already in the queue is enough, so many requests in a row do not fill it.
    if (type == 0 || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

}  // namespace

// Holds the SDL objects and the state of window and pointer. The destructor gives back only what
// was acquired, so Init may stop halfway.
struct RenderFrontend::Impl {
    bool sdlVideo = false;
    bool sdlEvents = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Rasterizer> raster;
    // The window's picture is out of date; starts true so that the first Draw paints.
    bool windowDirty = true;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* softRenderer = nullptr;
    std::unique_ptr<Rasterizer> softRaster;
    bool offscreenDirty = true;

    // At most one of mouseDown and fingerDown is true, because each press is refused while the
    // other is held.
    bool mouseDown = false;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    // Set only when minimising the window caused the pause, so that restoring it does not end a
    // pause that came from elsewhere.
    bool pausedByWindow = false;
    // The last place the window had as a window (not full screen), and where it goes.
    WindowPlace place;
    bool placeKnown = false;
    std::string placePath;

    ~Impl() {
        // The waker goes first, so that no later request pushes events while SDL is being shut
        // down.
        if (sdlEvents) {
            Application::SetWaker(nullptr);
            g_wakeEvent.store(0);
        }
        // Taken down in reverse order of making: rasterisers before the renderers they draw with,
        // renderers before their surface or window, and the subsystems last.
        raster.reset();
        softRaster.reset();
        if (softRenderer) SDL_DestroyRenderer(softRenderer);
        if (surface) SDL_FreeSurface(surface);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (sdlEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Makes the off-screen surface and its renderer at the design size on the first call; later
    // calls return at once.
    bool EnsureOffscreen() {
        if (softRenderer) return true;
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Scene::kDesignWidth),
                                                 static_cast<int>(Scene::kDesignHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            Log::Error(std::string("off-screen surface: ") + SDL_GetError());
            return false;
        }
        softRenderer = SDL_CreateSoftwareRenderer(surface);
        if (!softRenderer) {
            Log::Error(std::string("software renderer: ") + SDL_GetError());
            return false;
        }
        softRaster = std::make_unique<Rasterizer>(softRenderer);
        return true;
    }

    // The window's pixels are gone or moved: draw all of them again.
    void Expose() {
        windowDirty = true;
        if (raster) raster->Invalidate();
    }

    // In device pixels, which on high-density displays exceed the window's own units; 0 by 0
    // without a renderer.
    void OutputSize(int& w, int& h) const {
        w = h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    }
};

RenderFrontend::RenderFrontend(bool headless) : headless_(headless), impl_(std::make_unique<Impl>()) {}
// This body runs before impl_ is destroyed, so the window can still be asked for its place.
RenderFrontend::~RenderFrontend() {
    if (impl_ && impl_->window) CanvasResolution::Stop();
    // Closing the window keeps where it stood.
    if (impl_ && impl_->window) {
        RememberPlace();
        // Without a known place, for example when the window was maximised from the start, the
        // file is left as it is.
        if (impl_->placeKnown) WindowPlaces::Write(impl_->placePath, impl_->place);
    }
}

std::unique_ptr<RenderFrontend> RenderFrontend::Create(bool headless) {
    std::unique_ptr<RenderFrontend> f(new RenderFrontend(headless));
    // A failed Init destroys the half-made frontend here, and callers see only null.
    if (!f->Init()) return nullptr;
    return f;
}

std::unique_ptr<IFrontend> CreateFrontend(bool headless) { return RenderFrontend::Create(headless); }

bool RenderFrontend::Init() {
    Impl& m = *impl_;
    // Touch and mouse are one pointer: neither may fake the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With this hint Android's back button arrives as a key, which MapKey turns into Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A failure here is not fatal: sdlEvents stays false, PumpEvents does nothing and WaitForEvent
    // falls back to the base class.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
        m.sdlEvents = true;
        const Uint32 wake = SDL_RegisterEvents(1);
        // SDL returns the highest Uint32 when it has no event numbers left; the waker is then not
        // set.
        if (wake != static_cast<Uint32>(-1)) {
            g_wakeEvent.store(wake);
            Application::SetWaker(&PushWakeEvent);
        }
    }
    // The off-screen surface (8 MB at the design resolution) is made by the first picture
    // asked for; most headless runs never take one.
    if (headless_) return true;

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("video: ") + SDL_GetError());
        return false;
    }
    m.sdlVideo = true;
    // Where the window stood last time, if a display still shows that place.
    m.placePath = WindowPlaces::DefaultPath();
    WindowPlace stored;
    std::vector<DisplayBounds> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    // Both must hold: a place was stored, and a connected display still shows it. Otherwise the
    // window opens centred at the default size.
    const bool restore = WindowPlaces::TryRead(m.placePath, stored) && WindowPlaces::IsVisible(stored, displays);
    const bool singleBuffer = SoftwareOpenGLOnX11();
    // Must be set before the renderer makes its GL context, as the attribute is read at that
    // moment. It is put back to 1 further down, so later contexts get two buffers again.
    if (singleBuffer) SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 0);
    if (restore) {
        stored = WindowPlaces::FitToDisplay(stored, displays);
        // Recorded at once, so a window that opens full screen still knows the size to return to.
        m.place = stored;
        m.placeKnown = true;
    }
    m.window = SDL_CreateWindow(BRINDLE_PRODUCT_NAME, restore ? stored.x : SDL_WINDOWPOS_CENTERED,
                                restore ? stored.y : SDL_WINDOWPOS_CENTERED,
                                restore ? stored.width : kDefaultWindowWidth,
                                restore ? stored.height : kDefaultWindowHeight,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                    (restore && stored.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!m.window) {
        Log::Error(std::string("window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m.window, 135, 240);
    // Tries the graphics card first; the software renderer below is the second choice, and only
    // its failure ends Init.
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED);
    if (!m.renderer) {
        Log::Warning(std::string("no accelerated renderer, using software: ") + SDL_GetError());
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m.renderer) {
        Log::Error(std::string("renderer: ") + SDL_GetError());
        return false;
    }
    if (singleBuffer) SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m.raster = std::make_unique<Rasterizer>(m.renderer);
    // Frames that change a little (a countdown's fading segment) are drawn in part.
    m.raster->SetRetained(!CanvasResolution::DrawsWhole(), SingleBuffered(m.renderer));
    // Reached only with a window and renderer in place; headless runs returned above.
    Images::SetDecodeOnLoad(true);
    CanvasResolution::Follow(*this);
    return true;
}

// Gives the window's output size in pixels or, without a renderer, the design size that pictures
// are made at. False means there is no area to draw on.
bool RenderFrontend::PixelSize(int& width, int& height) const {
    const Impl& m = *impl_;
    if (m.renderer) {
        m.OutputSize(width, height);
    } else {
        width = static_cast<int>(Scene::kDesignWidth);
        height = static_cast<int>(Scene::kDesignHeight);
    }
    return width > 0 && height > 0;
}

// Goes from window units to output pixels, then through the letterbox to canvas coordinates.
// Without a window the point is taken as canvas coordinates already.
Vec2 RenderFrontend::WindowToCanvas(Vec2 windowPoint) const {
    const Impl& m = *impl_;
    if (!m.window) return windowPoint;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(m.window, &ww, &wh);
    m.OutputSize(ow, oh);
    // Also keeps the divisions below from dividing by zero.
    if (ww <= 0 || wh <= 0) return {};
    // On a display with two pixels per unit, a window 400 wide has an output 800 wide, so x = 100
    // becomes pixel 200.
    Vec2 pixel{windowPoint.x * ow / ww, windowPoint.y * oh / wh};
    return Letterbox::Fit(ow, oh).ToCanvas(pixel);
}

// Number-pad keys give the same Key as their twins on the main keyboard. On false, `key` is left
// untouched, so callers must test the result first.
bool RenderFrontend::MapKey(int code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Key::Escape; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::Enter; return true;
        case SDLK_SPACE: key = Key::Space; return true;
        case SDLK_F1: key = Key::F1; return true;
        case SDLK_F11: key = Key::F11; return true;
        case SDLK_1:
        case SDLK_KP_1: key = Key::Digit1; return true;
        case SDLK_2:
        case SDLK_KP_2: key = Key::Digit2; return true;
        case SDLK_3:
        case SDLK_KP_3: key = Key::Digit3; return true;
        case SDLK_4:
        case SDLK_KP_4: key = Key::Digit4; return true;
        case SDLK_a: key = Key::A; return true;
        case SDLK_b: key = Key::B; return true;
        case SDLK_c: key = Key::C; return true;
        case SDLK_d: key = Key::D; return true;
        case SDLK_h: key = Key::H; return true;
        case SDLK_t: key = Key::T; return true;
        case SDLK_BACKSPACE: key = Key::Backspace; return true;
        default: return false;
    }
}

void RenderFrontend::ToggleFullscreen() {
    Impl& m = *impl_;
    if (!m.window) return;
    // Must come before the switch: once the window is full screen, its former size and position
    // can no longer be asked for.
    RememberPlace();
    const bool full = (SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(m.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("full screen: ") + SDL_GetError());
        return;
    }
    // Set by hand, as the flag RememberPlace stored above describes the state before the switch.
    m.place.fullscreen = !full;
    // Back to the window it was: without a window manager nothing else would restore it, and
    // the full-screen size would be taken for the window's own.
    if (full && m.placeKnown) {
        SDL_SetWindowSize(m.window, m.place.width, m.place.height);
        SDL_SetWindowPosition(m.window, m.place.x, m.place.y);
    }
    if (m.placeKnown) WindowPlaces::Write(m.placePath, m.place);
    m.Expose();
}

// Updates the full-screen flag on each call, but position and size only while the window is in its
// normal state, so the last normal place survives full screen and minimising.
void RenderFrontend::RememberPlace() {
    Impl& m = *impl_;
    if (!m.window) return;
    const Uint32 flags = SDL_GetWindowFlags(m.window);
    m.place.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Full screen, minimised or maximised is no window size to come back to.
    if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(m.window, &m.place.x, &m.place.y);
    SDL_GetWindowSize(m.window, &m.place.width, &m.place.height);
    m.placeKnown = true;
}

void RenderFrontend::PumpEvents() {
    Impl& m = *impl_;
    if (!m.sdlEvents) return;
    // The platform's text entry is open exactly while a text field wants it.
    if (Input::TextInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (Input::TextInputWanted()) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    SDL_Event e;
    // Empties the whole queue, so several events may arrive between two frames and are passed on
    // in order.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_TEXTINPUT: Input::AddText(e.text.text); break;
            case SDL_QUIT:
            case SDL_APP_TERMINATING: Application::Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND:
                // The checks against IsPaused keep the notifications paired: no second pause while
                // paused, no resume without one.
                if (!Application::IsPaused()) Application::NotifyPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (Application::IsPaused()) Application::NotifyPause(false);
                m.Expose();
                break;
            // The renderer has lost its textures or their content, so the kept picture cannot be
            // built upon.
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: m.Expose(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // If the application is already paused, pausedByWindow stays false and
                        // restoring the window leaves that pause alone.
                        if (!Application::IsPaused()) {
                            m.pausedByWindow = true;
                            Application::NotifyPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // SHOWN also arrives for a window that was never minimised; the flag keeps
                        // that from sending a resume.
                        if (m.pausedByWindow) {
                            m.pausedByWindow = false;
                            Application::NotifyPause(false);
                        }
                        m.Expose();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_MOVED: {
                        m.Expose();
                        // Kept for comparison, so the file is written only when the place or the
                        // full-screen flag has really changed.
                        const WindowPlace before = m.place;
                        RememberPlace();
                        if (m.placeKnown && !(m.place == before)) WindowPlaces::Write(m.placePath, m.place);
                        break;
                    }
                    case SDL_WINDOWEVENT_EXPOSED: m.Expose(); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key key;
                // Repeats of a held key are dropped, so holding F11 switches full screen once.
                if (e.key.repeat == 0 && MapKey(e.key.keysym.sym, key)) {
                    Input::SetKey(key, e.type == SDL_KEYDOWN);
                    // Full screen is the window's own business, on every screen.
                    if (key == Key::F11 && e.type == SDL_KEYDOWN) ToggleFullscreen();
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL derives from touches are skipped, since the finger events
                // report the same touch. A press is also ignored while a finger holds the pointer.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m.fingerDown) break;
                m.mouseDown = true;
                PointerSink::Send(PointerPhase::Down, WindowToCanvas({static_cast<float>(e.button.x),
                                                                      static_cast<float>(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                // Moves are sent with no button down too, which lets the receiver follow a
                // hovering mouse.
                if (e.motion.which == SDL_TOUCH_MOUSEID || m.fingerDown) break;
                PointerSink::Send(PointerPhase::Move, WindowToCanvas({static_cast<float>(e.motion.x),
                                                                      static_cast<float>(e.motion.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                // An Up is sent only after a Down from the mouse, so a release whose press was
                // ignored goes unheard.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m.mouseDown) break;
                m.mouseDown = false;
                PointerSink::Send(PointerPhase::Up, WindowToCanvas({static_cast<float>(e.button.x),
                                                                    static_cast<float>(e.button.y)}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (m.mouseDown) break;
                if (e.type == SDL_FINGERDOWN) {
                    if (m.fingerDown) break;  // one pointer: later fingers are ignored
                    m.fingerDown = true;
                    // Remembered so that moves and lifts of other fingers can be told apart and
                    // skipped until this one is lifted.
                    m.finger = e.tfinger.fingerId;
                } else if (!m.fingerDown || e.tfinger.fingerId != m.finger) {
                    break;
                }
                int ow = 0, oh = 0;
                m.OutputSize(ow, oh);
                // SDL gives finger positions as fractions of the window, so they are scaled by the
                // output size directly: 0.5 on an output 1080 wide is pixel 540.
                Vec2 canvas = Letterbox::Fit(ow, oh).ToCanvas({e.tfinger.x * ow, e.tfinger.y * oh});
                PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                     : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
                PointerSink::Send(phase, canvas);
                if (e.type == SDL_FINGERUP) {
                    // A lifted finger hovers over nothing.
                    m.fingerDown = false;
                    PointerSink::Send(PointerPhase::Cancel, canvas);
                }
                break;
            }
            default: break;
        }
    }
}

// Sleeps until an event arrives or the time is up, and returns true only for an event. The null
// argument leaves that event in the queue for PumpEvents.
bool RenderFrontend::WaitForEvent(double seconds) {
    if (!impl_->sdlEvents) return IFrontend::WaitForEvent(seconds);
    // Whole milliseconds, rounded down: 0.0166 s waits 16 ms, and anything under 1 ms returns at
    // once.
    const int ms = static_cast<int>(seconds * 1000);
    return ms > 0 && SDL_WaitEventTimeout(nullptr, ms) == 1;
}

// Returns true when the picture differs from the last one. Two tests save work: an unmoved stamp
// skips the build, and an equal list skips the drawing.
bool RenderFrontend::Refresh() {
    std::uint64_t stamp = Scene::ChangeStamp();
    if (stamp == builtStamp_) return false;
    // Built into the spare list, so the one shown last stays whole for the comparison below.
    scratch_.Build();
    ++builds_;
    // Read again after the build, so that a stamp moved by building itself does not cause another
    // build on the next call.
    builtStamp_ = Scene::ChangeStamp();
    if (scratch_ == current_) return false;
    // Swapping avoids a copy, and the old list keeps its memory for the next build.
    std::swap(current_, scratch_);
    // Each target clears its own flag when it draws; a screenshot must not make the window miss a
    // change, nor the reverse.
    impl_->windowDirty = true;
    impl_->offscreenDirty = true;
    return true;
}

void RenderFrontend::Draw() {
    Refresh();
    Impl& m = *impl_;
    // Refresh has run by now even when headless, so the draw list is up to date although nothing
    // is shown.
    if (headless_ || !m.renderer || !m.windowDirty) return;
    m.windowDirty = false;
    int ow = 0, oh = 0;
    m.OutputSize(ow, oh);
    m.raster->Render(current_, ow, oh);
    SDL_RenderPresent(m.renderer);
}

void RenderFrontend::RasterizeOffscreen() {
    Impl& m = *impl_;
    if (!m.EnsureOffscreen()) return;
    // Repeated pictures of an unchanged scene reuse the pixels already on the surface.
    if (!m.offscreenDirty) return;
    m.offscreenDirty = false;
    m.softRaster->Render(current_, m.surface->w, m.surface->h);
}

// The picture has the design size whatever the window's size, because it comes from the off-screen
// surface. Refresh has to come first, since it sets the flag that RasterizeOffscreen tests.
bool RenderFrontend::SaveScreenshot(const std::string& path) {
    Refresh();
    RasterizeOffscreen();
    Impl& m = *impl_;
    if (!m.surface) return false;
    if (IMG_SavePNG(m.surface, path.c_str()) != 0) {
        Log::Error("screenshot '" + path + "' could not be written: " + IMG_GetError());
        return false;
    }
    return true;
}

bool RenderFrontend::Capture(ImageData& out) {
    // Only headless frontends hand out their pixels; with a window the call returns false and
    // leaves `out` untouched.
    if (!headless_) return false;
    Refresh();
    RasterizeOffscreen();
    Impl& m = *impl_;
    if (!m.surface) return false;
    if (SDL_MUSTLOCK(m.surface)) SDL_LockSurface(m.surface);
    out.w = m.surface->w;
    out.h = m.surface->h;
    out.rgba.resize(static_cast<std::size_t>(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y) {
        // Rows are found by pitch, which may be larger than the width times four.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(m.surface->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * m.surface->pitch);
        for (int x = 0; x < out.w; ++x) {
            // Taken apart by shifts, which gives the same result in any byte order: 0xFF336699
            // becomes 33, 66, 99, FF in `out.rgba`.
            const std::uint32_t argb = row[x];
            std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(y) * out.w + x) * 4];
            d[0] = static_cast<std::uint8_t>(argb >> 16);
            d[1] = static_cast<std::uint8_t>(argb >> 8);
            d[2] = static_cast<std::uint8_t>(argb);
            d[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
    if (SDL_MUSTLOCK(m.surface)) SDL_UnlockSurface(m.surface);
    return true;
}

// Adds up the counts of both rasterisers; one that was not made counts as zero.
int RenderFrontend::RasterizeCount() const {
    int n = 0;
    if (impl_->raster) n += impl_->raster->count();
    if (impl_->softRaster) n += impl_->softRaster->count();
    return n;
}

}  // namespace Engine
