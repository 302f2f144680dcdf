/*
 * Names the four phases an IAnimation reports through State() and OnStateChanged().
 */
#pragma once
#include <cstdint>

namespace GameFramework::Animation {

enum class AnimationState : std::int32_t {
    Stopped = 0,
    Playing = 1,
    Paused = 2,
    Completed = 3,
};

}  // namespace GameFramework::Animation
