#include "Runtime/Core/LevelCollectionJson.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "Runtime/Core/ContentError.h"
#include "Runtime/Core/SafetyUtils.h"

namespace Brindle::Core {
namespace {

using nlohmann::json;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Calls fn(index, value) for each member whose name is one of `names`: an exact match
// first, otherwise a case-insensitive one.
template <std::size_t N, typename Fn>
void ForMembers(const json& object, const char* what, const std::string_view (&names)[N], Fn&& fn) {
    if (!object.is_object()) throw ContentError(std::string(what) + " is not a JSON object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        std::size_t found = N;
        for (std::size_t i = 0; i < N && found == N; ++i) {
            if (key == names[i]) found = i;
        }
        for (std::size_t i = 0; i < N && found == N; ++i) {
            if (EqualsIgnoreCase(key, names[i])) found = i;
        }
        if (found != N) fn(found, it.value());
    }
}

bool ReadBool(const json& v, const char* name) {
    if (!v.is_boolean()) throw ContentError(std::string("\"") + name + "\" is not true or false");
    return v.get<bool>();
}

std::int32_t ReadInt(const json& v, const char* name) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(u);
        } else {
            auto s = v.get<std::int64_t>();
            if (s >= std::numeric_limits<std::int32_t>::min() && s <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(s);
            }
        }
    }
    throw ContentError(std::string("\"") + name + "\" is not a 32-bit integer");
}

std::string ReadString(const json& v, const char* name) {
    if (v.is_null()) return {};
    if (!v.is_string()) throw ContentError(std::string("\"") + name + "\" is not a string");
    return v.get<std::string>();
}

template <typename T, typename Fn>
std::vector<T> ReadList(const json& v, const char* name, Fn&& readItem) {
    std::vector<T> out;
    if (v.is_null()) return out;
    if (!v.is_array()) throw ContentError(std::string("\"") + name + "\" is not an array");
    out.reserve(v.size());
    for (const auto& item : v) out.push_back(readItem(item));
    return out;
}

Option ReadOption(const json& j) {
    static constexpr std::string_view names[] = {"ans", "val"};
    Option o;
    ForMembers(j, "option", names, [&](std::size_t i, const json& v) {
        if (i == 0) o.isAnswer = ReadBool(v, "ans");
        else o.text = ReadString(v, "val");
    });
    return o;
}

Question::Info ReadInfo(const json& j) {
    Question::Info info;
    if (j.is_null()) return info;
    static constexpr std::string_view names[] = {"tip", "img", "diff"};
    ForMembers(j, "question info", names, [&](std::size_t i, const json& v) {
        if (i == 0) info.tip = ReadBool(v, "tip");
        else if (i == 1) info.image = ReadString(v, "img");
        else info.difficulty = ReadInt(v, "diff");
    });
    return info;
}

Question ReadQuestion(const json& j) {
    static constexpr std::string_view names[] = {"info", "val", "opt"};
    Question q;
    ForMembers(j, "question", names, [&](std::size_t i, const json& v) {
        if (i == 0) q.info = ReadInfo(v);
        else if (i == 1) q.text = ReadString(v, "val");
        else q.options = ReadList<Option>(v, "opt", ReadOption);
    });
    return q;
}

Level ReadLevel(const json& j) {
    static constexpr std::string_view names[] = {"que"};
    Level l;
    ForMembers(j, "level", names, [&](std::size_t, const json& v) { l.questions = ReadList<Question>(v, "que", ReadQuestion); });
    return l;
}

Chapter ReadChapter(const json& j) {
    static constexpr std::string_view names[] = {"lev"};
    Chapter c;
    ForMembers(j, "chapter", names, [&](std::size_t, const json& v) { c.levels = ReadList<Level>(v, "lev", ReadLevel); });
    return c;
}

json StringOrNull(const std::string& s) { return s.empty() ? json(nullptr) : json(s); }

}  // namespace

LevelCollection LevelCollectionJson::FromJson(std::string_view text) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) throw ContentError("level collection is not valid JSON");
    static constexpr std::string_view names[] = {"cpt"};
    LevelCollection collection;
    ForMembers(doc, "level collection", names,
               [&](std::size_t, const json& v) { collection.chapters = ReadList<Chapter>(v, "cpt", ReadChapter); });
    return collection;
}

std::string LevelCollectionJson::ToJson(const LevelCollection& collection) {
    using ojson = nlohmann::ordered_json;
    ojson chapters = ojson::array();
    for (const auto& chapter : collection.chapters) {
        ojson levels = ojson::array();
        for (const auto& level : chapter.levels) {
            ojson questions = ojson::array();
            for (const auto& q : level.questions) {
                ojson options = ojson::array();
                for (const auto& o : q.options) options.push_back(ojson{{"ans", o.isAnswer}, {"val", o.text}});
                ojson info = ojson::object();
                info["tip"] = q.info.tip;
                info["img"] = StringOrNull(q.info.image);
                info["diff"] = q.info.difficulty;
                ojson question = ojson::object();
                question["info"] = std::move(info);
                question["val"] = q.text;
                question["opt"] = std::move(options);
                questions.push_back(std::move(question));
            }
            levels.push_back(ojson{{"que", std::move(questions)}});
        }
        chapters.push_back(ojson{{"lev", std::move(levels)}});
    }
    ojson doc = ojson::object();
    doc["cpt"] = std::move(chapters);
    return doc.dump();
}

LevelCollection LevelCollectionJson::ParseLevelCollectionData(std::span<const std::uint8_t> bytes, std::string_view password) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return FromJson(SafetyUtils::Decrypt(text, password));
}

LevelCollection LevelCollectionJson::ParseLevelCollectionData(std::span<const std::uint8_t> bytes) {
    return ParseLevelCollectionData(bytes, SafetyUtils::SecretKey());
}

std::string LevelCollectionJson::PackLevelCollectionData(const LevelCollection& collection, std::string_view password) {
    return SafetyUtils::Encrypt(ToJson(collection), password);
}

}  // namespace Brindle::Core
