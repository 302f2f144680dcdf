#pragma once
// An audio source: one clip played (optionally looping) with Play, any number of one-shots
// overlapping on top, a volume and a mute switch. Muted, everything keeps playing silently,
// so unmuting continues what is running.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;

// One thing a channel was asked to play.
struct AudioPlayRecord {
    std::string clip;
    bool oneShot = false;
    bool muted = false;
    double time = 0.0;  // Time::realtimeSinceStartup() when it started
};

class AudioChannel {
public:
    // `oneShotVoices`: how many one-shots may sound at once; the oldest gives way.
    explicit AudioChannel(std::string name = "", int oneShotVoices = 8);
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    const std::string& Name() const { return name_; }

    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Plays the channel's clip from its start (restarting it if it plays).
    void Play();
    void Play(std::shared_ptr<AudioClip> clip);
    // Plays a clip once over whatever plays; a null clip is ignored.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);
    // Stops the clip and every one-shot.
    void Stop();
    // The clip started by Play is still sounding (a looping clip until Stop).
    bool IsPlaying() const;
    // Some one-shot is still sounding.
    bool IsPlayingOneShot() const;

    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    // 0..1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // What was played, oldest first (the last 256).
    const std::vector<AudioPlayRecord>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    bool EnsureVoices() const;
    void ApplyVolume() const;
    void Record(const AudioClip& clip, bool oneShot);

    std::string name_;
    int oneShotVoices_;
    std::shared_ptr<AudioClip> clip_;
    bool mute_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;

    // Without a device: when the clip started and how long it lasts.
    bool playing_ = false;
    double startedAt_ = 0.0;
    double length_ = 0.0;
    std::vector<double> oneShotEnds_;

    // With a device: a group of mixer channels, the first for Play, the rest for one-shots.
    mutable int group_ = -1;
    mutable int generation_ = -1;
    std::vector<AudioPlayRecord> history_;
};

}  // namespace Engine
