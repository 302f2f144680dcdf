/*
 * Turns the configuration text into a checked UpdateConfig or refuses it as a whole, so one bad
 * member never leaves a half-filled result. TryParse walks the document from the outside in and
 * fills a local value. Its two readers treat an absent or null member as success and leave the
 * default in place.
 */
#include "game/Strategy/Update/UpdateConfig.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace Brindle::Strategy::Update {

namespace {

using nlohmann::json;

bool ReadString(const json& object, const char* name, std::string& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    // The limit counts bytes, not characters. A text that is too long is already in `out` by now,
    // so the caller has to drop the object, as TryParse does.
    return out.size() <= UpdateConfig::kMaxTextLength;
}

bool ReadInt(const json& object, const char* name, std::int32_t& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    // Out-of-range counts are clamped: anything that large is a forced update anyway.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        // Read as a signed 64-bit number, such a value would turn negative and mean no prompt
        // instead of a forced one.
        out = std::numeric_limits<std::int32_t>::max();
        return true;
    }
    auto v = it->get<std::int64_t>();
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // 5000000000 becomes 2147483647; a plain cast would keep only the low 32 bits.
    out = static_cast<std::int32_t>(v < lo ? lo : v > hi ? hi : v);
    return true;
}

}  // namespace

std::optional<UpdateConfig> UpdateConfig::TryParse(const std::string& text) {
    // The false turns exceptions off, so bad JSON comes back as a discarded value.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    auto update = document.find("Update");
    if (update == document.end() || !update->is_object()) return std::nullopt;

    UpdateConfig config;
    if (!ReadString(*update, "NewAppID", config.Update.NewAppID)) return std::nullopt;
    auto rules = update->find("Type");
    if (rules != update->end() && !rules->is_null()) {
        if (!rules->is_array() || rules->size() > kMaxRules) return std::nullopt;
        for (const auto& entry : *rules) {
            if (!entry.is_object()) return std::nullopt;
            UpdateRule rule;
            if (!ReadInt(entry, "RemindTimes", rule.RemindTimes) || !ReadString(entry, "Country", rule.Country) ||
                !ReadString(entry, "RemindVersion", rule.RemindVersion)) {
                return std::nullopt;
            }
            config.Update.Type.push_back(std::move(rule));
        }
    }
    return config;
}

}  // namespace Brindle::Strategy::Update
