#pragma once
// The languages the game can offer.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace GameFramework::Localization {

enum class Language : std::int32_t {
    English = 0,
    Spanish = 1,
    Portuguese = 2,
    French = 3,
    German = 4,
};

inline constexpr auto LanguageNames = FrameworkTools::MakeEnumNames<Language>({
    "English",
    "Spanish",
    "Portuguese",
    "French",
    "German",
});

inline constexpr std::int32_t LanguageCount = static_cast<std::int32_t>(LanguageNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(Language value) { return LanguageNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, Language& value) {
    return LanguageNames.TryParse(text, value);
}

// True for a value that has an enumerator.
inline constexpr bool IsDefined(Language value) { return LanguageNames.IsDefined(value); }

}  // namespace GameFramework::Localization
