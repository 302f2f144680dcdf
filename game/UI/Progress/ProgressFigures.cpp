/*
 * Turns answer rows and ratings into the numbers of the progress page. From goes through the rows
 * once, filling the daily chart and gathering counts and answer times per category, then works out
 * medians and mastery from what it gathered. The list of kinds to practise comes from the ratings
 * alone, not from the rows. Nothing is kept between calls, so the same rows, ratings and time give
 * the same figures.
 */
#include "game/UI/Progress/ProgressFigures.h"

#include <algorithm>

#include "game/Strategy/Category/CategoryConfig.h"

namespace Brindle::UI::Progress {

using Player::AnswerRecord;
using Player::SkillRatings;
using Strategy::Category::CategoryConfig;
using Strategy::Category::CategoryType;
using Strategy::Category::TagType;

namespace {

constexpr std::int64_t kDay = 86400;

// Rounds down for times before 1970 too: -1 gives (-1 - 86400 + 1) / 86400 = -1, where plain
// division would give 0 and merge two days.
std::int64_t DayOf(std::int64_t time) { return time >= 0 ? time / kDay : (time - kDay + 1) / kDay; }

// Each difficulty is a kind of its own, so a tag with difficulties weighs three times as much as
// one without. Predictions of 0.9, 0.6 and 0.3 for one tag and 0.8 for a plain one give 2.6 / 4 =
// 0.65. Kinds not yet played count with their prediction.
double Mastery(CategoryType category, const SkillRatings& ratings) {
    const auto& tags = CategoryConfig::CategoryMap().at(category);
    double sum = 0;
    int kinds = 0;
    for (TagType tag : tags) {
        const bool choice = CategoryConfig::TagInfoMap().at(tag).hasDifficulty;
        for (int d = 1; d <= (choice ? 3 : 1); ++d) {
            sum += ratings.Predict(tag, d);
            ++kinds;
        }
    }
    return kinds > 0 ? sum / kinds : 0.0;
}

}  // namespace

// Counts midnights, not spans of 24 hours: an answer at 23:59 seen at 00:01 is one day old.
std::int64_t ProgressFigures::DaysBefore(std::int64_t time, std::int64_t now) { return DayOf(now) - DayOf(time); }

// Takes a copy because it sorts. For 9, 2, 7, 4 the middle pair is 4 and 7, giving 5.5.
double ProgressFigures::Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

ProgressFigures ProgressFigures::From(const std::vector<AnswerRecord>& rows, const SkillRatings& ratings,
                                      std::int64_t now) {
    ProgressFigures f;
    struct Gather {
        WindowFigures week, month;
        std::vector<double> weekSeconds, monthSeconds;
        bool any = false;
    };
    std::map<CategoryType, Gather> gathered;
    for (const auto& row : rows) {
        // Counted before any filter, so rows with an unknown tag or a later date are in the total
        // as well.
        ++f.totalAnswers;
        TagType tag{};
        if (!Strategy::Category::TryParse(row.tag, tag)) continue;
        const auto category = SkillRatings::CategoryOf(tag);
        const bool right = row.result == AnswerRecord::Result::Right;
        const std::int64_t ago = DaysBefore(row.time, now);
        if (ago >= 0 && ago < kChartDays) {
            // Today (0 days ago) goes to index 13, 13 days ago to index 0.
            auto& day = f.days[static_cast<std::size_t>(kChartDays - 1 - ago)];
            ++day.answers;
            day.right += right ? 1 : 0;
        }
        if (category == CategoryType::Normal) continue;
        // Creates the entry before the windows are checked, so a category with only old answers is
        // still listed, with empty windows.
        auto& g = gathered[category];
        g.any = true;
        if (ago < 0) continue;
        if (ago < 30) {
            ++g.month.answers;
            g.month.right += right ? 1 : 0;
            g.monthSeconds.push_back(row.seconds);
        }
        // Not an alternative to the month: an answer from 3 days ago counts in both.
        if (ago < 7) {
            ++g.week.answers;
            g.week.right += right ? 1 : 0;
            g.weekSeconds.push_back(row.seconds);
        }
    }
    for (auto& [category, g] : gathered) {
        CategoryFigures c;
        c.category = category;
        c.mastery = Mastery(category, ratings);
        c.week = g.week;
        // Set after the copy above, which would otherwise overwrite it with 0.
        c.week.medianSeconds = Median(g.weekSeconds);
        c.month = g.month;
        c.month.medianSeconds = Median(g.monthSeconds);
        f.categories.push_back(c);
    }
    // The weakest kinds played, one per tag.
    std::vector<std::pair<double, SkillRatings::Cell>> played;
    for (const auto& [cell, rating] : ratings.Cells()) {
        if (rating.count > 0 && cell.first != TagType::Normal) {
            played.emplace_back(ratings.Predict(cell.first, cell.second), cell);
        }
    }
    // Sorts by prediction, then by cell, so equal predictions still come in a fixed order.
    std::sort(played.begin(), played.end());
    for (const auto& entry : played) {
        const auto& cell = entry.second;
        if (f.practiseNext.size() == 3) break;
        // The weakest cell of a tag comes first and blocks its others: A at 0.3, A at 0.4 and B at
        // 0.5 give A at 0.3, then B.
        const bool seen = std::any_of(f.practiseNext.begin(), f.practiseNext.end(),
                                      [&](const SkillRatings::Cell& c) { return c.first == cell.first; });
        if (!seen) f.practiseNext.push_back(cell);
    }
    return f;
}

}  // namespace Brindle::UI::Progress
