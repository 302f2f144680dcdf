/*
 * Schedules the local reminders when play stops and withdraws them when it resumes. Pause and quit
 * both lead to InitNotification, which clears what is pending, checks the player's switch, turns
 * the strategy time into a delay and sends one or two notifications. The second depends on a word
 * that other code stores through SetHintWord in the player's level data, so that record is the
 * link between level play and the reminder. Pause and quit events do nothing until the singleton
 * is initialised.
 */
#include "game/Notification/NotificationController.h"

#include "GameFramework/Runtime/Localization/TextFormat.h"
#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/LevelData.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"

namespace Brindle::Notification {

namespace {

using GameFramework::Platform::PlatformUtility;

// Gives an empty string while there is no localization system, so callers need no null check of
// their own.
std::string Text(const char* key) {
    std::string text;
    if (auto* localization = SystemManager::Localization()) localization->TryGetText(key, text);
    return text;
}

}  // namespace

void NotificationController::OnInitialize() {
    SingletonBehaviour::OnInitialize();
    PlatformUtility::ClearNotification();
}

void NotificationController::OnApplicationPause(bool paused) {
    if (!IsInitialize()) return;
    if (paused) {
        InitNotification();
    } else {
        PlatformUtility::ClearNotification();
    }
}

// A quit may follow a pause that has already scheduled; InitNotification clears first, so the
// reminders are replaced, not doubled.
void NotificationController::OnApplicationQuit() {
    if (IsInitialize()) InitNotification();
}

bool NotificationController::NotificationEnable() const {
    auto* storage = SystemManager::Storage();
    // Without a storage system the switch counts as on.
    return !storage || storage->UserData().Settings().NotificationEnable();
}

void NotificationController::SetNotificationEnable(bool enable) {
    auto* storage = SystemManager::Storage();
    // An unchanged value returns early, so listeners hear of real changes only. This method itself
    // neither schedules nor cancels; the new value counts at the next InitNotification.
    if (!storage || storage->UserData().Settings().NotificationEnable() == enable) return;
    storage->UserData().Settings().SetNotificationEnable(enable);
    OnNotificationEnableChanged().Invoke(this, enable);
}

std::chrono::seconds NotificationController::ReminderDelay(const FrameworkTools::DateTime& lastStart,
                                                           const FrameworkTools::DateTime& now) {
    // A start that is not before now is used as it stands. Last start Monday 09:00, now Tuesday
    // 10:00: 25 hours behind gives 2 days, so Wednesday 09:00 and a delay of 23 hours. Exactly 24
    // hours behind gives 1 day and a delay of zero.
    FrameworkTools::DateTime at = lastStart;
    if (now > at) {
        // Whole days, rounded up: the first such moment that is not in the past.
        const std::int64_t behind = now.Ticks() - at.Ticks();
        const std::int64_t days = (behind + FrameworkTools::DateTime::kTicksPerDay - 1) / FrameworkTools::DateTime::kTicksPerDay;
        at = at.AddDays(static_cast<double>(days));
    }
    // Rounded up, so that a start a fraction of a second after the full second still fires
    // at its own second, not one before.
    return std::chrono::ceil<std::chrono::seconds>(at.ToTimePoint() - now.ToTimePoint());
}

void NotificationController::InitNotification() {
    // Clearing comes before the switch is checked, so a player who has switched reminders off also
    // loses those already pending.
    PlatformUtility::ClearNotification();
    if (!NotificationEnable()) return;
    auto* strategy = SystemManager::Strategy();
    if (!strategy) return;
    const auto delay = ReminderDelay(strategy->StrategyTime(), FrameworkTools::DateTime::Now());
    const std::string title = PlatformUtility::GetProductName();
    PlatformUtility::SendNotification(kRewardNotificationId, delay, title, Text(kRewardMessageKey));

    const std::string word = GetHintWord(GameMode::Normal);
    if (word.empty()) return;
    const std::string hint = Text(kHintMessageKey);
    // An empty template skips the formatting and is sent as it is.
    const std::string message = hint.empty() ? hint : GameFramework::Localization::TextFormat::Format(hint, {word});
    PlatformUtility::SendNotification(kHintNotificationId, delay + std::chrono::hours(24), title, message);
}

void NotificationController::SetHintWord(const std::string& word, Strategy::Category::TagType tag, GameMode mode) {
    // The player manager must exist here, while GetHintWord answers with an empty word when it
    // does not.
    SystemManager::Player()->GetLevelData(tag, mode).SetHintWord(word);
}

std::string NotificationController::GetHintWord(GameMode mode) const {
    auto* game = SystemManager::GameSystem();
    auto* player = SystemManager::Player();
    if (!game || !player) return std::string();
    return player->GetLevelData(game->Game().CurrentTag(), mode).HintWord();
}

// The empty word is what makes InitNotification leave out the hint reminder.
void NotificationController::ClearHintWord(GameMode mode) {
    auto tag = SystemManager::GameSystem()->Game().CurrentTag();
    SystemManager::Player()->GetLevelData(tag, mode).SetHintWord(std::string());
}

}  // namespace Brindle::Notification
