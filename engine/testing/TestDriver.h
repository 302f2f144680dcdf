#pragma once
// Drives the engine headless for tests and bots: a fixed-step clock, a headless frontend,
// a scene built by the caller, frames or seconds of play, objects found by path, taps
// through real hit-testing, device events (pause, resume, focus, quit, Back) and
// screenshots.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;
class RenderFrontend;

class TestDriver {
public:
    using SceneBuilder = std::function<void()>;

    // Boots: fresh scene, clock, input and loop state; a headless frontend; then the builder.
    explicit TestDriver(SceneBuilder buildScene = {});
    // Destroys the scene and detaches the frontend.
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    void Frames(int count = 1);
    // Frames until `seconds` of game time have passed (at least one frame).
    void Seconds(double seconds);
    // Frames until the condition holds or `maxSeconds` of game time passed; whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

    // By path of names from the scene root ("Canvas/Home/Play"); null when absent.
    GameObject* Find(std::string_view path) const;

    // Taps the object's centre: pointer down in one frame, up (and so the click) in the
    // next. True when the tap reached it: the topmost object under its centre is it or one
    // of its children, and it accepts input (no group refuses it, its button is interactable).
    bool Tap(std::string_view path);
    bool Tap(GameObject* object);
    // Taps a canvas point; true when something took the touch.
    bool TapAt(Vec2 canvasPosition);
    // Would a tap on the object reach it now (see Tap)?
    static bool CanTap(GameObject* object);
    // Puts the pointer down on the object's centre and runs a frame; Release lifts it there
    // (a click when it is still over the pressed object) and runs a frame.
    void PressOn(GameObject* object);
    void Release();
    // Presses at `from`, moves to `to` over `frames` frames, releases.
    void Drag(Vec2 from, Vec2 to, int frames = 10);

    void Pause();
    void Resume();
    void Focus(bool focused);
    void Quit();
    // The Back key: down for one frame, then up.
    void Back();
    // Any key: down for one frame, then up (as a player's short press).
    void PressKey(Key key);
    // Types UTF-8 text into the text field that has the keyboard, as one frame's typing.
    void TypeText(const std::string& text);

    bool Screenshot(const std::string& path);
    enum class PictureWrite { Written, Unchanged, Failed };
    // The frame shrunk `shrink` times on each side (an average of each square), without
    // alpha, as a PNG at `path`, written only when the file there does not hold those very
    // pixels already: a picture kept in the history changes only when the screen did.
    PictureWrite SavePicture(const std::string& path, int shrink = 1);
    RenderFrontend& frontend() { return *frontend_; }

private:
    std::unique_ptr<RenderFrontend> frontend_;
};

}  // namespace Engine
