/*
 * Converts the game configuration between JSON text and its typed records. Reading walks down from
 * FromJson through one reader per record, each given a "where" text that grows with the path, so
 * an error names the exact spot. Missing and null members keep the record's defaults, while a
 * member of the wrong kind ends the whole read with a ContentError. ToJson writes the same member
 * names back, with null for an absent part, which the reader takes as absent again.
 */
#include "game/Configure/ConfigureManager.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "Runtime/Core/ContentError.h"

namespace Brindle::Configure {
namespace {

using Brindle::Core::ContentError;
using In = nlohmann::json;
using Out = nlohmann::ordered_json;

// Always throws, so the return statements that follow its calls are never reached. A bad count may
// read: configuration: "language list"[0] "regions"[2] "tags"[1] "count" is not a 32-bit integer.
void Fail(const std::string& where, const std::string& what) { throw ContentError("configuration: " + where + " " + what); }

// The pointer leads into the parsed document and is valid only while that document lives
// unchanged. A member holding JSON null is found and returned; With is what filters it out.
const In* Member(const In& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

void RequireObject(const In& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "is not an object");
}

std::int32_t ReadInt(const In& v, const std::string& where) {
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned. Read as signed, 18446744073709551615 would
        // turn into -1 and pass the range test. A number with a fraction part, even 1.0, is not an
        // integer here and is refused.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::int32_t(u);
        } else {
            auto s = v.get<std::int64_t>();
            if (s >= std::numeric_limits<std::int32_t>::min() && s <= std::numeric_limits<std::int32_t>::max()) {
                return std::int32_t(s);
            }
        }
    }
    Fail(where, "is not a 32-bit integer");
    return 0;
}

// By enumerator name, or by number (any number, as an enumeration may hold any value).
template <typename E>
E ReadEnum(const In& v, const std::string& where) {
    if (v.is_string()) {
        E e{};
        if (!TryParse(std::string_view(v.get_ref<const std::string&>()), e)) Fail(where, "names no known value");
        return e;
    }
    // The number is checked for the 32-bit range but not against the known enumerators, so code
    // using the result must cope with values that have no name.
    if (v.is_number_integer()) return static_cast<E>(ReadInt(v, where));
    Fail(where, "is not a name or number");
    return E{};
}

