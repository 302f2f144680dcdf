/*
 * Nests plain values: a language holds tags, a tag holds levels, and a level holds difficulties
 * and question indexes. None of these types tracks changes; an edit is saved because the map was
 * fetched through CategoryData's marking accessor. Each type lists its members in Fields, so a new
 * member needs a line there as well.
 */
#pragma once
// The category and tag selections of one language; stored inside the category record.
#include <cstdint>
#include <map>
#include <vector>

#include "game/Strategy/Category/CategoryType.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Storage {

class TagSelectInfo {
public:
    class LevelInfo {
    public:
        std::vector<std::int32_t> difficultySelected;
        std::vector<std::int32_t> questionIndexs;

        template <typename V>
        void Fields(V& v) {
            v("difficultySelected", difficultySelected);
            v("questionIndexs", questionIndexs);
        }
        // TagSelectInfo's defaulted comparison depends on this one, because comparing its map
        // compares LevelInfo values.
        bool operator==(const LevelInfo&) const = default;
    };

    std::map<std::int32_t, LevelInfo> levelQuestions;
    std::vector<std::int32_t> recentUsedQuestionQueue;
    // Separate from the list of the same name in LevelInfo; neither is derived from the other
    // here.
    std::vector<std::int32_t> difficultySelected;
    bool doNotShowAgain = false;

    template <typename V>
    void Fields(V& v) {
        v("levelQuestions", levelQuestions);
        v("recentUsedQuestionQueue", recentUsedQuestionQueue);
        v("difficultySelected", difficultySelected);
        v("doNotShowAgain", doNotShowAgain);
    }
    bool operator==(const TagSelectInfo&) const = default;
};

class LanguageSelectInfo {
public:
    Strategy::Category::CategoryType categorySelect = Strategy::Category::CategoryType::Addition;
    std::map<Strategy::Category::TagType, TagSelectInfo> tagSelectInfos;

    template <typename V>
    void Fields(V& v) {
        v("categorySelect", categorySelect);
        v("tagSelectInfos", tagSelectInfos);
    }
    bool operator==(const LanguageSelectInfo&) const = default;
};

}  // namespace Brindle::Storage
