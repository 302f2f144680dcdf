#pragma once
// The audio device. Initialize decides once whether sound really plays (SDL2_mixer) or is
// only tracked: without a device (SDL_AUDIODRIVER=dummy, headless, CI, or a device that does
// not open) every channel keeps the same state and history, and a clip "plays" for its length
// on the engine clock.
#include <memory>

namespace Engine {

class AudioClip;

class Audio {
public:
    // True when a device was opened. Without `allowDevice` no device is tried.
    static bool Initialize(bool allowDevice);
    static void Shutdown();
    static bool HasDevice();
    static bool IsInitialized();

    // Mixer bookkeeping for AudioChannel: `count` mixer channels as one group; -1 without a device.
    static int ReserveGroup(int count);
    static void ReleaseGroup(int group, int count);
    // Decodes the clip for the open device (once).
    static bool Prepare(AudioClip& clip);
    // Decodes it in a frame to come, one clip a frame, so that the sounds loaded at the start
    // (resampled for the device) make no long first frame; a play before that decodes it then.
    static void PrepareSoon(const std::shared_ptr<AudioClip>& clip);
    // A clip going away gives its decoded chunk back.
    static void Forget(AudioClip& clip);
    // Bumped by every Initialize/Shutdown so channels notice a device change.
    static int Generation();
};

}  // namespace Engine
