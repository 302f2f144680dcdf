#pragma once
// Keyboard state of the current frame. The frontend (or the test driver) feeds key
// changes, which apply at the start of the next frame; edges ("went down this frame")
// last one frame. Typed text comes the same way while a text field wants it; meanwhile
// the keys that type characters are not also taken as key presses (a digit typed into a
// field does not choose an option).
#include <string>
#include <string_view>

namespace Engine {

enum class Key {
    Escape = 0,
    Back = 0,
    Enter,
    Space,
    F1,
    F11,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    A,
    B,
    C,
    D,
    H,
    T,
    Backspace,
    Count
};

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static void SetKey(Key key, bool down);
    // UTF-8 text typed during the last frame, empty unless a text field wants it.
    static const std::string& TypedText();
    static void AddText(std::string_view text);
    // Whether a text field has the keyboard; the frontend opens the platform's text entry
    // (an on-screen keyboard on a phone) while it does.
    static bool TextInputWanted();
    static void SetTextInputWanted(bool on);
    // Called by the loop at the start of every frame (and again after the frontend pumped
    // its events): clears last frame's edges and applies the changes fed since.
    static void BeginFrame();
    // Applies changes fed since, keeping this frame's edges.
    static void ApplyPending();
    static void Reset();
};

}  // namespace Engine
