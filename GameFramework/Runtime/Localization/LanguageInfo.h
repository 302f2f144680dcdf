#pragma once
// One offered language as the game configuration describes it. Read-only after loading.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>

#include "GameFramework/Runtime/Localization/Language.h"

namespace GameFramework::Localization {

class LanguageInfo {
public:
    LanguageInfo() = default;
    LanguageInfo(Localization::Language language_, std::string englishName_, std::string displayName_,
                 std::string twoLetterISOLanguageName_, bool isRightToLeft_ = false)
        : language(language_),
          englishName(std::move(englishName_)),
          displayName(std::move(displayName_)),
          twoLetterISOLanguageName(std::move(twoLetterISOLanguageName_)),
          isRightToLeft(isRightToLeft_) {}

    Localization::Language Language() const { return language; }
    const std::string& EnglishName() const { return englishName; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& TwoLetterISOLanguageName() const { return twoLetterISOLanguageName; }
    bool IsRightToLeft() const { return isRightToLeft; }

    // The configuration's form: members "language" (enumerator name; a number is accepted),
    // "english name", "display name", "two letter ISO language name", "is right to left".
    // Missing members keep their defaults; a member of the wrong type throws.
    static LanguageInfo FromJson(const nlohmann::json& json);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const LanguageInfo&) const = default;

private:
    Localization::Language language = Localization::Language::English;
    std::string englishName;
    std::string displayName;
    std::string twoLetterISOLanguageName;
    bool isRightToLeft = false;
};

// For json.get<LanguageInfo>() and json = info.
void from_json(const nlohmann::json& json, LanguageInfo& info);
void to_json(nlohmann::json& json, const LanguageInfo& info);
void to_json(nlohmann::ordered_json& json, const LanguageInfo& info);

// A language read from its enumerator name or its number; throws std::invalid_argument otherwise.
Language LanguageFromJson(const nlohmann::json& json);

}  // namespace GameFramework::Localization