template <typename T, typename Fn>
std::vector<T> ReadList(const In& v, const std::string& where, Fn&& item) {
    std::vector<T> out;
    if (v.is_null()) return out;
    if (!v.is_array()) Fail(where, "is not a list");
    // The index is added to the path from 0, so the second entry of "tags" is reported as
    // "tags"[1]. The first bad entry throws, and no partial list is returned.
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(item(v[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

// Runs fn on a member when it is present and not null.
template <typename Fn>
void With(const In& object, const char* name, Fn&& fn) {
    if (const In* m = Member(object, name); m && !m->is_null()) fn(*m);
}

LanguageInfoType ReadLanguageInfo(const In& v, const std::string& where) {
    RequireObject(v, where);
    // The language type reads itself and knows nothing of the path. Its exceptions are caught here
    // and thrown again as a ContentError that carries both the place and the original message.
    try {
        return LanguageInfoType::FromJson(v);
    } catch (const std::exception& e) {
        Fail(where, std::string("cannot be read: ") + e.what());
    }
    return {};
}

TagConfigure ReadTag(const In& v, const std::string& where) {
    RequireObject(v, where);
    TagConfigure t;
    With(v, "tag", [&](const In& m) { t.tag = ReadEnum<TagTypeT>(m, where + " \"tag\""); });
    With(v, "count", [&](const In& m) { t.count = ReadInt(m, where + " \"count\""); });
    return t;
}

RegionConfigure ReadRegion(const In& v, const std::string& where) {
    RequireObject(v, where);
    RegionConfigure r;
    With(v, "region", [&](const In& m) { r.region = ReadEnum<RegionTypeT>(m, where + " \"region\""); });
    With(v, "tags", [&](const In& m) { r.tags = ReadList<TagConfigure>(m, where + " \"tags\"", ReadTag); });
    return r;
}

LanguageConfigure ReadLanguage(const In& v, const std::string& where) {
    RequireObject(v, where);
    LanguageConfigure l;
    With(v, "language info", [&](const In& m) { l.languageInfo = ReadLanguageInfo(m, where + " \"language info\""); });
    With(v, "level config", [&](const In& m) {
        RequireObject(m, where + " \"level config\"");
        // Filled separately and assigned at the end, so a "level config" object without "regions"
        // still counts as present, unlike a missing one.
        LanguageLevelConfigure level;
        With(m, "regions", [&](const In& r) { level.regions = ReadList<RegionConfigure>(r, where + " \"regions\"", ReadRegion); });
        l.levelConfig = std::move(level);
    });
    return l;
}

DailyRewardInfo ReadRewardInfo(const In& v, const std::string& where) {
    RequireObject(v, where);
    DailyRewardInfo d;
    With(v, "type", [&](const In& m) { d.type = ReadEnum<DailyRewardType>(m, where + " \"type\""); });
    With(v, "day", [&](const In& m) { d.day = ReadInt(m, where + " \"day\""); });
    With(v, "gem count", [&](const In& m) { d.gemCount = ReadInt(m, where + " \"gem count\""); });
    return d;
}

template <typename E>
Out EnumOut(E e) {
    // A value without a name is written as its number, which ReadEnum accepts, so it survives
    // writing and reading back.
    std::string_view name = ToString(e);
    if (name.empty()) return Out(static_cast<std::int32_t>(e));
    return Out(std::string(name));
}

}  // namespace

GameConfigure ConfigureManager::FromJson(std::string_view json) {
    // The last argument turns parse exceptions off; broken text gives a discarded value instead,
    // which becomes a ContentError like the other failures.
    In doc = In::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) throw ContentError("configuration is not valid JSON");
    RequireObject(doc, "document");
    // The result is built in a local, so the caller gets either a complete configuration or an
    // exception. Members the readers do not ask for are ignored.
    GameConfigure config;
    With(doc, "localization", [&](const In& m) {
        RequireObject(m, "\"localization\"");
        LocalizationConfigure loc;
        With(m, "default language", [&](const In& d) { loc.defaultLanguage = ReadEnum<LanguageType>(d, "\"default language\""); });
        With(m, "language list", [&](const In& d) { loc.languageConfigures = ReadList<LanguageConfigure>(d, "\"language list\"", ReadLanguage); });
        config.localization = std::move(loc);
    });
    With(doc, "", [&](const In& m) {
        RequireObject(m, "strategy block \"\"");
        StrategyConfigure strategy;
        With(m, "daily reward", [&](const In& d) {
            RequireObject(d, "\"daily reward\"");
            // Starts from the record's defaults, so a "daily reward" object may leave out either
            // member.
            DailyRewardConfigure reward;
            With(d, "reset day", [&](const In& r) { reward.resetDay = ReadInt(r, "\"reset day\""); });
            With(d, "daily reward list",
                 [&](const In& r) { reward.dailyRewardInfos = ReadList<DailyRewardInfo>(r, "\"daily reward list\"", ReadRewardInfo); });
            strategy.dailyReward = std::move(reward);
        });
        config.strategy = std::move(strategy);
    });
    return config;
}

std::string ConfigureManager::ToJson(const GameConfigure& config) {
    // The ordered JSON type keeps members in the order they are assigned, so the order of the
    // statements below is the order in the text. Moving them changes the written file, though not
    // its meaning to the reader.
    Out doc = Out::object();
    if (const auto* loc = config.Localization()) {
        Out l = Out::object();
        l["default language"] = EnumOut(loc->defaultLanguage);
        Out list = Out::array();
        for (const auto& entry : loc->languageConfigures) {
            Out e = Out::object();
            if (const auto* info = entry.LanguageInfo()) {
                Out i = info->ToJson();
                e["language info"] = std::move(i);
            } else {
                e["language info"] = nullptr;
            }
            if (const auto* level = entry.LevelConfig()) {
                Out lc = Out::object();
                // An absent region list is written as null and an empty one as [], so the two stay
                // distinct in the text.
                if (const auto* regions = level->Regions()) {
                    Out rs = Out::array();
                    for (const auto& region : *regions) {
                        // Tags have no absent state: a region without tags gets an empty list, not
                        // null.
                        Out tags = Out::array();
                        for (const auto& tag : region.tags) {
                            Out t = Out::object();
                            t["tag"] = EnumOut(tag.tag);
                            t["count"] = tag.count;
                            tags.push_back(std::move(t));
                        }
                        Out r = Out::object();
                        r["region"] = EnumOut(region.region);
                        r["tags"] = std::move(tags);
                        rs.push_back(std::move(r));
                    }
                    lc["regions"] = std::move(rs);
                } else {
                    lc["regions"] = nullptr;
                }
                e["level config"] = std::move(lc);
            } else {
                e["level config"] = nullptr;
            }
            list.push_back(std::move(e));
        }
        l["language list"] = std::move(list);
        doc["localization"] = std::move(l);
    } else {
        doc["localization"] = nullptr;
    }
    if (const auto* strategy = config.Strategy()) {
        Out s = Out::object();
        if (const auto* reward = strategy->DailyReward()) {
            Out d = Out::object();
            d["reset day"] = reward->resetDay;
            Out infos = Out::array();
            for (const auto& info : reward->dailyRewardInfos) {
                Out i = Out::object();
                i["type"] = EnumOut(info.type);
                i["day"] = info.day;
                i["gem count"] = info.gemCount;
                infos.push_back(std::move(i));
            }
            d["daily reward list"] = std::move(infos);
            s["daily reward"] = std::move(d);
        } else {
            s["daily reward"] = nullptr;
        }
        doc[""] = std::move(s);
    } else {
        doc[""] = nullptr;
    }
    // Indents by two spaces. The library throws here if a string is not valid UTF-8, so this call
    // can fail even though the document is complete.
    return doc.dump(2);
}

}  // namespace Brindle::Configure
