// The reminder schedule file as it may be found in the data directory. Reading never throws
// and keeps what it can; what was kept writes out to a text that reads back the same, without
// a problem, and writes out the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

using Engine::LocalNotification;
using Engine::Notifications;

namespace {

bool Same(const LocalNotification& a, const LocalNotification& b) {
    return a.id == b.id && a.title == b.title && a.text == b.text && a.fireTime == b.fireTime && a.ticker == b.ticker &&
           a.sound == b.sound && a.vibrate == b.vibrate && a.lights == b.lights && a.smallIcon == b.smallIcon &&
           a.largeIcon == b.largeIcon && std::memcmp(a.color, b.color, sizeof a.color) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto list = Notifications::ParseSchedule(text, problems);
    for (const auto& n : list) {
        for (float c : n.color) {
            if (!(c >= 0.0f && c <= 1.0f)) std::abort();
        }
    }
    const std::string written = Notifications::ScheduleText(list);
    std::vector<std::string> again;
    const auto reread = Notifications::ParseSchedule(written, again);
    if (!again.empty() || reread.size() != list.size()) std::abort();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!Same(list[i], reread[i])) std::abort();
    }
    if (Notifications::ScheduleText(reread) != written) std::abort();
    return 0;
}
