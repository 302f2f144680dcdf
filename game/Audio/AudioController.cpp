/*
 * Drives two audio channels, looping music and one-shot effects, whose mute flags double as the
 * player's switches. Initialisation copies the stored switches to the channels and gathers the
 * clips into the map PlaySound reads, so no effect is heard before it. Later switch changes go to
 * the channel, the settings and then the listeners.
 */
#include "game/Audio/AudioController.h"

#include <string>

#include "game/Storage/SettingsData.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Audio {

namespace {
Storage::SettingsData* Settings() {
    auto* storage = SystemManager::Storage();
    return storage ? &storage->UserData().Settings() : nullptr;
}
}  // namespace

AudioController::AudioController()
    : music(std::make_unique<Engine::AudioChannel>("Music", 1)),
      sound(std::make_unique<Engine::AudioChannel>("Sound", 8)) {
    music->SetLoop(true);
}

AudioController::~AudioController() = default;

void AudioController::SetClip(SoundType type, std::shared_ptr<Engine::AudioClip> clip) {
    auto i = static_cast<std::size_t>(type);
    // A negative type becomes a huge index through the cast, so this one test covers both ends.
    if (i < clips.size()) clips[i] = std::move(clip);
}

void AudioController::OnInitialize() {
    SingletonBehaviour::OnInitialize();
    if (auto* settings = Settings()) {
        // Muted directly, as the setter would write the setting back and raise the event.
        if (!settings->MusicEnable()) music->SetMute(true);
        if (!settings->SoundEnable()) sound->SetMute(true);
    }
    if (!musicClip) musicClip = Engine::AudioClip::Load(kMusicPath);
    music->SetClip(musicClip);
    soundMap.clear();
    for (std::int32_t i = 0; i < SoundTypeCount; ++i) {
        auto type = static_cast<SoundType>(i);
        auto& clip = clips[static_cast<std::size_t>(i)];
        if (!clip) clip = Engine::AudioClip::Load(kSoundDirectory + std::string(ToString(type)));
        // Missing clips stay out of the map, which PlaySound takes as silence.
        if (clip) soundMap.emplace(type, clip);
    }
}

void AudioController::SetMusicEnable(bool enable) {
    if (MusicEnable() == enable) return;
    music->SetMute(!enable);
    if (auto* settings = Settings()) settings->SetMusicEnable(enable);
    // Raised last, so listeners already see the new state in both channel and settings.
    OnMusicEnableChanged().Invoke(this, enable);
}

void AudioController::SetSoundEnable(bool enable) {
    if (SoundEnable() == enable) return;
    sound->SetMute(!enable);
    if (auto* settings = Settings()) settings->SetSoundEnable(enable);
    OnSoundEnableChanged().Invoke(this, enable);
}

void AudioController::PlayMusic() {
    if (music->IsPlaying()) return;
    music->Play();
}

void AudioController::PlaySound(SoundType type) {
    auto it = soundMap.find(type);
    if (it == soundMap.end()) return;
    sound->PlayOneShot(it->second);
}

}  // namespace Brindle::Audio
