#pragma once
// The settings popup over the home screen: the music, sound, reminder and countdown switches,
// practice by category, the language popup, the level map, the support e-mail and the privacy
// policy.
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/UI/Settings/MusicSettingsButton.h"
#include "game/UI/Settings/CountdownSettingsButton.h"
#include "game/UI/Settings/NotificationSettingsButton.h"
#include "game/UI/Settings/PracticeSettingsButton.h"
#include "game/UI/Settings/SoundSettingsButton.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::Settings {

class SettingsViewController : public View::PopupViewController {
public:
    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<MusicSettingsButton> musicButton;
        Engine::Ref<SoundSettingsButton> soundButton;
        Engine::Ref<NotificationSettingsButton> notificationButton;
        Engine::Ref<CountdownSettingsButton> countdownButton;
        Engine::Ref<PracticeSettingsButton> practiceButton;

        template <typename V>
        void Fields(V& v) {
            v("musicButton", musicButton);
            v("soundButton", soundButton);
            v("notificationButton", notificationButton);
            v("countdownButton", countdownButton);
            v("practiceButton", practiceButton);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    MusicSettingsButton* MusicButton() const { return parts.musicButton.get(); }
    SoundSettingsButton* SoundButton() const { return parts.soundButton.get(); }
    NotificationSettingsButton* NotificationButton() const { return parts.notificationButton.get(); }
    CountdownSettingsButton* CountdownButton() const { return parts.countdownButton.get(); }
    PracticeSettingsButton* PracticeButton() const { return parts.practiceButton.get(); }
    bool IsLeaving() const { return leaving; }

    // Bound in the layout. The first two close the popup and open the other view.
    void OnClickLevel();
    void OnClickProgress();
    void OnClickLanguage();
    void OnClickSupport();
    void OnClickPrivacyPolicy();
    // After the practice switch flipped: the popup closes a moment later and the home screen
    // below is built again in its other layout.
    void OnPracticeChanged();

protected:
    void OnInitialize() override;

private:
    void LeaveFor(View::ViewType type);
    Engine::Routine RebuildHome();

    Parts parts;
    // A second tap while the popup closes opens nothing more.
    bool leaving = false;
};

}  // namespace Brindle::UI::Settings
