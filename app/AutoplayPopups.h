#pragma once
// What the autoplay bot does with the meta-game's popups, as a player would: it reads a
// lesson for a moment and closes it with OK, collects the daily reward by tapping the day's
// button, answers the rate prompt with "later" and postpones a suggested update. A forced
// update has no way past it, for the bot as for a player. The settings, language and
// free-gems popups are closed, and the quit question is answered "no".
namespace Engine {
class TestDriver;
}

namespace App {

class AutoplayPopups {
public:
    // Game seconds a lesson stays up before the bot closes it.
    static constexpr double kReadingTime = 1.0;

    explicit AutoplayPopups(Engine::TestDriver& driver) : driver(driver) {}

    // One look, between frames; true when it tapped something.
    bool Handle();
    // A lesson is up: nothing else is tapped until it is closed.
    static bool LessonUp();
    // A forced update stands in the way.
    static bool ForcedUpdateUp();

    int LessonsRead() const { return lessonsRead; }
    int DailyRewardsCollected() const { return dailyRewardsCollected; }

private:
    bool HandleLesson();
    bool HandleDailyReward();
    bool HandleRate();
    bool HandleUpdate();
    bool HandleNavigation();

    Engine::TestDriver& driver;
    double lessonSeenAt = -1;
    int lessonsRead = 0;
    int dailyRewardsCollected = 0;
};

}  // namespace App
