#pragma once
// The game configuration: offered languages and level counts, and the daily reward. Plain
// records filled by ConfigureManager::FromJson and never changed afterwards. Object members
// that a document leaves out (or writes as null) read as absent: their getters return null.
#include <cstdint>
#include <optional>
#include <vector>

#include "GameFramework/Runtime/Localization/Language.h"
#include "GameFramework/Runtime/Localization/LanguageInfo.h"
#include "game/Configure/DailyRewardType.h"
#include "game/Strategy/Category/TagType.h"
#include "game/Strategy/Region/RegionType.h"

namespace Brindle::Configure {

using LanguageType = GameFramework::Localization::Language;
using LanguageInfoType = GameFramework::Localization::LanguageInfo;
using RegionTypeT = Brindle::Strategy::Region::RegionType;
using TagTypeT = Brindle::Strategy::Category::TagType;

class TagConfigure {
public:
    TagConfigure() = default;
    TagConfigure(TagTypeT tag_, std::int32_t count_) : tag(tag_), count(count_) {}
    TagTypeT Tag() const { return tag; }
    std::int32_t Count() const { return count; }
    bool operator==(const TagConfigure&) const = default;

    TagTypeT tag = TagTypeT::Normal;  // "tag"
    std::int32_t count = 0;           // "count"
};

class RegionConfigure {
public:
    RegionConfigure() = default;
    RegionConfigure(RegionTypeT region_, std::vector<TagConfigure> tags_) : region(region_), tags(std::move(tags_)) {}
    RegionTypeT Region() const { return region; }
    const std::vector<TagConfigure>& Tags() const { return tags; }
    bool operator==(const RegionConfigure&) const = default;

    RegionTypeT region = RegionTypeT::Normal;  // "region"
    std::vector<TagConfigure> tags;            // "tags"
};

class LanguageLevelConfigure {
public:
    LanguageLevelConfigure() = default;
    explicit LanguageLevelConfigure(std::vector<RegionConfigure> regions_) : regions(std::move(regions_)) {}
    // Null when the document has no "regions".
    const std::vector<RegionConfigure>* Regions() const { return regions ? &*regions : nullptr; }
    bool operator==(const LanguageLevelConfigure&) const = default;

    std::optional<std::vector<RegionConfigure>> regions;  // "regions"
};

class LanguageConfigure {
public:
    const LanguageInfoType* LanguageInfo() const { return languageInfo ? &*languageInfo : nullptr; }
    // Null when the entry has no "level config".
    const LanguageLevelConfigure* LevelConfig() const { return levelConfig ? &*levelConfig : nullptr; }
    bool operator==(const LanguageConfigure&) const = default;

    std::optional<LanguageInfoType> languageInfo;        // "language info"
    std::optional<LanguageLevelConfigure> levelConfig;   // "level config"
};

class LocalizationConfigure {
public:
    LanguageType DefaultLanguage() const { return defaultLanguage; }
    const std::vector<LanguageConfigure>& LanguageConfigures() const { return languageConfigures; }
    bool operator==(const LocalizationConfigure&) const = default;

    LanguageType defaultLanguage = LanguageType::English;  // "default language"
    std::vector<LanguageConfigure> languageConfigures;     // "language list"
};

class DailyRewardInfo {
public:
    DailyRewardType Type() const { return type; }
    std::int32_t Day() const { return day; }
    std::int32_t GemCount() const { return gemCount; }
    bool operator==(const DailyRewardInfo&) const = default;

    DailyRewardType type = DailyRewardType::Day1;  // "type"
    std::int32_t day = 0;                          // "day"
    std::int32_t gemCount = 0;                     // "gem count"
};

class DailyRewardConfigure {
public:
    std::int32_t ResetDay() const { return resetDay; }
    const std::vector<DailyRewardInfo>& DailyRewardInfos() const { return dailyRewardInfos; }
    bool operator==(const DailyRewardConfigure&) const = default;

    std::int32_t resetDay = 0;                      // "reset day"
    std::vector<DailyRewardInfo> dailyRewardInfos;  // "daily reward list"
};

class StrategyConfigure {
public:
    const DailyRewardConfigure* DailyReward() const { return dailyReward ? &*dailyReward : nullptr; }
    bool operator==(const StrategyConfigure&) const = default;

    std::optional<DailyRewardConfigure> dailyReward;  // "daily reward"
};

class GameConfigure {
public:
    const LocalizationConfigure* Localization() const { return localization ? &*localization : nullptr; }
    // Null unless the document has the member with the empty name "".
    const StrategyConfigure* Strategy() const { return strategy ? &*strategy : nullptr; }
    bool operator==(const GameConfigure&) const = default;

    std::optional<LocalizationConfigure> localization;  // "localization"
    std::optional<StrategyConfigure> strategy;          // ""
};

}  // namespace Brindle::Configure
