#pragma once
// The question-category A/B test. Its variants are switched off: every predicate answers
// false, so every player gets the normal game whatever group was drawn.
#include <cstdint>
#include <string>

#include "GameFramework/Runtime/Localization/Language.h"
#include "GameFramework/Runtime/Storage/Path.h"
#include "game/Strategy/Contrast/QuestionCategoryType.h"

namespace Brindle::Strategy::Contrast {

class QuestionCategoryManager {
public:
    QuestionCategoryManager() = default;
    QuestionCategoryManager(const QuestionCategoryManager&) = delete;
    QuestionCategoryManager& operator=(const QuestionCategoryManager&) = delete;

    // Draws the player's group into the contrast record.
    void Initialize(std::int32_t versionCode, const std::string& country, GameFramework::Localization::Language language);

    bool IsCategory() const { return false; }
    bool IsCategory2() const { return false; }
    bool IsCategory2Score() const { return false; }
    bool IsCategory2Win() const { return false; }

    // Never supplies a variant path.
    bool TryGetResourcePath(bool /*isLevel*/, GameFramework::Storage::PathParts& resourcePath,
                            const std::string& /*baseDirectory*/, const GameFramework::Storage::PathParts& /*paths*/) const {
        resourcePath.clear();
        return false;
    }

    // Ads for the category-2 group: the highest unlocked level index is above 0 or more
    // than 4 levels were failed.
    bool CheckAdsEnableToShow() const;

    static bool IsContrastUser(std::int32_t versionCode, const std::string& country,
                               GameFramework::Localization::Language language);
    static QuestionCategoryType GetQuestionCategoryType(bool isContrastUser);

    void LogType() const {}
    template <typename Source>
    void LogFullAds(Source) const {}
    template <typename Source>
    void LogVideoAds(Source) const {}
    void LogLevelPassed(std::int32_t /*levelIndex*/) const {}
};

}  // namespace Brindle::Strategy::Contrast
