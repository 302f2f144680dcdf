#pragma once
// Elo-style ratings, per tag and difficulty: the player's, and the question kind's against
// the player. The player's rating of a kind is their rating of its category plus what that
// kind alone has shown, so a child who grows at one tag is seen to grow at the category's
// other tags too, not left where their last answers there put them. After each answer all
// three move by the surprise of the outcome, the kind's own parts by a step that shrinks as
// its answers accumulate; a quick right answer moves them more than a slow one. A kind not
// played yet stands at its category's rating (a category not played yet, at the player's
// overall rating) against the catalogue's estimate of how hard it is.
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
        double offset = 0;  // the player's lead on this kind over their category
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

    // The chance of a right answer on a kind, set right by how the latest answers ran
    // against the predictions.
    double Predict(TagType tag, std::int32_t difficulty) const;
    // The player's rating of a kind: the category's and the kind's own lead.
    double PlayerRating(TagType tag, std::int32_t difficulty) const;
    const Rating* Find(TagType tag, std::int32_t difficulty) const;
    double CategoryRating(CategoryType category) const;
    std::int32_t CategoryCount(CategoryType category) const;
    const std::map<Cell, Rating>& Cells() const { return cells; }
    std::int32_t Applied() const { return applied; }
    // How far the answers lately ran above (positive) or below the raw predictions: a child
    // who is learning runs ahead of ratings that only follow.
    double Calibration() const { return bias; }
    // The ratings as they stood before the latest answer. A level is built right after the
    // answer that ended the last one, which is a wrong answer unless the level was won; read
    // then, every rating it touched sits at its lowest and the next level comes out easy.
    SkillRatings BeforeLastAnswer() const;

    static constexpr double kBiasRate = 0.05;

private:
    struct CategoryState {
        double rating = 0;
        std::int32_t count = 0;
    };
    // What the latest answer changed, to be put back by BeforeLastAnswer.
    struct Undo {
        bool any = false;
        Cell cell{};
        bool newCell = false;
        Rating rating;
        CategoryType category{};
        bool newCategory = false;
        CategoryState state;
        double overall = 0;
        double bias = 0;
    };

    std::map<Cell, Rating> cells;
    std::map<CategoryType, CategoryState> categories;
    double overall = kStartRating;
    double bias = 0;
    std::int32_t applied = 0;
    Undo undo;
};

}  // namespace Brindle::Player
