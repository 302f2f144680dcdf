/*
 * Decides whether a player joins the question-category test and draws the group, writing both to
 * the contrast record. Initialize passes the membership on to the draw, so players outside the
 * test get Normal without one.
 */
#include "game/Strategy/Contrast/QuestionCategoryManager.h"

#include <utility>
#include <vector>

#include "GameFramework/Runtime/MathUtility.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::Contrast {

void QuestionCategoryManager::Initialize(std::int32_t versionCode, const std::string& country,
                                         GameFramework::Localization::Language language) {
    auto& data = SystemManager::Storage()->UserData().Contrast();
    bool isContrastUser = IsContrastUser(versionCode, country, language);
    data.SetIsQuestionCategoryContrastUser(isContrastUser);
    data.SetQuestionCategoryType(GetQuestionCategoryType(isContrastUser));
}

bool QuestionCategoryManager::CheckAdsEnableToShow() const {
    auto* player = SystemManager::Player();
    // At unlock level 0, four failures are not enough and the fifth is.
    return player->GetMaxUnlockLevel() > 0 || player->GetTotalLevelFailCount() > 4;
}

bool QuestionCategoryManager::IsContrastUser(std::int32_t versionCode, const std::string& /*country*/,
                                             GameFramework::Localization::Language language) {
    // Both conditions must hold: English with version 17 joins, version 16 does not. The country
    // plays no part.
    return language == GameFramework::Localization::Language::English && versionCode > 16;
}

QuestionCategoryType QuestionCategoryManager::GetQuestionCategoryType(bool isContrastUser) {
    if (!isContrastUser) return QuestionCategoryType::Normal;
    std::vector<std::pair<QuestionCategoryType, float>> weights;
    // Equal weights give each type the same chance. The cast relies on the types being numbered
    // from 0 without gaps.
    for (std::int32_t i = 0; i < QuestionCategoryTypeCount; ++i) {
        weights.emplace_back(static_cast<QuestionCategoryType>(i), 1.0f);
    }
    return GameFramework::MathUtility::GetRandomValueWithWeight(weights);
}

}  // namespace Brindle::Strategy::Contrast
