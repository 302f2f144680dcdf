/*
 * Plays one main clip and overlapping one-shots, keeping clock-based times beside the real mixer
 * playback. Each play is recorded and timed first; the mixer is used only if a block of channels
 * can be had and the clip decodes. The block number counts only together with the generation it
 * was reserved in, so every use of it compares that with the current one.
 */
#include "engine/audio/AudioChannel.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
constexpr std::size_t kHistoryLimit = 256;
double Now() { return Time::realtimeSinceStartup(); }
}  // namespace

AudioChannel::AudioChannel(std::string name, int oneShotVoices)
    : name_(std::move(name)), oneShotVoices_(std::max(1, oneShotVoices)) {}

AudioChannel::~AudioChannel() {
    // After a reopen the old number may belong to another channel, so only a block of the current
    // generation is given back.
    if (group_ >= 0 && generation_ == Audio::Generation()) Audio::ReleaseGroup(group_, 1 + oneShotVoices_);
}

// Mixer channels are taken at the first use with a device, and again after the device
// was reopened.
bool AudioChannel::EnsureVoices() const {
    if (!Audio::HasDevice()) return false;
    if (group_ < 0 || generation_ != Audio::Generation()) {
        group_ = Audio::ReserveGroup(1 + oneShotVoices_);
        generation_ = Audio::Generation();
        if (group_ < 0) return false;
        // The tag is the first one-shot channel: block 9 with 8 voices plays the clip on 9 and
        // one-shots on 10 to 17, tagged 10.
        Mix_GroupChannels(group_ + 1, group_ + oneShotVoices_, group_ + 1);
        // A reused block still carries its last owner's volume. This must follow the generation
        // update, or ApplyVolume would return early.
        ApplyVolume();
    }
    return true;
}

void AudioChannel::ApplyVolume() const {
    if (group_ < 0 || generation_ != Audio::Generation()) return;
    // Rounds to the mixer's scale of 0 to 128: volume 0.3 gives 38.4, plus 0.5, cut to 38. Muting
    // leaves volume_ alone, so unmuting restores it.
    int v = mute_ ? 0 : static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f);
    for (int i = group_; i <= group_ + oneShotVoices_; ++i) Mix_Volume(i, v);
}

void AudioChannel::Record(const AudioClip& clip, bool oneShot) {
    if (history_.size() >= kHistoryLimit) history_.erase(history_.begin());
    history_.push_back({clip.Name(), oneShot, mute_, Now()});
}

void AudioChannel::Play(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    Play();
}

void AudioChannel::Play() {
    if (!clip_) return;
    Record(*clip_, false);
    playing_ = true;
    startedAt_ = Now();
    length_ = clip_->Duration();
    if (EnsureVoices() && Audio::Prepare(*clip_)) {
        Mix_HaltChannel(group_);
        Mix_PlayChannel(group_, clip_->Chunk(), loop_ ? -1 : 0);
    }
}

void AudioChannel::PlayOneShot(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    Record(*clip, true);
    double now = Now();
    // Ended one-shots are dropped here, which keeps the list from growing with every play.
    oneShotEnds_.erase(std::remove_if(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end <= now; }),
                       oneShotEnds_.end());
    oneShotEnds_.push_back(now + clip->Duration());
    if (EnsureVoices() && Audio::Prepare(*clip)) {
        int voice = Mix_GroupAvailable(group_ + 1);
        if (voice < 0) {
            voice = Mix_GroupOldest(group_ + 1);
            if (voice >= 0) Mix_HaltChannel(voice);
        }
        if (voice >= 0) Mix_PlayChannel(voice, clip->Chunk(), 0);
    }
}

void AudioChannel::Stop() {
    playing_ = false;
    oneShotEnds_.clear();
    if (group_ >= 0 && generation_ == Audio::Generation()) {
        for (int i = group_; i <= group_ + oneShotVoices_; ++i) Mix_HaltChannel(i);
    }
}

bool AudioChannel::IsPlaying() const {
    if (!playing_) return false;
    // A decoded clip is judged by the mixer; otherwise the clock decides, so a clip of 2 seconds
    // started at 10 plays until 12.
    if (group_ >= 0 && generation_ == Audio::Generation() && clip_ && clip_->Chunk()) {
        return Mix_Playing(group_) != 0;
    }
    return loop_ || Now() < startedAt_ + length_;
}

bool AudioChannel::IsPlayingOneShot() const {
    double now = Now();
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end > now; });
}

void AudioChannel::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioChannel::SetLoop(bool loop) { loop_ = loop; }

void AudioChannel::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

}  // namespace Engine
