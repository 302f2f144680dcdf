/*
 * Connects the level map to the player's progress and gives its parts a common input switch. On
 * initialise it reads the level count and progress and passes them to the tab strip and the
 * chapter list, which then run by themselves and call back here to block input or close the map.
 */
#include "game/UI/Level/LevelViewController.h"

#include "GameFramework/Runtime/Wiring.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/LevelData.h"
#include "game/SystemManager.h"
#include "game/UI/Level/ChapterScrollArea.h"
#include "game/UI/Level/NavigationScrollArea.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Level {

namespace {
using Strategy::Category::TagType;
}  // namespace

int LevelViewController::ChapterCount(int levelCount) {
    // Whole chapters only: 10 levels make 2 chapters, 3 levels make none.
    return levelCount > 0 ? levelCount / ChapterScrollArea::kLevelsPerChapter : 0;
}

void LevelViewController::OnInitialize() {
    View::ViewElementController::OnInitialize();
    auto* navigation = parts.navigationScrollArea.get();
    auto* chapters = parts.chapterScrollArea.get();
    // Both are initialised before they get data, because the chapter list sets its row callbacks
    // there and InitData already asks for rows.
    navigation->Initialize();
    chapters->Initialize();

    auto* localization = SystemManager::Localization();
    auto* player = SystemManager::Player();
    if (!localization || !player) return;
    const int levelCount = localization->GetLevelCount(TagType::Normal);
    const auto& data = player->GetLevelData(TagType::Normal, GameMode::Normal);
    const int chapterCount = ChapterCount(levelCount);
    navigation->InitData(chapterCount, data.UnlockLevel(), data.CurrentLevel());
    chapters->InitData(chapterCount, data.UnlockLevel(), data.CurrentLevel());
}

void LevelViewController::EnableInteractable() {
    parts.interactableArea->SetRaycast(true);
}

void LevelViewController::DisableInteractable() {
    // A plain switch without a count: one EnableInteractable undoes several of these.
    parts.interactableArea->SetRaycast(false);
}

bool LevelViewController::IsInteractableAreaOn() const {
    return parts.interactableArea->Raycast();
}

void LevelViewController::QuitView() {
    if (viewElementSystem) viewElementSystem->TryQuitView(false);
}

}  // namespace Brindle::UI::Level
