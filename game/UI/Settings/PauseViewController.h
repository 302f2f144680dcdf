#pragma once
// The pause popup over a level: continue (the close button and Back too), the music and
// sound switches, the level map, and quitting the level for the home screen. The countdown
// below waits while it is open.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/Settings/MusicSettingsButton.h"
#include "game/UI/Settings/SoundSettingsButton.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::Settings {

class PauseViewController : public View::PopupViewController {
public:
    // Layout references.
    void SetMusicButton(MusicSettingsButton* b) { musicButton = b; }
    void SetSoundButton(SoundSettingsButton* b) { soundButton = b; }

    // Bound in the layout: the level in play is left; nothing about it is recorded.
    void OnClickQuit();
    // Bound in the layout: closes the popup and opens the level map over the level.
    void OnClickLevel();

    MusicSettingsButton* MusicButton() const { return musicButton.get(); }
    SoundSettingsButton* SoundButton() const { return soundButton.get(); }

protected:
    void OnInitialize() override;

private:
    Engine::Ref<MusicSettingsButton> musicButton;
    Engine::Ref<SoundSettingsButton> soundButton;
    // One way out per popup: a second tap while it closes does nothing.
    bool quitting = false;
};

}  // namespace Brindle::UI::Settings
