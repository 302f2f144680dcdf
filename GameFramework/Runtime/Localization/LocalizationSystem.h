#pragma once
// Which languages are offered, which one is current, and the table of texts and pictures of
// each. Screen components find the service through Instance().
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Localization/Language.h"
#include "GameFramework/Runtime/Localization/LanguageInfo.h"
#include "GameFramework/Runtime/Localization/LocalizationData.h"
#include "engine/core/Event.h"

namespace GameFramework::Localization {

class LocalizationSystem {
public:
    // Raised after each change of the current language: (the service, the new language's record).
    using LanguageChangedEvent = Engine::Event<LocalizationSystem*, const LanguageInfo&>;

    // Adds the records (the first record of a language wins) and sets `current` if it is
    // known, else logs "Language is not available." and leaves it unset. Becomes Instance().
    LocalizationSystem(Language current, const std::vector<LanguageInfo>& languageInfos);
    virtual ~LocalizationSystem();
    LocalizationSystem(const LocalizationSystem&) = delete;
    LocalizationSystem& operator=(const LocalizationSystem&) = delete;

    // The service constructed last.
    static LocalizationSystem* Instance();

    // The current language; English when none is set (see HasCurrentLanguage).
    Language CurrentLanguage() const { return currentLanguage.value_or(Language::English); }
    bool HasCurrentLanguage() const { return currentLanguage.has_value(); }
    void SetCurrentLanguage(Language language) { UpdateCurrentLanguage(language); }
    // Null until a language has been set.
    const LanguageInfo* CurrentLanguageInfo() const;

    LanguageChangedEvent& OnLanguageChanged() { return onLanguageChanged; }

    // The known languages in the order they were given.
    const std::vector<LanguageInfo>& GetKnownLanguages() const { return languageInfos; }
    std::vector<Language> GetKnownLanguageKeys() const;
    bool IsKnownLanguage(Language language) const;
    // Null for an unknown language.
    const LanguageInfo* GetLanguageInfo(Language language) const;

    // Stores (replaces) the table of a known language; ignored for an unknown one.
    void UpdateLocalizationData(Language language, LocalizationData data);
    bool HasLocalizationData(Language language) const { return localizationDataMap.count(language) != 0; }

    // In the current language; false and empty while no language is current.
    bool TryGetText(const std::string& key, std::string& text) const;
    // False and empty when the language has no table or the table lacks the key.
    bool TryGetText(Language language, const std::string& key, std::string& text) const;
    bool TryGetSprite(const std::string& key, Engine::SpritePtr& sprite) const;
    bool TryGetSprite(Language language, const std::string& key, Engine::SpritePtr& sprite) const;

protected:
    void UpdateCurrentLanguage(Language language);

private:
    LanguageChangedEvent onLanguageChanged;
    std::vector<LanguageInfo> languageInfos;           // given order
    std::map<Language, std::size_t> languageInfoIndex;  // into languageInfos
    std::map<Language, LocalizationData> localizationDataMap;
    std::optional<Language> currentLanguage;
};

}  // namespace GameFramework::Localization
