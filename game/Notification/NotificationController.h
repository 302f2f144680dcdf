#pragma once
// The reminder notifications of the scene. Start-up initialises it; level play hands it the
// answer of the question on screen, kept in the tag's progression record.
#include <string>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "game/GameMode.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Notification {

class NotificationController : public GameFramework::SingletonBehaviour<NotificationController> {
public:
    // Stores the word in the level data of (current language, tag, mode).
    void SetHintWord(const std::string& word, Strategy::Category::TagType tag, GameMode mode);
    // The word stored for (current language, the game manager's current tag, mode).
    std::string GetHintWord(GameMode mode) const;
    void ClearHintWord(GameMode mode);
};

}  // namespace Brindle::Notification
