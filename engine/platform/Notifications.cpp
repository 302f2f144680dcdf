/*
 * Keeps the schedule of local notifications in a JSON file and holds no copy of it in memory. Each
 * change reads the file, edits the list and writes the whole of it back, under one mutex so that
 * two threads cannot lose each other's changes. Reading is lenient: what can be understood is kept
 * and the rest is collected as problems for one log line. Writing goes through a temporary file
 * that is then renamed over the old one.
 */
#include "engine/platform/Notifications.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PlatformDevice.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Not recursive: a method that holds it may use Load and Save but must not call another public
// method that locks. ScheduleAfter and TryGet therefore take no lock and leave it to Schedule and
// List.
std::mutex& M() {
    static std::mutex m;
    return m;
}

// Turns seconds since 1970 into UTC text: 86400 gives 1970-01-02T00:00:00Z. gmtime_r fills the
// local tm, so no static buffer is shared between threads.
std::string IsoUtc(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The ordered JSON type keeps the members in this order in the file. "fireAt" is there for people
// to read; FromJson takes the time from "fireTime", so editing "fireAt" changes nothing.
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

// One member of an entry: absent keeps the default, another kind is noted and keeps it too.
template <typename T>
void ReadMember(const Json& j, const char* name, T& field, int index, std::vector<std::string>& problems) {
    auto it = j.find(name);
    if (it == j.end()) return;
    bool ok = false;
    // T is either bool or std::string here; a field of another type would need its own check, as
    // it would be tested as a string.
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
    } else {
        ok = it->is_string();
    }
    if (!ok) {
        problems.push_back("entry " + std::to_string(index) + ": \"" + name + "\" is " + it->type_name() +
                           ", its default is used");
        return;
    }
    field = it->get<T>();
}

// The id and the fire time make an entry; without them it is left out.
bool FromJson(const Json& j, int index, LocalNotification& n, std::vector<std::string>& problems) {
    const std::string entry = "entry " + std::to_string(index);
    if (!j.is_object()) {
        problems.push_back(entry + " is not an object and is left out");
        return false;
    }
    auto id = j.find("id");
    auto fire = j.find("fireTime");
    // The range is tested in the number's own signedness, since a huge unsigned value read as
    // signed would wrap and could pass. So 3000000000 is refused as above 2147483647, -5 is
    // accepted, and 7.0 is refused because it is parsed as a floating-point number.
    if (id == j.end() || !id->is_number_integer() ||
        (id->is_number_unsigned() ? id->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                  : (id->get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                     id->get<std::int64_t>() > std::numeric_limits<int>::max()))) {
        problems.push_back(entry + " has no integer \"id\" and is left out");
        return false;
    }
    // A signed integer fits as it is; an unsigned one must not exceed the signed 64-bit maximum,
    // or it would turn negative when read below.
    if (fire == j.end() || !fire->is_number_integer() ||
        (fire->is_number_unsigned() &&
         fire->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        problems.push_back(entry + " has no integer \"fireTime\" and is left out");
        return false;
    }
    n.id = static_cast<int>(id->get<std::int64_t>());
    n.fireTime = fire->get<std::int64_t>();
    ReadMember(j, "title", n.title, index, problems);
    ReadMember(j, "text", n.text, index, problems);
    ReadMember(j, "ticker", n.ticker, index, problems);
    ReadMember(j, "sound", n.sound, index, problems);
    ReadMember(j, "vibrate", n.vibrate, index, problems);
    ReadMember(j, "lights", n.lights, index, problems);
    ReadMember(j, "smallIcon", n.smallIcon, index, problems);
    ReadMember(j, "largeIcon", n.largeIcon, index, problems);
    if (auto c = j.find("color"); c != j.end()) {
        if (!c->is_array() || c->size() != 4) {
            problems.push_back(entry + ": \"color\" is not four numbers, its default is used");
        } else {
            // A channel that is not a number keeps its default of 1. For example [2, -1, "x", 0.5]
            // gives 1, 0, 1, 0.5.
            for (std::size_t i = 0; i < 4; ++i) {
                // Channels run from 0 to 1; anything else would not even fit a float.
                if ((*c)[i].is_number()) n.color[i] = static_cast<float>(std::clamp((*c)[i].get<double>(), 0.0, 1.0));
            }
        }
    }
    return true;
}

// Read fresh every time: the file is the state, so a restart sees what was scheduled. A
// damaged file is logged and read for what it still holds; the next write replaces it.
std::vector<LocalNotification> Load() {
    const std::string path = Notifications::FilePath();
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // No file yet is simply an empty schedule, not damage, so nothing is logged.
    if (!fs::exists(status)) return {};
    std::vector<std::string> problems;
    std::vector<LocalNotification> list;
    std::ifstream in;
    // Opened only when it is a regular file, since opening something like a pipe could block.
    if (fs::is_regular_file(status)) in.open(path, std::ios::binary);
    if (!fs::is_regular_file(status)) {
        problems.push_back("it is not a file");
    } else if (!in) {
        problems.push_back(std::string("it cannot be read (") + std::strerror(errno) + ")");
    } else {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        list = Notifications::ParseSchedule(text, problems);
    }
    if (!problems.empty()) {
        std::string what;
        // Names the first five problems and counts the others: seven problems end in "2 more".
        for (std::size_t i = 0; i < problems.size() && i < 5; ++i) what += (i ? "; " : "") + problems[i];
        if (problems.size() > 5) what += "; " + std::to_string(problems.size() - 5) + " more";
        Log::Warning("Notifications: the schedule " + path + " is damaged (" + what + "); the " +
                     std::to_string(list.size()) + " readable entries are kept and it is written anew");
    }
    return list;
}

// Something that is not a file where the schedule goes (a folder, say) is moved aside so
// that the schedule can be written; nothing in it is lost.
bool MoveAsideIfNotAFile(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // Nothing there, or a regular file, is no obstacle: the rename in Save replaces it.
    if (!fs::exists(status) || fs::is_regular_file(status)) return true;
    std::string target = path + ".damaged";
    // Looks for a free name: ".damaged", then ".damaged-2" up to ".damaged-99", and gives up if
    // all are taken. symlink_status does not follow links, so a link that leads nowhere still
    // counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) {
        if (n > 99) return false;
        target = path + ".damaged-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("Notifications: " + path + " is not a file and cannot be moved aside: " + ec.message());
        return false;
    }
    Log::Warning("Notifications: " + path + " was not a file; it is moved to " + target);
    return true;
}

