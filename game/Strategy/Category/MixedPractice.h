#pragma once
// Mixed practice: a level drawn across tags and difficulties, from the kinds of question
// whose predicted success for this player lies between 70 % and 85 % (per category the kind
// nearest the band's middle, from the three categories that come nearest; on a tie the
// catalogue's order, so a new player starts at the first tags and moves on as kinds grow
// easy), with every fourth question a review of a kind played before, in the band, and not
// seen for the longest time. Built from the ratings as they stood before the answer that
// ended the last level.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameFramework/Runtime/Localization/Language.h"
#include "Runtime/Core/Question.h"
#include "game/Player/SkillRatings.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Strategy::Category {

class MixedPractice {
public:
    using Cell = Player::SkillRatings::Cell;
    using Pool = std::map<Cell, std::vector<Core::Question>>;

    struct Drawn {
        TagType tag = TagType::Normal;
        bool review = false;
        Core::Question question;
    };

    static constexpr double kLow = 0.70;
    static constexpr double kHigh = 0.85;
    static constexpr double kAim = (kLow + kHigh) / 2;
    // Below the band, a kind still asked when the band has too few: a child is not handed a
    // level they will mostly get wrong.
    static constexpr double kReach = 0.5;
    static constexpr std::int32_t kCategories = 3;
    static constexpr std::int32_t kReviewEvery = 4;

    // The questions of every catalogue tag loaded for the language, by tag and difficulty.
    static Pool LoadedPool(GameFramework::Localization::Language language);
    // The kinds a level draws from, in order.
    static std::vector<Cell> Targets(const Player::SkillRatings& ratings, const Pool& pool);
    static std::vector<Cell> Reviews(const Player::SkillRatings& ratings, const Pool& pool,
                                     const std::vector<Cell>& targets);
    // `count` questions; `recent` texts are avoided while others remain. A fixed difficulty
    // (1..3) draws every kind of that difficulty alike instead (for comparison runs).
    static std::vector<Drawn> Build(const Player::SkillRatings& ratings, const Pool& pool,
                                    const std::set<std::string>& recent, std::int32_t count,
                                    std::int32_t fixedDifficulty = 0);
};

}  // namespace Brindle::Strategy::Category
