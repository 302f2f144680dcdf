/*
 * Keeps the program's settings in one JSON object that is filled by Load and read through typed
 * getters. Both public loaders end in Load, which checks each member against the declared names
 * and kinds and merges what passes into the values already held. Declare therefore has to run
 * before a load for its checks to apply. One mutex guards the values and the declarations, and
 * each getter returns a copy, so callers hold no reference into the shared object.
 */
#include "engine/core/Settings.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace Engine {
namespace {
// Not recursive: code that runs while it is held, the logging in Load included, must not call back
// into Settings.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
nlohmann::json& Values() {
    static nlohmann::json v = nlohmann::json::object();
    return v;
}
std::vector<Settings::Member>& Declared() {
    static std::vector<Settings::Member> members;
    return members;
}

const char* KindName(Settings::Kind kind) {
    switch (kind) {
        case Settings::Kind::String: return "a string";
        case Settings::Kind::Number: return "a number";
        case Settings::Kind::Bool: return "true or false";
    }
    return "a value";
}

// Number takes integers and fractions alike, so both 3 and 3.5 pass. A JSON null matches no kind.
bool IsKind(const nlohmann::json& v, Settings::Kind kind) {
    switch (kind) {
        case Settings::Kind::String: return v.is_string();
        case Settings::Kind::Number: return v.is_number();
        case Settings::Kind::Bool: return v.is_boolean();
    }
    return false;
}

// What the parser says, without the text it last read: a member of the file may be a
// secret (the content pass phrase), so the file's own words never reach the log.
std::string Problem(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (auto at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
    if (auto cut = what.find("; last read"); cut != std::string::npos) what.erase(cut);
    return what;
}

bool Load(const std::string& json, const std::string& source) {
    nlohmann::json parsed;
    try {
        // Parsing is done before the lock is taken and before any value is touched, so a failed
        // load leaves earlier settings as they were. The out_of_range handler must stay ahead of
        // the general one, which would catch that type too.
        parsed = nlohmann::json::parse(json);
    } catch (const nlohmann::json::out_of_range&) {
        // A number such as 1e400 that no double holds.
        Log::Error("Settings " + source + " holds a number too large to read; defaults stay in force.");
        return false;
    } catch (const nlohmann::json::exception& e) {
        // e.what() reads "[json.exception.parse_error.101] parse error at line 2, column 5: ..."
        Log::Error("Settings " + source + " is not valid JSON (" + Problem(e) + "); defaults stay in force.");
        return false;
    }
    if (!parsed.is_object()) {
        Log::Error("Settings " + source + " is not a JSON object; defaults stay in force.");
        return false;
    }
    std::lock_guard lock(Mutex());
    const auto& declared = Declared();
    for (auto& item : parsed.items()) {
        const std::string& k = item.key();
        auto& v = item.value();
        if (!declared.empty()) {
            auto it = std::find_if(declared.begin(), declared.end(), [&](const Settings::Member& m) { return m.name == k; });
            if (it == declared.end()) {
                Log::Error("Settings " + source + ": unknown member \"" + k + "\" is ignored.");
                continue;
            }
            if (!IsKind(v, it->kind)) {
                const std::string shown = it->secret ? std::string() : " (" + v.dump() + ")";
                Log::Error("Settings " + source + ": member \"" + k + "\" should be " + KindName(it->kind) + ", not " +
                           v.type_name() + shown + "; its default applies.");
                // An earlier load may have stored a good value under this key. It goes as well, so
                // that the reader really gets its default, as the message says.
                Values().erase(k);
                continue;
            }
        }
        // Merges rather than replaces: loading {"a":1} and then {"b":2} leaves both, and a
        // repeated key takes the later value.
        Values()[k] = v;
    }
    // Also reached when some members were refused; false is kept for input that is unusable as a
    // whole.
    return true;
}

}  // namespace

bool Settings::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Settings file " + path + " cannot be read; defaults stay in force.");
        return false;
    }
    std::stringstream ss;
    // An empty file yields an empty string, which Load then reports as invalid JSON.
    ss << in.rdbuf();
    return Load(ss.str(), "file " + path);
}

bool Settings::LoadText(const std::string& json) { return Load(json, "text"); }

// Replaces the previous declarations and does not recheck values that are already stored.
void Settings::Declare(std::vector<Member> members) {
    std::lock_guard lock(Mutex());
    Declared() = std::move(members);
}

void Settings::Clear() {
    std::lock_guard lock(Mutex());
    Values() = nlohmann::json::object();
    Declared().clear();
}

// Skips the declared names and kinds, which are checked only in Load.
void Settings::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(Mutex());
    Values()[key] = value;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    std::lock_guard lock(Mutex());
    auto it = Values().find(key);
    if (it == Values().end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

// A stored integer is converted, so 3 reads as 3.0. A string such as "3" is not a number and gives
// the fallback.
double Settings::GetNumber(const std::string& key, double fallback) {
    std::lock_guard lock(Mutex());
    auto it = Values().find(key);
    if (it == Values().end() || !it->is_number()) return fallback;
    return it->get<double>();
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    std::lock_guard lock(Mutex());
    auto it = Values().find(key);
    if (it == Values().end() || !it->is_boolean()) return fallback;
    return it->get<bool>();
}

// Tells only that the key is present. A getter for another kind still returns its fallback.
bool Settings::Has(const std::string& key) {
    std::lock_guard lock(Mutex());
    return Values().contains(key);
}

}  // namespace Engine
