#include "engine/core/Settings.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace Engine {
namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
nlohmann::json& Values() {
    static nlohmann::json v = nlohmann::json::object();
    return v;
}
}  // namespace

bool Settings::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Settings file cannot be read: " + path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str());
}

bool Settings::LoadText(const std::string& json) {
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Settings are not a JSON object; defaults stay in force.");
        return false;
    }
    std::lock_guard lock(Mutex());
    for (auto& [k, v] : parsed.items()) Values()[k] = v;
    return true;
}

void Settings::Clear() {
    std::lock_guard lock(Mutex());
    Values() = nlohmann::json::object();
}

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

bool Settings::Has(const std::string& key) {
    std::lock_guard lock(Mutex());
    return Values().contains(key);
}

}  // namespace Engine