// Call it with the mutex held. It takes the list by value so that it can sort it; equal times are
// ordered by id, so the file's order does not depend on the order of scheduling.
void Save(std::vector<LocalNotification> list) {
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
    });
    const std::string path = Notifications::FilePath();
    const std::string temp = path + ".tmp";
    std::error_code ec;
    // An error here is not examined, as a missing folder shows up when the temporary file cannot
    // be opened.
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (!MoveAsideIfNotAFile(path)) return;
    {
        // The block closes the stream before the rename, so that buffered text has gone to the
        // file by then. Until the rename the old schedule stays in place, and an interrupted write
        // does not touch it.
        std::ofstream out(temp, std::ios::trunc);
        out << Notifications::ScheduleText(list);
        if (!out) {
            Log::Error("Notifications: cannot write " + temp);
            return;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) Log::Error("Notifications: cannot write " + path + ": " + ec.message());
}

}  // namespace

std::vector<LocalNotification> Notifications::ParseSchedule(const std::string& text, std::vector<std::string>& problems) {
    std::vector<LocalNotification> out;
    // With exceptions turned off, broken JSON comes back as a discarded value, which is tested
    // next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back(root.is_discarded() ? "it is not JSON" : "it is not a JSON object");
        return out;
    }
    auto entries = root.find("notifications");
    if (entries == root.end() || !entries->is_array()) {
        problems.push_back("it has no \"notifications\" list");
        return out;
    }
    // Counts from 0 and includes entries that are left out, so a problem's number is the entry's
    // position in the file.
    int index = 0;
    for (const auto& j : *entries) {
        LocalNotification n;
        if (FromJson(j, index++, n, problems)) out.push_back(std::move(n));
    }
    return out;
}

// An empty list still gives a valid object with an empty "notifications" array, which
// ParseSchedule reads back without a problem.
std::string Notifications::ScheduleText(const std::vector<LocalNotification>& list) {
    Json arr = Json::array();
    for (const auto& n : list) arr.push_back(ToJson(n));
    return Json{{"notifications", arr}}.dump(2) + "\n";
}

std::string Notifications::FilePath() { return (fs::path(Paths::DataDir()) / "notifications.json").string(); }

void Notifications::Schedule(const LocalNotification& notification) {
    if (!PlatformDevice::DeliversNotifications()) {
        // Kept, it would only wait for a moment that nothing here could show.
        Log::Info("Notifications: " + std::to_string(notification.id) + " not scheduled: this device cannot show it");
        return;
    }
    std::lock_guard lock(M());
    auto list = Load();
    // Removes every entry with this id, so a file that held duplicates has a single one
    // afterwards.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& n) { return n.id == notification.id; }),
               list.end());
    list.push_back(notification);
    Save(std::move(list));
    Log::Info("Notifications: " + std::to_string(notification.id) + " at " + IsoUtc(notification.fireTime) + ": " +
              notification.title + " - " + notification.text);
}

// The current time is cut to whole seconds before the delay is added: at 1000.9 a delay of 60
// gives 1060. The text also serves as the ticker, and the other members keep their defaults.
void Notifications::ScheduleAfter(int id, std::chrono::seconds delay, const std::string& title,
                                  const std::string& text) {
    LocalNotification n;
    n.id = id;
    n.title = title;
    n.text = text;
    n.ticker = text;
    auto now = std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch());
    n.fireTime = (now + delay).count();
    Schedule(n);
}

void Notifications::Cancel(int id) {
    std::lock_guard lock(M());
    auto list = Load();
    auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& n) { return n.id == id; }), list.end());
    // An unknown id leaves the file as it is, with no write.
    if (list.size() != before) Save(std::move(list));
}

void Notifications::CancelAll() {
    std::lock_guard lock(M());
    std::error_code ec;
    // Without this test, cancelling with nothing ever scheduled would create a file.
    if (!fs::exists(FilePath(), ec)) return;
    const auto pending = Load().size();
    // Writes an empty schedule and keeps the file, even if no entry in it was readable.
    Save({});
    if (pending > 0) Log::Info("Notifications: " + std::to_string(pending) + " cancelled");
}

std::vector<LocalNotification> Notifications::List() {
    std::lock_guard lock(M());
    auto list = Load();
    // Sorted again because ParseSchedule keeps the file's own order, which need not be by time if
    // it was edited by hand.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
    });
    return list;
}

// Searches a snapshot, as List has released the lock by then. If the id is missing, `notification`
// is left unchanged.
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
