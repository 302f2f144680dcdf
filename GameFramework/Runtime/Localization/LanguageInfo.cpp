/*
 * Converts language entries between JSON and objects. Reading starts from a default object and
 * overwrites only the members that are present, while writing emits all five in a fixed order. The
 * free functions at the end plug both directions into the JSON library's own conversions.
 */
#include "GameFramework/Runtime/Localization/LanguageInfo.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace GameFramework::Localization {

Language LanguageFromJson(const nlohmann::json& json) {
    if (json.is_string()) {
        Language value{};
        // The match is exact, so "French" is accepted and "french" throws.
        if (TryParse(json.get<std::string>(), value)) return value;
        throw std::invalid_argument("unknown language \"" + json.get<std::string>() + "\"");
    }
    if (json.is_number_integer()) {
        auto value = static_cast<Language>(json.get<std::int64_t>());
        // 3 gives French; 7 has no enumerator and falls through to the throw below, as do
        // fractions, booleans and null.
        if (IsDefined(value)) return value;
    }
    throw std::invalid_argument("not a language: " + json.dump());
}

LanguageInfo LanguageInfo::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("a language info is a JSON object");
    LanguageInfo info;
    if (auto it = json.find("language"); it != json.end()) info.language = LanguageFromJson(*it);
    if (auto it = json.find("english name"); it != json.end()) info.englishName = it->get<std::string>();
    if (auto it = json.find("display name"); it != json.end()) info.displayName = it->get<std::string>();
    if (auto it = json.find("two letter ISO language name"); it != json.end()) {
        info.twoLetterISOLanguageName = it->get<std::string>();
    }
    if (auto it = json.find("is right to left"); it != json.end()) info.isRightToLeft = it->get<bool>();
    return info;
}

nlohmann::ordered_json LanguageInfo::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Written as a name even if it was read as a number, so 3 comes back out as "French".
    json["language"] = std::string(ToString(language));
    json["english name"] = englishName;
    json["display name"] = displayName;
    json["two letter ISO language name"] = twoLetterISOLanguageName;
    json["is right to left"] = isRightToLeft;
    return json;
}

// The whole object is replaced, so absent members become defaults rather than keeping earlier
// values; if reading throws, info is unchanged.
void from_json(const nlohmann::json& json, LanguageInfo& info) { info = LanguageInfo::FromJson(json); }
// The ordered and the plain JSON are different types, so the value crosses over as text; the plain
// one sorts its keys and loses the member order.
void to_json(nlohmann::json& json, const LanguageInfo& info) { json = nlohmann::json::parse(info.ToJson().dump()); }
void to_json(nlohmann::ordered_json& json, const LanguageInfo& info) { json = info.ToJson(); }

}  // namespace GameFramework::Localization
