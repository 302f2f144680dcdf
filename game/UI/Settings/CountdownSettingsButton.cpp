/*
 * Flips the stored relaxed choice on a click and shows the overlay while relaxed play is off, also
 * at start.
 */
#include "game/UI/Settings/CountdownSettingsButton.h"

#include "game/Game/PlayAids.h"

namespace Brindle::UI::Settings {

void CountdownSettingsButton::OnInitialize() { ShowOverlay(!Game::PlayAids::Relaxed()); }

void CountdownSettingsButton::OnClick() {
    const bool relaxed = !Game::PlayAids::Relaxed();
    Game::PlayAids::SetRelaxedPreference(relaxed);
    ShowOverlay(!relaxed);
}

}  // namespace Brindle::UI::Settings
