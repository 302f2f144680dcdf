#pragma once
// The remote update configuration: per app version and country, whether and how often the
// player is asked to update. Read from the server's JSON document:
//   {"Update": {"Type": [{"RemindTimes": 3, "Country": "DE,AT", "RemindVersion": "17, 18"}],
//               "NewAppID": "com.example.app"}}
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brindle::Strategy::Update {

struct UpdateRule {
    // 0 or less: no prompt; 1..99: a suggestion at most this many times; 100 or more: forced.
    std::int32_t RemindTimes = 0;
    // Comma-separated country codes; empty: every country.
    std::string Country;
    // Comma-separated app version codes; empty: no version.
    std::string RemindVersion;
};

struct UpdateInfo {
    // Tried in order.
    std::vector<UpdateRule> Type;
    std::string NewAppID;
};

struct UpdateConfig {
    // A real configuration has a handful of short rules; more is not one.
    static constexpr std::size_t kMaxRules = 256;
    static constexpr std::size_t kMaxTextLength = 1024;

    UpdateInfo Update;

    // The document, or nothing when the text is not one: not JSON, not an object, no
    // "Update" object, a member of the wrong type, more than kMaxRules rules or a text longer
    // than kMaxTextLength. Absent members keep their defaults; unknown ones are ignored.
    static std::optional<UpdateConfig> TryParse(const std::string& text);
};

}  // namespace Brindle::Strategy::Update
