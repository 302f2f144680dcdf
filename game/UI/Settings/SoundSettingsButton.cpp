/*
 * Keeps the switch's overlay in step with the audio controller: a click only flips the
 * controller's setting, and the overlay follows through the change event.
 */
#include "game/UI/Settings/SoundSettingsButton.h"

#include "game/Audio/AudioController.h"
#include "game/SystemManager.h"

namespace Brindle::UI::Settings {

void SoundSettingsButton::OnInitialize() {
    auto* audio = SystemManager::Audio();
    if (!audio) return;
    ShowOverlay(audio->SoundEnable());
    audio->OnSoundEnableChanged().Add([this](Audio::AudioController*, bool on) { ShowOverlay(on); }, this);
}

void SoundSettingsButton::OnClick() {
    if (auto* audio = SystemManager::Audio()) audio->SetSoundEnable(!audio->SoundEnable());
}

}  // namespace Brindle::UI::Settings
