#pragma once
// The settings popup over the home screen: the music, sound and reminder switches, the
// language popup, the level map, the support e-mail and the privacy policy.
#include "engine/core/Ref.h"
#include "game/UI/Settings/MusicSettingsButton.h"
#include "game/UI/Settings/CountdownSettingsButton.h"
#include "game/UI/Settings/NotificationSettingsButton.h"
#include "game/UI/Settings/SoundSettingsButton.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::Settings {

class SettingsViewController : public View::PopupViewController {
public:
    // Layout references.
    void SetMusicButton(MusicSettingsButton* b) { musicButton = b; }
    void SetSoundButton(SoundSettingsButton* b) { soundButton = b; }
    void SetNotificationButton(NotificationSettingsButton* b) { notificationButton = b; }
    void SetCountdownButton(CountdownSettingsButton* b) { countdownButton = b; }

    MusicSettingsButton* MusicButton() const { return musicButton.get(); }
    SoundSettingsButton* SoundButton() const { return soundButton.get(); }
    NotificationSettingsButton* NotificationButton() const { return notificationButton.get(); }
    CountdownSettingsButton* CountdownButton() const { return countdownButton.get(); }

    // Bound in the layout. The first two close the popup and open the other view.
    void OnClickLevel();
    void OnClickLanguage();
    void OnClickSupport();
    void OnClickPrivacyPolicy();

protected:
    void OnInitialize() override;

private:
    void LeaveFor(View::ViewType type);

    Engine::Ref<MusicSettingsButton> musicButton;
    Engine::Ref<SoundSettingsButton> soundButton;
    Engine::Ref<NotificationSettingsButton> notificationButton;
    Engine::Ref<CountdownSettingsButton> countdownButton;
    // A second tap while the popup closes opens nothing more.
    bool leaving = false;
};

}  // namespace Brindle::UI::Settings
