/*
 * One difficulty row: it shows the name, example and tick for its index under the screen's current
 * tag, and flips its tick when tapped. The setters only store values and return the button for
 * chaining, so UpdateUI has to follow them. OnClick asks the category manager first, then flips,
 * animates and reports through onSelectChanged; storing the choice is left to the listener.
 */
#include "game/UI/Category/DifficultyButton.h"

#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "Runtime/Core/MinusSign.h"
#include "engine/render/Text.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/Category/CategoryDifficultySelectViewController.h"
#include "game/UI/Game/TextImageReplace.h"
#include "game/UI/Toast/Toast.h"

namespace Brindle::UI::Category {

namespace {
Strategy::Category::CategoryManager* Manager() {
    auto* strategy = SystemManager::Strategy();
    return strategy ? &strategy->Category() : nullptr;
}
}  // namespace

DifficultyButton* DifficultyButton::SetTextDifficulty(GameFramework::Localization::LocalizationText* value) {
    textDiffculty = value;
    return this;
}

DifficultyButton* DifficultyButton::SetTextContent(Engine::Text* value) {
    textContent = value;
    return this;
}

DifficultyButton* DifficultyButton::SetTextImageReplace(Game::TextImageReplace* value) {
    textImageReplace = value;
    return this;
}

DifficultyButton* DifficultyButton::SetImageMark(Engine::Image* value) {
    imageMark = value;
    return this;
}

DifficultyButton* DifficultyButton::SetIndex(int value) {
    index = value;
    return this;
}

DifficultyButton* DifficultyButton::SetSelect(bool value) {
    selected = value;
    return this;
}

void DifficultyButton::UpdateUI() {
    auto* manager = Manager();
    if (!manager) return;
    const auto info = manager->GetDifficultyInfos(CategoryDifficultySelectViewController::CurrentTagType(), index);
    if (auto* label = textDiffculty.get()) {
        // Cleared first, so the new key is never formatted with the old values.
        label->SetInsertValues({});
        label->SetKey(info.localizationKey);
        label->SetInsertValues(info.insertValues);
    }
    // Each part is optional here, and one that was not set is skipped.
    if (auto* example = textContent.get()) example->SetText(Core::WithMinusSign(info.example));
    if (auto* mark = imageMark.get()) mark->SetFillAmount(selected ? 1.0f : 0.0f);
    // Comes after the example's text is set, because the pictures stand in for symbols in that
    // text.
    if (auto* replace = textImageReplace.get()) replace->UpdateImage();
}

void DifficultyButton::OnClick() {
    auto* manager = Manager();
    if (!manager) return;
    // Asks about the state the tap would lead to, before anything changes. A refusal leaves the
    // selection and the tick as they were and reports nothing.
    if (!manager->CheckDifficultySelect(CategoryDifficultySelectViewController::CurrentTagType(), index, !selected)) {
        if (auto* toast = Toast::Toast::Instance()) toast->Show(kRefusedKey);
        return;
    }
    selected = !selected;
    PlayTick(imageMark.get(), sequenceSelect, selected, LivenessToken());
    // Raised after the flip, so listeners get the new state and Selected already agrees with it.
    onSelectChanged.Invoke(index, selected);
}

// Shared with the screen's don't-show-again tick. Ticking fills the mark from 0 to 1 over
// kTickDuration; unticking empties it at once, without a tween.
void DifficultyButton::PlayTick(Engine::Image* mark, Engine::Tween& sequence, bool on, std::weak_ptr<const void> link) {
    // Stops a fill still running from an earlier tap; otherwise a quick second tap would empty the
    // mark and the old tween would fill it again.
    KillTween(sequence);
    if (!mark) return;
    mark->SetFillAmount(0.0f);
    if (!on) return;
    Engine::Ref<Engine::Image> target(mark);
    // The image may go before the tween does: the getter then gives the end value, 1, and the
    // setter does nothing.
    sequence = Engine::TweenOpacity([target] { return target ? target->fillAmount() : 1.0f; },
                                    [target](float a) {
                                        if (target) target->SetFillAmount(a);
                                    },
                                    1.0f, kTickDuration)
                   .SetEase(Engine::Ease::InOutSine)
                   .SetLink(std::move(link));
}

void DifficultyButton::OnDestroy() {
    KillTween(sequenceSelect);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace Brindle::UI::Category
