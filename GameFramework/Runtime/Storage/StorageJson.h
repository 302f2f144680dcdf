#pragma once
// The stored form of records: compact JSON, one member per stored field under its stored
// key, in declaration order. Integers and flags as JSON numbers and booleans, enumerations
// as integers, absent strings and lists as null, dictionaries as objects keyed by the key's
// text (integers in decimal, enumerations by enumerator name), date-times in ISO 8601.
//
// A type takes part by declaring its fields once:
//     template <typename V> void Fields(V& v) { v("gemBalance", gemBalance); ... }
// Enumerations need ToString(E) and TryParse(std::string_view, E&) beside them (found by
// argument-dependent lookup) to be used as dictionary keys.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "FrameworkTools/DateTime.h"
#include "GameFramework/Runtime/Storage/StorageJsonFwd.h"

namespace GameFramework::Storage {

class StoredFormatError : public std::runtime_error {
public:
    explicit StoredFormatError(const std::string& what) : std::runtime_error(what) {}
};

namespace StorageJson {

template <typename T>
concept ParsableEnum = std::is_enum_v<T> && requires(T e, std::string_view s) {
    { TryParse(s, e) } -> std::same_as<bool>;
};
template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires(T e) {
    { ToString(e) } -> std::convertible_to<std::string_view>;
};

template <typename T> void Write(Out& out, const T& value);
// `dropped` and `where` as in FieldReader.
template <typename T> void Read(const In& in, T& value, std::vector<std::string>* dropped = nullptr,
                                const std::string& where = {});

// Writes each field under its key, in the order Fields names them.
struct FieldWriter {
    Out& out;
    template <typename T>
    void operator()(const char* key, const T& field) {
        Write(out[key], field);
    }
};

// Reads each field whose key is present; fields without a member keep their value. With
// `errors` set, a member that cannot be read is noted there and keeps its value; otherwise
// the error goes up to the caller. With `dropped` set, one dictionary entry that cannot be
// read (an unknown key, a value that is not an object) is noted there and left out, and the
// rest of the dictionary is kept; a member of a nested object that cannot be read is noted
// there too and keeps its default; `path` names where the fields sit, for those notes.
struct FieldReader {
    const In& in;
    std::vector<std::string>* errors = nullptr;
    std::vector<std::string>* dropped = nullptr;
    std::string path;
    template <typename T>
    void operator()(const char* key, T& field) {
        auto it = in.find(key);
        if (it == in.end()) return;
        const std::string where = path.empty() ? std::string(key) : path + "." + key;
        if (!errors) {
            Read(*it, field, dropped, where);
            return;
        }
        T value = field;
        try {
            Read(*it, value, dropped, where);
            field = std::move(value);
        } catch (const std::exception& e) {
            errors->push_back("member " + where + ": " + e.what() + "; its default is kept");
        }
    }
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <typename T>
concept Record = requires(T& t, FieldWriter& w) { t.Fields(w); };

template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (NamedEnum<K>) {
        std::string_view name = ToString(key);
        if (name.empty()) return std::to_string(static_cast<std::underlying_type_t<K>>(key));
        return std::string(name);
    } else {
        static_assert(std::is_integral_v<K>, "dictionary keys are text, integers or enumerations");
        return std::to_string(key);
    }
}

template <typename I>
bool ParseInteger(std::string_view text, I& out) {
    long long v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    if (v < static_cast<long long>(std::numeric_limits<I>::min()) || v > static_cast<long long>(std::numeric_limits<I>::max())) {
        return false;
    }
    out = static_cast<I>(v);
    return true;
}

template <typename K>
K KeyFromText(const std::string& text) {
    K key{};
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (ParsableEnum<K>) {
            if (TryParse(std::string_view(text), key)) return key;
        }
        std::underlying_type_t<K> n{};
        if (ParseInteger(text, n)) return static_cast<K>(n);
        throw StoredFormatError("unknown key \"" + text + "\"");
    } else {
        if (!ParseInteger(text, key)) throw StoredFormatError("key \"" + text + "\" is not an integer");
        return key;
    }
}

template <typename I>
I ReadInteger(const In& in) {
    if (in.is_number_integer()) {
        if (in.is_number_unsigned()) {
            auto u = in.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return static_cast<I>(u);
        } else {
            auto s = in.get<std::int64_t>();
            if (s >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
                s <= static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
                return static_cast<I>(s);
            }
        }
    }
    throw StoredFormatError("not a " + std::to_string(sizeof(I) * 8) + "-bit integer");
}

template <typename T>
void Write(Out& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<T, FrameworkTools::DateTime>) {
        out = value.ToIso8601();
    } else if constexpr (IsOptional<T>::value) {
        if (value) Write(out, *value);
        else out = nullptr;
    } else if constexpr (IsVector<T>::value) {
        out = Out::array();
        for (const auto& item : value) {
            Out element;
            Write(element, item);
            out.push_back(std::move(element));
        }
    } else if constexpr (IsMap<T>::value) {
        out = Out::object();
        for (const auto& [k, v] : value) Write(out[KeyText(k)], v);
    } else {
        static_assert(Record<T>, "type has no stored form");
        out = Out::object();
        FieldWriter writer{out};
        const_cast<T&>(value).Fields(writer);
    }
}

