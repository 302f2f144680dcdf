#pragma once
// The region table: per language, the regions and the tags to load in each, and the
// countries that map to a region. Every offered language plays in region Normal.
#include <map>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Localization/Language.h"
#include "game/Strategy/Category/TagType.h"
#include "game/Strategy/Region/RegionType.h"

namespace Brindle::Strategy::Region {

class RegionConfig {
public:
    using Language = GameFramework::Localization::Language;
    using TagMap = std::map<RegionType, std::vector<Category::TagType>>;

    // Language -> region -> tags to load.
    static const std::map<Language, TagMap>& RegionTagMap();
    // Language -> country code -> region.
    static const std::map<Language, std::map<std::string, RegionType>>& CountryRegionMap();

    // The country's region for the language; Normal when not listed.
    static RegionType GetRegionType(Language language, const std::string& region);
    // The tags of the language's region; empty when not listed.
    static std::vector<Category::TagType> GetTagTypes(Language language, RegionType region);
    // The language's regions and their tags; false when the language is not listed.
    static bool TryGetRegionTags(Language language, TagMap& regions);
};

}  // namespace Brindle::Strategy::Region
