#pragma once
// Work handed back to the main thread from any thread; run by the loop once per frame,
// in the order posted. Worker completions arrive this way.
#include <functional>
#include <thread>

namespace Engine {

class MainThread {
public:
    static void Post(std::function<void()> action);
    // Runs everything posted so far, and what those actions post in turn.
    static void Drain();
    static bool IsMainThread();
    // The thread that calls this becomes the main thread (the loop does it at start).
    static void BindToCurrentThread();
    static std::size_t Pending();
};

}  // namespace Engine
