/*
 * Answers region lookups from two fixed tables, one giving the tags of each language and region,
 * the other the region of a country. Lookups do not fail on unknown keys: they fall back to
 * Normal, an empty list or false.
 */
#include "game/Strategy/Region/RegionConfig.h"

namespace Brindle::Strategy::Region {

using Category::TagType;

// Every language the configuration can offer is listed, each with region Normal and tag
// Normal: a language missing here would load no levels at all.
const std::map<RegionConfig::Language, RegionConfig::TagMap>& RegionConfig::RegionTagMap() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::map<Language, TagMap> table = {
        {Language::English, {{RegionType::Normal, {TagType::Normal}}}},
        {Language::Spanish, {{RegionType::Normal, {TagType::Normal}}}},
        {Language::Portuguese, {{RegionType::Normal, {TagType::Normal}}}},
        {Language::French, {{RegionType::Normal, {TagType::Normal}}}},
        {Language::German, {{RegionType::Normal, {TagType::Normal}}}},
    };
    return table;
}

const std::map<RegionConfig::Language, std::map<std::string, RegionType>>& RegionConfig::CountryRegionMap() {
    static const std::map<Language, std::map<std::string, RegionType>> table = {
        {Language::English, {}},
    };
    return table;
}

// A missing language and a missing country end alike. English has an empty country map, so any
// country gives Normal there too.
RegionType RegionConfig::GetRegionType(Language language, const std::string& region) {
    auto l = CountryRegionMap().find(language);
    if (l == CountryRegionMap().end()) return RegionType::Normal;
    auto r = l->second.find(region);
    return r == l->second.end() ? RegionType::Normal : r->second;
}

std::vector<TagType> RegionConfig::GetTagTypes(Language language, RegionType region) {
    auto l = RegionTagMap().find(language);
    if (l == RegionTagMap().end()) return {};
    auto r = l->second.find(region);
    return r == l->second.end() ? std::vector<TagType>{} : r->second;
}

// The output is cleared on failure, so tags from an earlier call cannot linger.
bool RegionConfig::TryGetRegionTags(Language language, TagMap& regions) {
    auto l = RegionTagMap().find(language);
    if (l == RegionTagMap().end()) {
        regions.clear();
        return false;
    }
    regions = l->second;
    return true;
}

}  // namespace Brindle::Strategy::Region
