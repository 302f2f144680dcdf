#pragma once
// Runs every live tween once per frame (the loop's tween phase calls Update).
#include <cstddef>
#include <memory>

namespace Engine {

namespace detail {
class TweenState;
}

class TweenSystem {
public:
    // Advances every live tween: scaled ones by deltaTime, those set to unscaled time by
    // unscaledDeltaTime. Tweens created during the update start with the next one.
    // Callbacks may create, kill or complete any tween meanwhile.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every live tween (their OnKill runs). Returns how many there were.
    static std::size_t KillAll();
    // Number of tweens and sequences that run on their own and are alive (parts of a
    // sequence are not counted).
    static std::size_t ActiveCount();
    static std::size_t PlayingCount();

    // Puts Update into the loop's tween phase (Application::Frame). Done by the first tween
    // created, so nothing needs to call it; calling it again does nothing.
    static void InstallFrameHook();

    // Called by the factories of Tween and Sequence.
    static void Add(std::shared_ptr<detail::TweenState> state);
};

}  // namespace Engine
