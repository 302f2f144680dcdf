#pragma once
// Elo-style ratings, per tag and difficulty: the player's, and the question kind's against
// the player. After each answer both move by the surprise of the outcome, the player's and
// the question's step shrinking as answers of that kind accumulate; a quick right answer
// moves them more than a slow one. A kind not played yet starts at the player's rating of
// its category (a category not played yet, at the player's overall rating) against the
// catalogue's estimate of how hard it is.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "game/Player/AnswerLog.h"
#include "game/Strategy/Category/CategoryType.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Player {

class SkillRatings {
public:
    using TagType = Strategy::Category::TagType;
    using CategoryType = Strategy::Category::CategoryType;
    using Cell = std::pair<TagType, std::int32_t>;  // tag, difficulty 1..3

    struct Rating {
        double player = 0;
        double question = 0;
        std::int32_t count = 0;
        std::int64_t lastTime = 0;
    };

    // A new player's rating in every category: about four right in five on a category's first tag.
    static constexpr double kStartRating = 1.5;

    // The catalogue's estimate of a kind of question: later tags of a category and higher
    // difficulties are harder.
    static double PriorDifficulty(TagType tag, std::int32_t difficulty);
    // The chance of a right answer, logistic in the difference.
    static double Expected(double player, double question);
    // How much an answer counts: 1 for a wrong one or a right one within 3 s, falling to
    // 0.4 for a right one at the end of the countdown.
    static double Weight(bool right, double seconds);
    static CategoryType CategoryOf(TagType tag);
    // Position of the tag in its category's list (0 for Normal).
    static std::int32_t PositionOf(TagType tag);

    void Clear();
    void Apply(TagType tag, std::int32_t difficulty, bool right, double seconds, std::int64_t time);
    // From the table, oldest first; `usable` leaves out rows whose question is gone.
    void Rebuild(const std::vector<AnswerRecord>& rows, const std::function<bool(const AnswerRecord&)>& usable);

    double Predict(TagType tag, std::int32_t difficulty) const;
    const Rating* Find(TagType tag, std::int32_t difficulty) const;
    double CategoryRating(CategoryType category) const;
    std::int32_t CategoryCount(CategoryType category) const;
    const std::map<Cell, Rating>& Cells() const { return cells; }
    std::int32_t Applied() const { return applied; }
    // How far the answers lately ran above (positive) or below the predictions: a learner
    // who improves runs ahead of ratings that only follow.
    double Calibration() const { return bias; }
    static constexpr double kBiasRate = 0.05;

private:
    std::map<Cell, Rating> cells;
    std::map<CategoryType, std::pair<double, std::int32_t>> categories;
    double overall = kStartRating;
    double bias = 0;
    std::int32_t applied = 0;
};

}  // namespace Brindle::Player
