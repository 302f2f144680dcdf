/*
 * Reads the player's stored choice and the run's settings afresh on each call, so a change takes
 * effect at the next query.
 */
#include "game/Game/PlayAids.h"

#include <cstdint>

#include "engine/core/Settings.h"
#include "engine/prefs/PrefStore.h"

namespace Brindle::Game {

bool PlayAids::Relaxed() {
    std::int32_t stored = 0;
    // A stored 0 is still a choice: it returns false even when the setting is true.
    if (Engine::Prefs::Store().TryGetInt(kRelaxedPreference, stored)) return stored != 0;
    return Engine::Settings::GetBool(kRelaxedSetting, false);
}

void PlayAids::SetRelaxedPreference(bool relaxed) { Engine::Prefs::Store().SetInt(kRelaxedPreference, relaxed ? 1 : 0); }

void PlayAids::ClearRelaxedPreference() { Engine::Prefs::Store().DeleteKey(kRelaxedPreference); }

bool PlayAids::ShowRightAnswer() { return Engine::Settings::GetBool(kShowRightAnswerSetting, true); }

}  // namespace Brindle::Game
