/*
 * Connects the level map's two lists to the player's progress and acts as their input switch. On
 * initialization both lists get the same chapter count, unlocked level and current level; later
 * the chapter list calls back here to block input during a move and to close the view.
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

void LevelViewController::SetNavigationScrollArea(NavigationScrollArea* area) { navigationScrollArea = area; }
void LevelViewController::SetChapterScrollArea(ChapterScrollArea* area) { chapterScrollArea = area; }

int LevelViewController::ChapterCount(int levelCount) {
    // Whole chapters only: 10 levels give 2 chapters, and the last two levels get no row.
    return levelCount > 0 ? levelCount / ChapterScrollArea::kLevelsPerChapter : 0;
}

void LevelViewController::OnInitialize() {
    View::ViewElementController::OnInitialize();
    GameFramework::Wiring::Require(*this, {{"interactableArea", interactableArea},
                                           {"navigationScrollArea", navigationScrollArea},
                                           {"chapterScrollArea", chapterScrollArea}});
    auto* navigation = navigationScrollArea.get();
    auto* chapters = chapterScrollArea.get();
    // Both lists are initialized before either gets data, since filling the chapter list already
    // uses the callbacks set up there.
    if (navigation) navigation->Initialize();
    if (chapters) chapters->Initialize();

    auto* localization = SystemManager::Localization();
    auto* player = SystemManager::Player();
    // Without these systems the lists stay empty.
    if (!localization || !player) return;
    const int levelCount = localization->GetLevelCount(TagType::Normal);
    const auto& data = player->GetLevelData(TagType::Normal, GameMode::Normal);
    const int chapterCount = ChapterCount(levelCount);
    if (navigation) navigation->InitData(chapterCount, data.UnlockLevel(), data.CurrentLevel());
    if (chapters) chapters->InitData(chapterCount, data.UnlockLevel(), data.CurrentLevel());
}

void LevelViewController::EnableInteractable() {
    if (auto* area = interactableArea.get()) area->SetRaycast(true);
}

// A plain switch, not a counter: one EnableInteractable undoes any number of calls.
void LevelViewController::DisableInteractable() {
    if (auto* area = interactableArea.get()) area->SetRaycast(false);
}

bool LevelViewController::IsInteractableAreaOn() const {
    auto* area = interactableArea.get();
    return area && area->Raycast();
}

void LevelViewController::QuitView() {
    if (viewElementSystem) viewElementSystem->TryQuitView(false);
}

}  // namespace Brindle::UI::Level
