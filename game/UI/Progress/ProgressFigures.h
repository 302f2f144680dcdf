#pragma once
// The figures of the progress page, all from the answer table and the ratings: per category
// the mastery (the mean predicted success over the category's kinds of question), the share
// of right answers and the typical (median) answer time over the last 7 and 30 days; the
// answers of each of the last 14 days with how many were right; and the three kinds played
// with the lowest predicted success. Days are calendar days (UTC) before "now"; answers
// dated after "now" (a clock set back) count in no window.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "game/Player/AnswerLog.h"
#include "game/Player/SkillRatings.h"

namespace Brindle::UI::Progress {

struct WindowFigures {
    std::int32_t answers = 0;
    std::int32_t right = 0;
    double medianSeconds = 0;
    double Share() const { return answers > 0 ? static_cast<double>(right) / answers : 0.0; }
};

struct CategoryFigures {
    Strategy::Category::CategoryType category{};
    double mastery = 0;
    WindowFigures week;   // today and the 6 days before
    WindowFigures month;  // today and the 29 days before
};

struct DayFigures {
    std::int32_t answers = 0;
    std::int32_t right = 0;
};

struct ProgressFigures {
    static constexpr std::int32_t kChartDays = 14;

    // Categories with answers in the table, in catalogue order.
    std::vector<CategoryFigures> categories;
    // Index 0 is 13 days ago, the last is today.
    std::array<DayFigures, kChartDays> days{};
    // Tag and difficulty, weakest first.
    std::vector<Player::SkillRatings::Cell> practiseNext;
    std::int32_t totalAnswers = 0;

    static ProgressFigures From(const std::vector<Player::AnswerRecord>& rows, const Player::SkillRatings& ratings,
                                std::int64_t now);
    // Days from the row's day to now's day; negative for a row dated after now.
    static std::int64_t DaysBefore(std::int64_t time, std::int64_t now);
    static double Median(std::vector<double> values);
};

}  // namespace Brindle::UI::Progress
