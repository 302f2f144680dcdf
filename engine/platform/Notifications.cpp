/*
 * Keeps the scheduled notifications in a JSON file, with no copy in memory. Every change loads the
 * whole list, edits it and writes it back whole while one mutex is held, so two threads cannot
 * overwrite each other's change. Load and Save take no lock themselves; the public methods hold it
 * around them. Entries that FromJson turns down are left out on loading, and so are gone after the
 * next save.
 */
#include "engine/platform/Notifications.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Not recursive: a method holding it must not call another that locks. ScheduleAfter and TryGet
// therefore leave the locking to Schedule and List.
std::mutex& M() {
    static std::mutex m;
    return m;
}

std::string IsoUtc(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// fireAt is there for people reading the file. FromJson takes the time from fireTime alone, so
// editing fireAt by hand changes nothing.
Json ToJson(const LocalNotification& n) {
    return Json{{"id", n.id},
                {"title", n.title},
                {"text", n.text},
                {"fireTime", n.fireTime},
                {"fireAt", IsoUtc(n.fireTime)},
                {"ticker", n.ticker},
                {"sound", n.sound},
                {"vibrate", n.vibrate},
                {"lights", n.lights},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon},
                {"color", {n.color[0], n.color[1], n.color[2], n.color[3]}}};
}

// Only id and fireTime must be present, both as integers; other missing fields take the defaults
// given here. A colour that is not an array of four leaves n.color as it was, and a non-number
// inside it leaves just that channel.
bool FromJson(const Json& j, LocalNotification& n) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("fireTime") ||
        !j["fireTime"].is_number_integer())
        return false;
    n.id = j["id"].get<int>();
    n.fireTime = j["fireTime"].get<std::int64_t>();
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.ticker = j.value("ticker", "");
    n.sound = j.value("sound", true);
    n.vibrate = j.value("vibrate", true);
    n.lights = j.value("lights", true);
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    if (auto c = j.find("color"); c != j.end() && c->is_array() && c->size() == 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            if ((*c)[i].is_number()) n.color[i] = (*c)[i].get<float>();
        }
    }
    return true;
}

// Read fresh every time: the file is the state, so a restart sees what was scheduled.
std::vector<LocalNotification> Load() {
    std::vector<LocalNotification> out;
    std::ifstream in(Notifications::FilePath());
    if (!in) return out;
    // The false turns off exceptions, so malformed text comes back as a discarded value and is
    // caught by the check below.
    Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("notifications") ||
        !root["notifications"].is_array()) {
        Log::Warning("Notifications: schedule file is unreadable; starting empty");
        return out;
    }
    for (const auto& j : root["notifications"]) {
        LocalNotification n;
        if (FromJson(j, n)) out.push_back(std::move(n));
    }
    return out;
}

void Save(std::vector<LocalNotification> list) {
    // The id breaks ties, which makes the order definite: ids 7 and 3 due at the same second are
    // stored as 3, 7.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
    });
    Json arr = Json::array();
    for (const auto& n : list) arr.push_back(ToJson(n));
    const std::string path = Notifications::FilePath();
    // The new text goes to a second file that then takes the real name, so a write that fails here
    // leaves the previous schedule in place.
    const std::string temp = path + ".tmp";
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << Json{{"notifications", arr}}.dump(2) << '\n';
        if (!out) {
            Log::Error("Notifications: cannot write " + temp);
            return;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) Log::Error("Notifications: cannot write " + path + ": " + ec.message());
}

}  // namespace

std::string Notifications::FilePath() { return (fs::path(Paths::DataDir()) / "notifications.json").string(); }

void Notifications::Schedule(const LocalNotification& notification) {
    std::lock_guard lock(M());
    auto list = Load();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& n) { return n.id == notification.id; }),
               list.end());
    list.push_back(notification);
    Save(std::move(list));
    Log::Info("Notifications: " + std::to_string(notification.id) + " at " + IsoUtc(notification.fireTime) + ": " +
              notification.title + " - " + notification.text);
}

void Notifications::ScheduleAfter(int id, std::chrono::seconds delay, const std::string& title,
                                  const std::string& text) {
    LocalNotification n;
    n.id = id;
    n.title = title;
    n.text = text;
    n.ticker = text;
    // Whole seconds only: a clock at 1000.9 s and a delay of 60 give a fireTime of 1060.
    auto now = std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch());
    n.fireTime = (now + delay).count();
    Schedule(n);
}

void Notifications::Cancel(int id) {
    std::lock_guard lock(M());
    auto list = Load();
    auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& n) { return n.id == id; }), list.end());
    if (list.size() != before) Save(std::move(list));
}

// Without a file there is nothing to cancel, and none is created. An existing file is rewritten as
// an empty list even when nothing could be loaded from it, which also replaces unreadable content.
void Notifications::CancelAll() {
    std::lock_guard lock(M());
    std::error_code ec;
    if (!fs::exists(FilePath(), ec)) return;
    const auto pending = Load().size();
    Save({});
    if (pending > 0) Log::Info("Notifications: " + std::to_string(pending) + " cancelled");
}

std::vector<LocalNotification> Notifications::List() {
    std::lock_guard lock(M());
    auto list = Load();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
    });
    return list;
}

// When the id is not found, the caller's notification is left untouched.
bool Notifications::TryGet(int id, LocalNotification& notification) {
    for (auto& n : List()) {
        if (n.id == id) {
            notification = n;
            return true;
        }
    }
    return false;
}

}  // namespace Engine
