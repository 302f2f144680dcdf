#pragma once
// The game's localization service: built from the configuration, it picks the language at
// the first start (the device's, if offered) and at every start (the stored one), stores
// every change in the settings record, and knows how many levels each tag has.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Localization/LocalizationSystem.h"
#include "game/Configure/GameConfigure.h"
#include "game/Strategy/Category/TagType.h"
#include "game/Strategy/Region/RegionType.h"

namespace Brindle::Localization {

class LocalizationSystem : public GameFramework::Localization::LocalizationSystem {
public:
    using Language = GameFramework::Localization::Language;
    using RegionType = Strategy::Region::RegionType;
    using TagType = Strategy::Category::TagType;
    using LevelCountMap = std::map<Language, std::map<RegionType, std::map<TagType, int>>>;

    LocalizationSystem(Language current, const std::vector<GameFramework::Localization::LanguageInfo>& infos,
                       LevelCountMap levelCounts);

    // Throws std::invalid_argument for an entry without language info, level config or
    // regions, and for a language, region or tag listed twice.
    static std::unique_ptr<LocalizationSystem> Create(const Configure::LocalizationConfigure& configure);

    // Subscribes to the root object's OnInitialized and OnFirstInstall and to its own
    // OnLanguageChanged.
    void Initialize();

    // Levels of the tag in the current language, region Normal. 0 (logged once per tag)
    // when the configuration does not list it.
    int GetLevelCount(TagType tag) const;
    // The region argument is not consulted.
    int GetLevelCount(Language language, const std::string& region, TagType tag) const;

    const LevelCountMap& LevelCounts() const { return levelCountMap; }

    // Loads the text table and sprite atlas of every known language, in their order; a
    // language missing either is skipped and keeps no table (logged).
    void LoadLocalizationData();

    // The device's language when it is one of the five; the language named on the command
    // line (SetFirstStartLanguage) stands in for it.
    static bool TryGetSystemLanguage(Language& language);
    static void SetFirstStartLanguage(std::optional<Language> language) { FirstStartLanguage() = language; }
    static std::optional<Language> GetFirstStartLanguage() { return FirstStartLanguage(); }
    // No first-start language and no missing level count reported yet, as in a new process
    // (ResetLaunchState).
    static void ResetForLaunch();
    static bool TryConvertSystemLanguageToLanguageType(const std::string& systemLanguage, Language& language);

    // The key's text in the current language with the values put in; the `fallback` pattern
    // when no table has the key (a text built by code still reads right).
    static std::string FormatText(const std::string& key, const std::vector<std::string>& values,
                                  const std::string& fallback);

private:
    void InitLanguage();
    void FirstInstallHandler();
    void LanguageChangedHandler(const GameFramework::Localization::LanguageInfo& info);

    static std::optional<Language>& FirstStartLanguage();
    // The (language, tag) pairs whose missing level count was logged: once a process.
    static std::set<std::pair<Language, TagType>>& ReportedMissingCounts();

    LevelCountMap levelCountMap;
    bool isInitialize = false;
};

}  // namespace Brindle::Localization
