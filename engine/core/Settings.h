#pragma once
// Run-time settings from a JSON file (--settings). Every reader passes its default,
// so a missing file or member changes nothing.
#include <string>

namespace Engine {

class Settings {
public:
    // Loads a JSON object; returns false (and logs) when the file cannot be read or parsed.
    static bool LoadFile(const std::string& path);
    static bool LoadText(const std::string& json);
    static void Clear();
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback);
    static double GetNumber(const std::string& key, double fallback);
    static bool GetBool(const std::string& key, bool fallback);
    static bool Has(const std::string& key);
};

}  // namespace Engine
