/*
 * Reads a promotion configuration out of JSON text that may be damaged. TryParse checks the size,
 * parses, then fetches the members through small readers that return a fallback instead of
 * failing, so a bad member costs only itself. List entries must also pass IsSafePackageName and be
 * unique to be kept. Nothing is held between calls.
 */
#include "game/Ads/Push/PushConfig.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Brindle::Ads::PushUtil {

namespace {

using Json = nlohmann::json;

float ReadFloat(const Json& object, const char* key, float fallback = 0) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    // The range is checked on the double, before narrowing to float. Zero passes as a value, while
    // -5, 2e9 or a string gives the fallback.
    const double value = it->get<double>();
    // Sizes and byte counts: a negative or absurd number means nothing.
    if (!std::isfinite(value) || value < 0 || value > 1e9) return fallback;
    return static_cast<float>(value);
}

bool ReadBool(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Only a whole number counts: 3 stays 3, 2.5 and "3" read as 0, -4 as 0 and 5000 as 1000.
int ReadCount(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return 0;
    const auto value = it->get<long long>();
    if (value < 0) return 0;
    return value > 1000 ? 1000 : static_cast<int>(value);
}

}  // namespace

bool PushConfigReader::IsSafePackageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPackageNameLength) return false;
    bool segmentStart = true;
    int segments = 1;
    // segmentStart means that a letter must come next. In "com.a_1" the dot opens a second segment
    // and the name passes; "com..a" fails at its second dot, and "com." ends with segmentStart
    // still set.
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (segmentStart) {
            if (!letter) return false;
            segmentStart = false;
        } else if (c == '.') {
            segmentStart = true;
            ++segments;
        } else if (!letter && !digit && c != '_') {
            return false;
        }
    }
    return !segmentStart && segments >= 2;
}

bool PushConfigReader::TryParse(std::string_view text, PushConfig& config, std::string& error) {
    // Cleared first, so a caller that reuses a config finds no old values in it after a failure.
    config = PushConfig{};
    if (text.size() > kMaxBytes) {
        error = "configuration larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    // The last argument turns exceptions off: bad text comes back as a discarded value.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "configuration is not a JSON object";
        return false;
    }
    config.minPushCount = ReadCount(root, "minPushCount");
    config.PushMode_random = ReadBool(root, "PushMode_random");
    config.PushMode_Install = ReadBool(root, "PushMode_Install");
    if (auto it = root.find("PanelSetting"); it != root.end() && it->is_object()) {
        auto& p = config.panelSetting;
        p.PanelWidth = ReadFloat(*it, "PanelWidth");
        p.PanelHeight = ReadFloat(*it, "PanelHeight");
        p.ItemWidth = ReadFloat(*it, "ItemWidth");
        p.ItemHeight = ReadFloat(*it, "ItemHeight");
        p.SpacingWidth = ReadFloat(*it, "SpacingWidth");
        p.SpaceHeight = ReadFloat(*it, "SpaceHeight");
    }
    if (auto it = root.find("PushList"); it != root.end() && it->is_array()) {
        for (const auto& entry : *it) {
            // This counts accepted entries, so refused ones earlier in the array take up no place.
            if (config.PushList.size() >= kMaxItems) break;
            if (!entry.is_object()) continue;
            auto name = entry.find("packageName");
            if (name == entry.end() || !name->is_string()) continue;
            PushItem item;
            item.packageName = name->get<std::string>();
            if (!IsSafePackageName(item.packageName)) continue;
            bool duplicate = false;
            // The first entry of a name wins, because tiles, files and install states are all
            // keyed by the name.
            for (const auto& known : config.PushList) duplicate = duplicate || known.packageName == item.packageName;
            if (duplicate) continue;
            item.assetSize = ReadFloat(entry, "assetSize");
            item.PushMode_Install = ReadBool(entry, "PushMode_Install");
            config.PushList.push_back(std::move(item));
        }
    }
    return true;
}

}  // namespace Brindle::Ads::PushUtil
