#pragma once
// The languages the game can offer.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace GameFramework::Localization {

enum class Language : std::int32_t {
    English = 0,
    Spanish = 1,
    Portuguese = 2,
    French = 3,
    German = 4,
};

inline constexpr std::int32_t LanguageCount = 5;

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(Language value) {
    constexpr std::string_view names[] = {
        "English",
        "Spanish",
        "Portuguese",
        "French",
        "German",
    };
    auto i = static_cast<std::size_t>(value);
    return i < std::size(names) ? names[i] : std::string_view();
}

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, Language& value) {
    for (std::int32_t i = 0; i < LanguageCount; ++i) {
        if (ToString(static_cast<Language>(i)) == text) {
            value = static_cast<Language>(i);
            return true;
        }
    }
    return false;
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(Language value) { return !ToString(value).empty(); }

}  // namespace GameFramework::Localization
