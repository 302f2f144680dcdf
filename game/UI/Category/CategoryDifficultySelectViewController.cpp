/*
 * Runs the difficulty popup for the tag held in the static currentTagType, which has to be set
 * before the view is initialized. OnInitialize copies the stored choices from the category manager
 * into the texts, the tick marks and the local flags. After that a tap flips a local flag, writes
 * it to the manager straight away and animates the mark through Tick, so there is no separate save
 * step. Play closes the popup and starts a normal game for the same tag.
 */
#include "game/UI/Category/CategoryDifficultySelectViewController.h"

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "Runtime/Core/MinusSign.h"
#include "engine/render/Text.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Player/PlayerManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"

namespace Brindle::UI::Category {

namespace {
Strategy::Category::CategoryManager* Manager() {
    auto* strategy = SystemManager::Strategy();
    return strategy ? &strategy->Category() : nullptr;
}
}  // namespace

void CategoryDifficultySelectViewController::SetDifficulty(int index, const DifficultyParts& parts) {
    if (index < 0 || index >= kDifficultyCount) return;
    auto& d = difficulties[static_cast<std::size_t>(index)];
    d.label = parts.label;
    d.example = parts.example;
    d.mark = parts.mark;
}

void CategoryDifficultySelectViewController::OnInitialize() {
    PopupViewController::OnInitialize();
    auto* manager = Manager();
    if (!manager) return;
    const auto tag = currentTagType;
    const auto info = manager->GetTagInfos(tag);
    // The insert values are emptied before the key changes, so the new key is not paired with
    // values meant for another text. The difficulty labels below follow the same order.
    if (auto* text = tagText.get()) {
        text->SetInsertValues({});
        text->SetKey(info.localizationKey);
        text->SetInsertValues(info.insertValues);
    }
    for (int i = 0; i < kDifficultyCount; ++i) {
        auto& d = difficulties[static_cast<std::size_t>(i)];
        const auto difficulty = manager->GetDifficultyInfos(tag, i);
        if (auto* label = d.label.get()) {
            label->SetInsertValues({});
            label->SetKey(difficulty.localizationKey);
            label->SetInsertValues(difficulty.insertValues);
        }
        if (auto* example = d.example.get()) example->SetText(Core::WithMinusSign(difficulty.example));
        // The stored state goes straight into the fill, 1 for ticked and 0 for not, without a
        // tween; Tick is for changes made by a tap.
        difficultySelected[static_cast<std::size_t>(i)] = manager->GetDifficultySelect(tag, i);
        if (auto* mark = d.mark.get()) mark->SetFillAmount(difficultySelected[static_cast<std::size_t>(i)] ? 1.0f : 0.0f);
    }
    selected = manager->GetDoNotShowAgain(tag);
    if (auto* mark = imageMark.get()) mark->SetFillAmount(selected ? 1.0f : 0.0f);
}

void CategoryDifficultySelectViewController::OnDestroy() {
    KillTween(sequenceSelect);
    for (auto& d : difficulties) KillTween(d.sequence);
    PopupViewController::OnDestroy();
}

void CategoryDifficultySelectViewController::Tick(Engine::Image* mark, Engine::Tween& sequence, bool on) {
    // The tween of an earlier tap is stopped first. Otherwise a quick tick and untick would leave
    // it running, and the emptied mark would fill up again.
    KillTween(sequence);
    if (!mark) return;
    mark->SetFillAmount(0.0f);
    if (!on) return;
    // The tween holds a Ref and both lambdas test it, since the image can be gone before the 0.25
    // s are over. TweenOpacity serves as a plain float tween here: it moves the fill amount from 0
    // to 1.
    Engine::Ref<Engine::Image> target(mark);
    sequence = Engine::TweenOpacity([target] { return target ? target->fillAmount() : 1.0f; },
                                    [target](float a) {
                                        if (target) target->SetFillAmount(a);
                                    },
                                    1.0f, kTickDuration)
                   .SetEase(Engine::Ease::InOutSine)
                   .SetLink(LivenessToken());
}

void CategoryDifficultySelectViewController::OnClickDifficulty(int index) {
    auto* manager = Manager();
    if (!manager || index < 0 || index >= kDifficultyCount) return;
    auto& on = difficultySelected[static_cast<std::size_t>(index)];
    // Asks about the state the tap would lead to, before anything changes: for a ticked difficulty
    // that is false. On a refusal the toast appears, and flag, mark and manager stay as they were.
    if (!manager->CheckDifficultySelect(currentTagType, index, !on)) {
        if (auto* toast = Toast::Toast::Instance()) toast->Show("You need to choose at least one difficulty.");
        return;
    }
    on = !on;
    auto& d = difficulties[static_cast<std::size_t>(index)];
    Tick(d.mark.get(), d.sequence, on);
    manager->SetDifficultySelect(currentTagType, index, on);
}

void CategoryDifficultySelectViewController::OnClickDonNotShowButton() {
    auto* manager = Manager();
    if (!manager) return;
    selected = !selected;
    manager->SetDoNotShowAgain(currentTagType, selected);
    Tick(imageMark.get(), sequenceSelect, selected);
}

void CategoryDifficultySelectViewController::OnClickPlayButton() {
    auto* game = SystemManager::GameSystem();
    auto* player = SystemManager::Player();
    if (!game || !player) return;
    const auto tag = currentTagType;
    // The popup is asked to close before the game starts; the level is the player's current one
    // for this tag in normal mode.
    SystemManager::UI()->View().TryQuitView(false);
    game->Game().StartGame(tag, GameMode::Normal, player->GetCurrentLevel(tag, GameMode::Normal), 0);
}

}  // namespace Brindle::UI::Category
