#pragma once
// The two reminder notifications. They exist only while the game is in the background or
// closed: starting and every return to the foreground cancel them, every pause and the quit
// schedule them afresh (unless the player switched them off). The reward reminder comes at
// the time of day of the last start, on the next such moment; the hint reminder a day later
// with the answer of the question last shown. Level play hands it that answer, kept in the
// tag's progression record.
#include <chrono>
#include <memory>
#include <string>

#include "FrameworkTools/DateTime.h"
#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/Event.h"
#include "game/GameMode.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Notification {

class NotificationController : public GameFramework::SingletonBehaviour<NotificationController> {
public:
    using NotificationEnableChangedEvent = Engine::Event<NotificationController*, bool>;

    static constexpr int kRewardNotificationId = 1;
    static constexpr int kHintNotificationId = 2;
    static constexpr const char* kRewardMessageKey = "Message Reward";
    static constexpr const char* kHintMessageKey = "Message Hint";

    // Raised with the new value when the player's switch changes.
    NotificationEnableChangedEvent& OnNotificationEnableChanged() { return GetEvent(onNotificationEnableChanged); }
    // The settings record's switch (on by default).
    bool NotificationEnable() const;
    void SetNotificationEnable(bool enable);

    // Cancels everything, then (when switched on) schedules the reward reminder and, when a
    // hint word exists, the hint reminder a day after it.
    void InitNotification();
    // From `now` to the first moment a whole number of days after `lastStart` that is not
    // earlier than now.
    static std::chrono::seconds ReminderDelay(const FrameworkTools::DateTime& lastStart,
                                              const FrameworkTools::DateTime& now);

    // Stores the word in the level data of (current language, tag, mode).
    void SetHintWord(const std::string& word, Strategy::Category::TagType tag, GameMode mode);
    // The word stored for (current language, the game manager's current tag, mode).
    std::string GetHintWord(GameMode mode) const;
    void ClearHintWord(GameMode mode);

protected:
    // Cancels what an earlier run scheduled.
    void OnInitialize() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::unique_ptr<NotificationEnableChangedEvent> onNotificationEnableChanged;
};

}  // namespace Brindle::Notification
