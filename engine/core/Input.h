#pragma once
// Keyboard state of the current frame. The frontend (or the test driver) feeds key
// changes; edges ("went down this frame") last one frame.
namespace Engine {

enum class Key { Escape = 0, Back = 0, Enter, Space, F1, Count };

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static void SetKey(Key key, bool down);
    // Called by the loop at the start of every frame: clears last frame's edges.
    static void BeginFrame();
    static void Reset();
};

}  // namespace Engine
