// The reminders: scheduled when the game leaves the foreground, cancelled when it is back,
// with the texts of the current language and the times of the last start.
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"
#include "game/Notification/NotificationController.h"
#include "tests/game/GameFixture.h"

namespace {

using Brindle::Notification::NotificationController;
using FrameworkTools::DateTime;

// Whole seconds since the epoch, the unit in which a notification's fire time is compared below.
std::int64_t Epoch(const DateTime& at) {
    return std::chrono::duration_cast<std::chrono::seconds>(at.ToTimePoint().time_since_epoch()).count();
}

// The delay runs to the next moment that is a whole number of days after the start. On the 26th at
// 21:30, three days and 12.5 hours have passed, which leaves 24 - 12.5 = 11.5 hours. Exactly on
// such a moment the delay is 0, and a second later it is almost a full day.
TEST(ReminderDelayTest, TheRewardReminderComesAtTheTimeOfDayOfTheLastStart) {
    struct Case {
        const char* name;
        DateTime now;
        double hours;
    };
    const DateTime start = DateTime::FromParts(2026, 12, 23, 9, 0, 0);
    const Case cases[] = {
        {"later the same day", DateTime::FromParts(2026, 12, 23, 15, 0, 0), 18},
        {"the next morning, before the hour", DateTime::FromParts(2026, 12, 24, 8, 0, 0), 1},
        {"at the moment of the start", start, 0},
        {"a whole day later to the second", DateTime::FromParts(2026, 12, 24, 9, 0, 0), 0},
        {"a second after that", DateTime::FromParts(2026, 12, 24, 9, 0, 1), 24 - 1.0 / 3600},
        {"three days later in the evening", DateTime::FromParts(2026, 12, 26, 21, 30, 0), 11.5},
    };
    for (const auto& c : cases) {
        // Adding 0.5 rounds to the nearest second. Without it, 24 - 1.0 / 3600 hours could come
        // out just under 86399 seconds and be cut to 86398.
        EXPECT_EQ(NotificationController::ReminderDelay(start, c.now).count(), static_cast<std::int64_t>(c.hours * 3600 + 0.5))
            << c.name;
    }
}

class ReminderTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The least content the game needs here: default data and one language with the two
        // reminder texts. The {0} in the hint text is filled with the hint word.
        WriteContent({});
        WriteResource("Brindle/Localizations/Texts/English.json",
                      std::string(R"({"localization": {"Message Reward": "Gems are waiting.", "Message Hint": "Try {0}!"}})"));
        WritePng("Brindle/Localizations/Sprites/English.png", 8, 8);
        WriteResource("Brindle/Localizations/Sprites/English.atlas.json", std::string(R"({"sprites": {}})"));
        RegisterViewTemplates();
    }
    static NotificationController& Notifications() { return *NotificationController::Instance(); }
    // The ids of what is scheduled, in the order of the list: 1 is the reward reminder and 2 the
    // hint.
    static std::vector<int> Pending() {
        std::vector<int> ids;
        for (const auto& n : Engine::Notifications::List()) ids.push_back(n.id);
        return ids;
    }
};

TEST_F(ReminderTest, AQuitSchedulesBothAndTheNextStartCancelsThem) {
    SetNow(DateTime::FromParts(2026, 12, 23, 9, 0, 0));
    BootAndLoad();
    // Set by hand, because no question is shown in this test and without a word there is no hint
    // reminder.
    Notifications().SetHintWord("42", GameTesting::TagType::Normal, Brindle::GameMode::Normal);
    // Quitting six hours after the start shows that the reminders keep to the start's hour: the
    // reward comes on the 24th at 9:00, 18 hours after the quit, and the hint a day later at the
    // same hour.
    SetNow(DateTime::FromParts(2026, 12, 23, 15, 0, 0));
    ShutDown();

    ASSERT_EQ(Pending(), (std::vector<int>{1, 2}));
    Engine::LocalNotification reward, hint;
    ASSERT_TRUE(Engine::Notifications::TryGet(1, reward));
    ASSERT_TRUE(Engine::Notifications::TryGet(2, hint));
    EXPECT_EQ(reward.fireTime, Epoch(DateTime::FromParts(2026, 12, 24, 9, 0, 0)));
    EXPECT_EQ(hint.fireTime, Epoch(DateTime::FromParts(2026, 12, 25, 9, 0, 0)));
    EXPECT_EQ(reward.title, BRINDLE_PRODUCT_NAME);
    EXPECT_EQ(reward.text, "Gems are waiting.");
    EXPECT_EQ(reward.ticker, reward.text);
    EXPECT_EQ(hint.text, "Try 42!");
    EXPECT_EQ(hint.largeIcon, "app_icon");
    EXPECT_FLOAT_EQ(hint.color[1], 0.5f);

    // The capture begins before the start, since the cancelling is logged while the game boots.
    Engine::LogCapture log;
    Boot();
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(log.Contains("Notifications: 2 cancelled")) << log.All();
}

TEST_F(ReminderTest, APauseSchedulesAndTheReturnCancels) {
    BootAndLoad();
    // No question shown yet: no hint word, so only the reward reminder.
    Engine::Application::NotifyPause(true);
    // One frame for the game to act on the pause.
    Frames(1);
    EXPECT_EQ(Pending(), std::vector<int>{1});
    Engine::Application::NotifyPause(false);
    Frames(1);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(ReminderTest, SwitchedOffNothingIsScheduledAndTheSwitchIsKept) {
    BootAndLoad();
    std::vector<bool> raised;
    Notifications().OnNotificationEnableChanged().Add([&](NotificationController*, bool on) { raised.push_back(on); });
    ASSERT_TRUE(Notifications().NotificationEnable());
    // Notifications are on already, so this raises nothing, and neither does the second switch to
    // off. One event is left in the list.
    Notifications().SetNotificationEnable(true);
    Notifications().SetNotificationEnable(false);
    Notifications().SetNotificationEnable(false);
    EXPECT_EQ(raised, std::vector<bool>{false});
    Engine::Application::NotifyPause(true);
    Frames(1);
    EXPECT_TRUE(Pending().empty());

    Relaunch();
    EXPECT_FALSE(Notifications().NotificationEnable());
    // Quitting is the other way reminders get scheduled, so it is tried too, now with the switch
    // read from storage.
    ShutDown();
    EXPECT_TRUE(Pending().empty());
}

}  // namespace
