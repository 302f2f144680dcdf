#pragma once
// Local notifications, desktop stand-in: the schedule is kept in
// "<data dir>/notifications.json", so it survives the game being closed, and nothing is shown.
// Scheduling an id again replaces it. What is scheduled (and a cancel that removed any) is
// logged. A damaged schedule is logged, read for what it still holds and written anew.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    // Seconds since 1970-01-01 UTC.
    std::int64_t fireTime = 0;
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon;
    std::string largeIcon;
    float color[4] = {1, 1, 1, 1};  // small-icon colour r, g, b, a
};

class Notifications {
public:
    static void Schedule(const LocalNotification& notification);
    // Fires `delay` after WallClock::Now().
    static void ScheduleAfter(int id, std::chrono::seconds delay, const std::string& title, const std::string& text);
    static void Cancel(int id);
    static void CancelAll();
    // Pending ones, soonest first.
    static std::vector<LocalNotification> List();
    static bool TryGet(int id, LocalNotification& notification);
    static std::string FilePath();

    // The schedule file's text: entries without an integer id and fire time are left out,
    // members of another kind take their defaults; each of these is noted in `problems`.
    static std::vector<LocalNotification> ParseSchedule(const std::string& text, std::vector<std::string>& problems);
    static std::string ScheduleText(const std::vector<LocalNotification>& list);
};

}  // namespace Engine
