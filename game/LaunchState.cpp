/*
 * Gathers the resets of process-wide state from the classes that hold it; a new static that must
 * not leak into the next launch needs its reset called here.
 */
#include "game/LaunchState.h"

#include "game/Game/GameManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Test/LogManager.h"
#include "game/UI/Category/CategoryDifficultySelectViewController.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Language/LanguageButton.h"
#include "game/UI/Result/VideoReward.h"

namespace Brindle {

void ResetLaunchState() {
    UI::View::HomeViewController::SetFirstEnter(true);
    UI::Category::CategoryDifficultySelectViewController::SetCurrentTagType(Strategy::Category::TagType::Normal);
    Strategy::Category::CategoryManager::ResetForLaunch();
    // This also drops the first-start language, so a launcher that wants one must call
    // SetFirstStartLanguage after ResetLaunchState.
    Localization::LocalizationSystem::ResetForLaunch();
    UI::Result::SetAdStandIn({});
    Test::LogManager::ResetForLaunch();
    Game::GameManager::SetMixedFixedDifficulty(0);
    UI::Language::LanguageButton::ResetForLaunch();
}

}  // namespace Brindle
