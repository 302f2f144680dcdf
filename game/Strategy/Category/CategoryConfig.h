#pragma once
// The fixed catalogue of question categories: which tags make up each category, in the
// order they are listed, the label and example of every category and tag, and the label and
// example of each of the three difficulties of the tags that offer a choice of difficulty.
// Built on first use and never changed afterwards.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/Strategy/Category/CategoryType.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Strategy::Category {

class CategoryConfig {
public:
    // A tag's label (a localization key shown with the insert values), its example (shown as
    // written) and whether it offers the difficulty choice.
    struct TagInfo {
        std::string localizationKey;
        std::vector<std::string> insertValues;
        std::string example;
        bool hasDifficulty = false;
        bool operator==(const TagInfo&) const = default;
    };

    // The label and example of one difficulty of a tag.
    struct DifficultyInfo {
        std::string localizationKey;
        std::vector<std::string> insertValues;
        std::string example;
        bool operator==(const DifficultyInfo&) const = default;
    };

    // Difficulty indexes run from 0 (easiest) to 2; index d draws questions of difficulty d + 1.
    static constexpr std::int32_t difficultyCount = 3;

    // Category -> its tags in list order; Normal has no entry.
    static const std::map<CategoryType, std::vector<TagType>>& CategoryMap();
    // Category -> its label key; Normal has no entry.
    static const std::map<CategoryType, std::string>& CategoryKeyMap();
    // Tag -> its information; Normal has no entry.
    static const std::map<TagType, TagInfo>& TagInfoMap();
    // Tag -> difficulty index -> information; only the tags that offer the choice.
    static const std::map<TagType, std::map<std::int32_t, DifficultyInfo>>& DifficultyInfoMap();
};

}  // namespace Brindle::Strategy::Category
