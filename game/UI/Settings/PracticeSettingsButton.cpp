/*
 * Shows and flips the practice preference, which CategoryManager holds; the tick and overlay are
 * set together in Show.
 */
#include "game/UI/Settings/PracticeSettingsButton.h"

#include "game/Strategy/Category/CategoryManager.h"

namespace Brindle::UI::Settings {

using Strategy::Category::CategoryManager;

void PracticeSettingsButton::OnInitialize() { Show(CategoryManager::IsPracticeEnabled()); }

void PracticeSettingsButton::OnClick() {
    const bool on = !CategoryManager::IsPracticeEnabled();
    CategoryManager::SetPracticePreference(on);
    // No change event is listened to, so the press redraws the switch itself.
    Show(on);
}

void PracticeSettingsButton::Show(bool on) {
    ShowOverlay(on);
    if (auto* o = tick.get()) o->SetActive(on);
}

}  // namespace Brindle::UI::Settings
