// The events waiting for the collector (analytics-unsent.jsonl), line by line: a line is
// either left out or read as one event object of the written form, which reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/platform/Analytics.h"

using Engine::DesktopAnalytics;

namespace {
void CheckLine(std::string_view line) {
    const auto event = DesktopAnalytics::ReadUnsentLine(line);
    if (!event) return;
    if (event->find('\n') != std::string::npos) std::abort();
    const auto parsed = nlohmann::json::parse(*event, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || parsed.size() != 3) std::abort();
    if (!parsed.at("event").is_string() || parsed.at("event").get_ref<const std::string&>().empty()) std::abort();
    if (!parsed.at("time").is_string() || !parsed.at("params").is_object()) std::abort();
    for (const auto& value : parsed.at("params")) {
        if (!value.is_string()) std::abort();
    }
    const auto again = DesktopAnalytics::ReadUnsentLine(*event);
    if (!again || *again != *event) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const auto end = text.find('\n');
        CheckLine(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
