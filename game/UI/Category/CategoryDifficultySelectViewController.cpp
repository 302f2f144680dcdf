/*
 * Shows the difficulties of the static current tag and passes each change straight to the category
 * manager, with no confirming step. OnInitialize reads the stored choices into the rows and the
 * don't-show-again tick, then listens to the rows. OnClickPlayButton leaves the screen and starts
 * the tag at the player's current level.
 */
#include "game/UI/Category/CategoryDifficultySelectViewController.h"

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Player/PlayerManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/UISystemManager.h"

namespace Brindle::UI::Category {

namespace {
Strategy::Category::CategoryManager* Manager() {
    auto* strategy = SystemManager::Strategy();
    return strategy ? &strategy->Category() : nullptr;
}
}  // namespace

bool CategoryDifficultySelectViewController::Selected(int index) const {
    // An index out of range, like an empty slot, counts as not selected.
    if (index < 0 || index >= kDifficultyCount) return false;
    auto* button = parts.difficultyButtons[static_cast<std::size_t>(index)].get();
    return button && button->Selected();
}

void CategoryDifficultySelectViewController::OnInitialize() {
    PopupViewController::OnInitialize();
    auto* manager = Manager();
    if (!manager) return;
    const auto tag = currentTagType;
    const auto info = manager->GetTagInfos(tag);
    parts.tagText->SetInsertValues({});
    parts.tagText->SetKey(info.localizationKey);
    parts.tagText->SetInsertValues(info.insertValues);
    selected = manager->GetDoNotShowAgain(tag);
    for (int i = 0; i < kDifficultyCount; ++i) {
        auto* button = parts.difficultyButtons[static_cast<std::size_t>(i)].get();
        // UpdateUI draws from the index and the selection, so both are set before it runs.
        InitializeObject(button)->SetIndex(i)->SetSelect(manager->GetDifficultySelect(tag, i))->UpdateUI();
        // The row only reports a change it has already accepted; storing it happens here.
        button->OnSelectChanged().Add(
            [](int index, bool on) {
                if (auto* m = Manager()) m->SetDifficultySelect(currentTagType, index, on);
            },
            this);
    }
    // The stored state is drawn at once; only a tap plays the tick.
    parts.imageMark->SetFillAmount(selected ? 1.0f : 0.0f);
}

void CategoryDifficultySelectViewController::OnDestroy() {
    KillTween(sequenceSelect);
    PopupViewController::OnDestroy();
}

void CategoryDifficultySelectViewController::OnClickDonNotShowButton() {
    auto* manager = Manager();
    if (!manager) return;
    selected = !selected;
    manager->SetDoNotShowAgain(currentTagType, selected);
    DifficultyButton::PlayTick(parts.imageMark.get(), sequenceSelect, selected, LivenessToken());
}

void CategoryDifficultySelectViewController::OnClickPlayButton() {
    auto* game = SystemManager::GameSystem();
    auto* player = SystemManager::Player();
    if (!game || !player) return;
    // The systems and the tag are held in locals before the view is asked to quit, so starting the
    // game needs none of the view's own members afterwards.
    const auto tag = currentTagType;
    SystemManager::UI()->View().TryQuitView(false);
    game->Game().StartGame(tag, GameMode::Normal, player->GetCurrentLevel(tag, GameMode::Normal), 0);
}

}  // namespace Brindle::UI::Category
