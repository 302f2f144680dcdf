/*
 * Collects tuning numbers as compile-time 32-bit integers inside one struct used purely as a
 * scope, so reading a value needs no object and no set-up. Static constexpr members are implicitly
 * inline, so any number of source files can include the header without a separate definition. A
 * changed value reaches a source file only when that file is recompiled.
 */
#pragma once
// The game's declared constants.
#include <cstdint>

namespace Brindle {

struct ConstValue {
    static constexpr std::int32_t defaultVersionCode = -1;
    // LevelCollectionManager's index arithmetic uses a literal 4, so changing this value alone
    // leaves level lookup as it is.
    static constexpr std::int32_t chapterLevelCount = 4;
    static constexpr std::int32_t levelQuestionCount = 3;
    static constexpr std::int32_t gameTime = 25;
    static constexpr std::int32_t recoveryTime = 8;
    static constexpr std::int32_t itemAddTime = 20;
    static constexpr std::int32_t defaultGemCount = 300;
    static constexpr std::int32_t addTimeItemPrice = 100;
    static constexpr std::int32_t hintItemPrice = 120;
    static constexpr std::int32_t gamePageVideoReward = 50;
    static constexpr std::int32_t gemRecoveryPrice = 80;
    static constexpr std::int32_t category2QuestionCount = 10;
    static constexpr std::int32_t questionGuideLevel = 0;
    static constexpr std::int32_t levelComleteReward = 60;
    static constexpr std::int32_t chapterVideoRewardMultiple = 3;
    static constexpr std::int32_t optionValidReward = 2;
    static constexpr std::int32_t defaultGameItemCount = 2;
    static constexpr std::int32_t freeDiamondReward = 50;
    static constexpr std::int32_t showAdUnlockLevel = 3;
    static constexpr std::int32_t showRateUnlockLevel = 3;
    static constexpr std::int32_t hintGuideLevel = 1;
    static constexpr std::int32_t addTimeGuideLevel = 2;
    static constexpr std::int32_t timeGuideLevel = 0;
    static constexpr std::int32_t timeGuideQuestion = 2;
    static constexpr std::int32_t timeGuideNumber = 5;
    static constexpr std::int32_t questionGuideQuestion = 1;
};

}  // namespace Brindle
