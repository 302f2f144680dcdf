#pragma once
// The pause popup over a level: continue (the close button and Back too), the music and
// sound switches, the level map, and quitting the level for the home screen. The countdown
// below waits while it is open.
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/Settings/MusicSettingsButton.h"
#include "game/UI/Settings/SoundSettingsButton.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::Settings {

class PauseViewController : public View::PopupViewController {
public:
    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<MusicSettingsButton> musicButton;
        Engine::Ref<SoundSettingsButton> soundButton;

        template <typename V>
        void Fields(V& v) {
            v("musicButton", musicButton);
            v("soundButton", soundButton);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    // Bound in the layout: the level in play is left; nothing about it is recorded.
    void OnClickQuit();
    // Bound in the layout: closes the popup and opens the level map over the level.
    void OnClickLevel();

    MusicSettingsButton* MusicButton() const { return parts.musicButton.get(); }
    SoundSettingsButton* SoundButton() const { return parts.soundButton.get(); }

protected:
    void OnInitialize() override;

private:
    Parts parts;
    // One way out per popup: a second tap while it closes does nothing.
    bool quitting = false;
};

}  // namespace Brindle::UI::Settings
