/*
 * Shows one level's data on its button and passes a tap to the chapter list, which starts the
 * level. UpdateData redraws everything from the stored data, so a reused button keeps no look of
 * its former level.
 */
#include "game/UI/Level/LevelItem.h"

#include <string>

#include "GameFramework/Runtime/Localization/TextFormat.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/SystemManager.h"
#include "game/UI/Level/ChapterScrollArea.h"

namespace Brindle::UI::Level {

void LevelItem::SetScrollArea(ChapterScrollArea* area) { scrollArea = area; }

void LevelItem::UpdateData(const Data& value) {
    data = value;
    UpdateUI();
}

void LevelItem::UpdateUI() {
    if (auto* text = textLevel.get()) {
        std::string format;
        auto* localization = SystemManager::Localization();
        // Levels count from 0 but are shown from 1. Without a translation the label keeps its
        // previous text.
        if (localization && localization->TryGetText("Level {index}", format)) {
            text->SetText(GameFramework::Localization::TextFormat::Format(format, {std::to_string(data.index + 1)}));
        }
    }
    const bool playable = data.state != State::Lock;
    if (auto* b = button.get()) b->SetInteractable(playable);
    if (auto* text = textLevel.get()) text->SetColor(textColors[playable ? 0 : 1]);
    if (auto* image = imageUnlock.get()) {
        // The state's value is the index into the sprites, so the enum and their order must match.
        image->SetSprite(unlockSprites[static_cast<std::size_t>(data.state)]);
        image->SetNativeSize();
    }
}

void LevelItem::OnClick() {
    // The button refuses locked levels already; a stale tap must not start one either.
    if (data.state == State::Lock) return;
    if (auto* area = scrollArea.get()) area->EnterToLevel(data.index);
}

}  // namespace Brindle::UI::Level
