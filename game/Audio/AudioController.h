#pragma once
// Music and sound effects, and the two switches music-on and sound-on. A switch is the mute
// flag of its channel, so a switched-off channel keeps playing silently and switching it on
// again resumes at once; both switches are kept in the player's settings record.
//
// The clips are the scene's: set them before the registry initialises the controller. A
// clip left unset is taken from the resources (Brindle/Audio/Sounds/<SoundType>,
// Brindle/Audio/Music/Background); a sound that has neither is ignored when played.
#include <array>
#include <map>
#include <memory>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "GameFramework/Runtime/UI/EventHandler.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "game/Audio/SoundType.h"

namespace Brindle::Audio {

class AudioController : public GameFramework::SingletonBehaviour<AudioController> {
public:
    using EnableChangedEvent = GameFramework::UI::EventHandler<AudioController, bool>;

    static constexpr const char* kSoundDirectory = "Brindle/Audio/Sounds/";
    static constexpr const char* kMusicPath = "Brindle/Audio/Music/Background";

    AudioController();
    ~AudioController() override;

    // Raised after the switch changed, with the new value.
    EnableChangedEvent& OnMusicEnableChanged() { return GetEvent(onMusicEnableChanged); }
    EnableChangedEvent& OnSoundEnableChanged() { return GetEvent(onSoundEnableChanged); }

    bool MusicEnable() const { return !music->Mute(); }
    bool SoundEnable() const { return !sound->Mute(); }
    // Nothing when the switch is already so; else (un)mutes, stores and announces.
    void SetMusicEnable(bool enable);
    void SetSoundEnable(bool enable);

    // Starts the looping music unless it already plays.
    void PlayMusic();
    // The clip of the type once on the effects channel; a type without a clip is ignored.
    void PlaySound(SoundType type);

    // Layout: the clips (before initialisation).
    void SetMusicClip(std::shared_ptr<Engine::AudioClip> clip) { musicClip = std::move(clip); }
    void SetClip(SoundType type, std::shared_ptr<Engine::AudioClip> clip);

    Engine::AudioChannel& MusicChannel() { return *music; }
    Engine::AudioChannel& SoundChannel() { return *sound; }

protected:
    // Mutes what the settings record switched off and builds the sound map.
    void OnInitialize() override;

private:
    std::unique_ptr<EnableChangedEvent> onMusicEnableChanged;
    std::unique_ptr<EnableChangedEvent> onSoundEnableChanged;
    std::unique_ptr<Engine::AudioChannel> music;
    std::unique_ptr<Engine::AudioChannel> sound;
    std::shared_ptr<Engine::AudioClip> musicClip;
    std::array<std::shared_ptr<Engine::AudioClip>, SoundTypeCount> clips;
    std::map<SoundType, std::shared_ptr<Engine::AudioClip>> soundMap;
};

}  // namespace Brindle::Audio
