/*
 * Mirrors the audio controller's music flag: OnInitialize shows the current value and listens for
 * changes, OnClick flips it, and the change handler redraws the overlay.
 */
#include "game/UI/Settings/MusicSettingsButton.h"

#include "game/Audio/AudioController.h"
#include "game/SystemManager.h"

namespace Brindle::UI::Settings {

void MusicSettingsButton::OnInitialize() {
    auto* audio = SystemManager::Audio();
    if (!audio) return;
    ShowOverlay(audio->MusicEnable());
    audio->OnMusicEnableChanged().Add([this](Audio::AudioController*, bool on) { ShowOverlay(on); }, this);
}

void MusicSettingsButton::OnClick() {
    if (auto* audio = SystemManager::Audio()) audio->SetMusicEnable(!audio->MusicEnable());
}

}  // namespace Brindle::UI::Settings