// Stored date-times are the minimum value or lie within the years 1900 to 2260: converting a
// time with an offset goes through the system clock, whose nanoseconds end in 2262, and
// before about 1900 local offsets had seconds that the minute offset of the text loses.
// Texts outside are refused rather than overflowed or shifted; no record of the game stores
// a date that far out.
inline constexpr int kFirstStoredYear = 1900;
inline constexpr int kLastStoredYear = 2260;

inline bool ReadDateTime(std::string_view text, FrameworkTools::DateTime& value) {
    int year = 0;
    if (text.size() < 4 || !ParseInteger(text.substr(0, 4), year)) return false;
    bool hasOffset = text.back() == 'Z' ||
                     (text.size() >= 6 && (text[text.size() - 6] == '+' || text[text.size() - 6] == '-') &&
                      text[text.size() - 3] == ':');
    if (hasOffset && (year < kFirstStoredYear || year > kLastStoredYear)) return false;
    FrameworkTools::DateTime parsed;
    if (!FrameworkTools::DateTime::TryParseIso8601(text, parsed)) return false;
    if (parsed.Ticks() != 0 && (parsed.Year() < kFirstStoredYear || parsed.Year() > kLastStoredYear)) return false;
    value = parsed;
    return true;
}

template <typename T>
void Read(const In& in, T& value, std::vector<std::string>* dropped, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) throw StoredFormatError("not true or false");
        value = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (in.is_string()) {  // tolerate names
            T parsed{};
            if constexpr (ParsableEnum<T>) {
                if (!TryParse(std::string_view(in.get_ref<const std::string&>()), parsed)) {
                    throw StoredFormatError("unknown enumerator");
                }
            } else {
                throw StoredFormatError("not an integer");
            }
            value = parsed;
        } else {
            value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(in));
        }
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadInteger<T>(in);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.is_null()) value.clear();
        else if (in.is_string()) value = in.get<std::string>();
        else throw StoredFormatError("not a string");
    } else if constexpr (std::is_same_v<T, FrameworkTools::DateTime>) {
        if (!in.is_string() || !ReadDateTime(in.get_ref<const std::string&>(), value)) {
            throw StoredFormatError("not an ISO 8601 date-time");
        }
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner{};
            Read(in, inner, dropped, where);
            value = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        T list;
        if (!in.is_null()) {
            if (!in.is_array()) throw StoredFormatError("not a list");
            list.reserve(in.size());
            for (const auto& element : in) {
                typename T::value_type item{};
                Read(element, item, dropped, where);
                list.push_back(std::move(item));
            }
        }
        value = std::move(list);
    } else if constexpr (IsMap<T>::value) {
        T map;
        if (!in.is_null()) {
            if (!in.is_object()) throw StoredFormatError("not a dictionary");
            for (auto it = in.begin(); it != in.end(); ++it) {
                const std::string entry = where + "." + it.key();
                try {
                    auto key = KeyFromText<typename T::key_type>(it.key());
                    typename T::mapped_type item{};
                    Read(it.value(), item, dropped, entry);
                    map[std::move(key)] = std::move(item);
                } catch (const std::exception& e) {
                    // One entry that this version cannot read (a language of a newer
                    // version, say) costs that entry only.
                    if (!dropped) throw;
                    dropped->push_back("entry " + entry + ": " + e.what() + "; the entry is left out");
                }
            }
        }
        value = std::move(map);
    } else {
        static_assert(Record<T>, "type has no stored form");
        if (!in.is_object()) throw StoredFormatError("not an object");
        T fresh{};  // missing members keep the constructor's defaults
        // Read leniently, one member that cannot be read costs that member only (noted
        // with the dropped entries); read strictly, it fails the whole object.
        FieldReader reader{in, dropped, dropped, where};
        fresh.Fields(reader);
        value = std::move(fresh);
    }
}

}  // namespace StorageJson
}  // namespace GameFramework::Storage
