#pragma once
// Run-time settings from a JSON file (--settings). Every reader passes its default,
// so a missing file or member changes nothing.
#include <string>
#include <vector>

namespace Engine {

class Settings {
public:
    enum class Kind { String, Number, Bool };
    struct Member {
        std::string name;
        Kind kind;
        // Its value is never written to the log.
        bool secret = false;
    };

    // Loads a JSON object; returns false (and logs) when the file cannot be read or parsed.
    // With members declared, a member of another name or kind is reported (by name) and
    // left out, so its reader's default applies; the rest of the file still applies.
    static bool LoadFile(const std::string& path);
    static bool LoadText(const std::string& json);
    // The members the program reads; none declared means every member is taken as it is.
    static void Declare(std::vector<Member> members);
    // Drops every value and every declared member.
    static void Clear();
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback);
    static double GetNumber(const std::string& key, double fallback);
    static bool GetBool(const std::string& key, bool fallback);
    static bool Has(const std::string& key);
};

}  // namespace Engine
