#include "game/Notification/NotificationController.h"

#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/LevelData.h"
#include "game/SystemManager.h"

namespace Brindle::Notification {

void NotificationController::SetHintWord(const std::string& word, Strategy::Category::TagType tag, GameMode mode) {
    SystemManager::Player()->GetLevelData(tag, mode).SetHintWord(word);
}

std::string NotificationController::GetHintWord(GameMode mode) const {
    auto tag = SystemManager::GameSystem()->Game().CurrentTag();
    return SystemManager::Player()->GetLevelData(tag, mode).HintWord();
}

void NotificationController::ClearHintWord(GameMode mode) {
    auto tag = SystemManager::GameSystem()->Game().CurrentTag();
    SystemManager::Player()->GetLevelData(tag, mode).SetHintWord(std::string());
}

}  // namespace Brindle::Notification
