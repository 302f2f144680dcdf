// The ratings an answer moves, the levels mixed practice draws from them, the figures of the
// progress page, and the simulated learner of the bot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/SimulatedLearner.h"
#include "engine/core/Random.h"
#include "game/Player/SkillRatings.h"
#include "game/Strategy/Category/MixedPractice.h"
#include "game/UI/Progress/ProgressFigures.h"

namespace {

using Brindle::Player::AnswerRecord;
using Brindle::Player::SkillRatings;
using Brindle::Strategy::Category::CategoryType;
using Brindle::Strategy::Category::MixedPractice;
using Brindle::Strategy::Category::TagType;
using Brindle::UI::Progress::ProgressFigures;

// The accepted ranges do the checking here. A right answer in 2 seconds must gain 0.15 to 1.0 and
// one in 25 seconds 0.05 to 0.12, so the ranges do not meet and the test fails if time stops
// counting. Both wrong cases share one range, whether the answer took 3 seconds or 25.
TEST(SkillRatingsTest, AnAnswerMovesThePlayerAndTheKindByItsSurprise) {
    struct Case {
        const char* what;
        bool right;
        double seconds;
        double minPlayerGain;  // player rating after minus before
        double maxPlayerGain;
    };
    const Case cases[] = {
        {"a quick right answer", true, 2, 0.15, 1.0},
        {"a slow right answer moves less", true, 25, 0.05, 0.12},
        {"a wrong answer", false, 3, -1.2, -0.5},
        {"a time-out counts as wrong", false, 25, -1.2, -0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh ratings for each case, because the gain below is measured from kStartRating and
        // would otherwise include the cases before it.
        SkillRatings ratings;
        const double before = ratings.Predict(TagType::Addition_2Digits, 1);
        ratings.Apply(TagType::Addition_2Digits, 1, c.right, c.seconds, 10);
        // Find gives null for a kind without a record, so this also shows that Apply created one.
        // The check must stop the test, since r is dereferenced below.
        const auto* r = ratings.Find(TagType::Addition_2Digits, 1);
        ASSERT_NE(r, nullptr);
        const double gain = ratings.PlayerRating(TagType::Addition_2Digits, 1) - SkillRatings::kStartRating;
        EXPECT_GE(gain, c.minPlayerGain);
        EXPECT_LE(gain, c.maxPlayerGain);
        // The kind moves the other way, so the prediction moves with the outcome.
        EXPECT_EQ(r->question < SkillRatings::PriorDifficulty(TagType::Addition_2Digits, 1), c.right);
        // Comparing with c.right covers both directions in one line: a right answer must raise the
        // prediction, a wrong one must not.
        EXPECT_EQ(ratings.Predict(TagType::Addition_2Digits, 1) > before, c.right);
    }
}

TEST(SkillRatingsTest, TheStepShrinksAsAnswersAccumulate) {
    SkillRatings ratings;
    double first = 0, later = 0;
    for (int i = 0; i < 40; ++i) {
        // Right and wrong alternate, so the prediction is not driven to one end. In a long run of
        // equal answers the moves would also shrink because each answer surprises less, and that
        // is not what is tested.
        const bool right = i % 2 == 0;
        const double before = ratings.Predict(TagType::Sequence, 2);
        ratings.Apply(TagType::Sequence, 2, right, 3, i);
        const double moved = std::abs(ratings.Predict(TagType::Sequence, 2) - before);
        if (i == 0) first = moved;
        // Answer 38 is even and therefore right, like answer 0, so the two moves compare the same
        // outcome at the same speed. Answer 39 would be a wrong one.
        if (i == 38) later = moved;
    }
    EXPECT_LT(later, first / 2);
}

TEST(SkillRatingsTest, AKindNotPlayedStartsWhereItsCategoryStands) {
    SkillRatings ratings;
    // A new player: about four in five on the first tag, less on later tags and difficulties.
    EXPECT_NEAR(ratings.Predict(TagType::Addition_1Digits, 1), 0.82, 0.01);
    EXPECT_LT(ratings.Predict(TagType::Addition_4Digits, 1), ratings.Predict(TagType::Addition_1Digits, 1));
    EXPECT_LT(ratings.Predict(TagType::Exponents, 3), ratings.Predict(TagType::Exponents, 1));
    // Only this one kind is played. Whatever changes for other tags below has come through the
    // category or the player's overall standing.
    for (int i = 0; i < 20; ++i) ratings.Apply(TagType::Addition_1Digits, 1, true, 2, i);
    // Doing well on one tag lifts the category's other tags most, a category not played yet
    // somewhat (it starts where the player stands overall).
    const double sameCategory = ratings.Predict(TagType::Addition_4Digits, 1) - SkillRatings().Predict(TagType::Addition_4Digits, 1);
    // Both lifts are differences from an untouched SkillRatings, because the two tags need not
    // start at the same prediction.
    const double otherCategory =
        ratings.Predict(TagType::Subtraction_4Digits, 1) - SkillRatings().Predict(TagType::Subtraction_4Digits, 1);
    EXPECT_GT(otherCategory, 0);
    EXPECT_GE(sameCategory, otherCategory);
}

// Three rows go in and one may count: rows[0] is kept, rows[1] is refused by the predicate, and
// rows[2] names a tag that does not exist and must be skipped without failing the rebuild.
TEST(SkillRatingsTest, ARebuildLeavesOutRowsItIsToldAreGone) {
    std::vector<AnswerRecord> rows(3);
    for (auto& r : rows) {
        r.tag = "Addition_1Digits";
        r.language = "English";
        r.result = AnswerRecord::Result::Wrong;
    }
    rows[1].question = "gone";
    rows[2].tag = "NoSuchTag";
    SkillRatings ratings;
    // The predicate returns true for rows to keep. It sees the whole record, so a caller can
    // decide by the question's text as here.
    ratings.Rebuild(rows, [](const AnswerRecord& r) { return r.question != "gone"; });
    EXPECT_EQ(ratings.Applied(), 1);
    ASSERT_NE(ratings.Find(TagType::Addition_1Digits, 1), nullptr);
    // The rows never set a difficulty, so finding the record under 1 also pins the default of
    // AnswerRecord.
    EXPECT_EQ(ratings.Find(TagType::Addition_1Digits, 1)->count, 1);
}

// Two questions of every kind of a few tags.
MixedPractice::Pool SmallPool() {
    MixedPractice::Pool pool;
    for (TagType tag : {TagType::Addition_1Digits, TagType::Addition_2Digits, TagType::Addition_5Digits,
                        TagType::Addition_MissingNumber,
                        TagType::Subtraction_1Digits, TagType::Multiplication_1by1Digits, TagType::Division_2Digits,
                        TagType::Exponents}) {
        // Two tags have three difficulties and the other six have one, which makes 12 kinds and 24
        // questions. Tests below depend on these numbers, for example on difficulty 3 existing for
        // just two tags.
        const int difficulties = tag == TagType::Addition_MissingNumber || tag == TagType::Exponents ? 3 : 1;
        for (int d = 1; d <= difficulties; ++d) {
            for (int i = 0; i < 2; ++i) {
                Brindle::Core::Question::Info info;
                info.difficulty = d;
                // The text joins tag, difficulty and index, so it is unique in the pool and a test
                // can count distinct questions by their texts.
                pool[{tag, d}].emplace_back(info, std::string(ToString(tag)) + "/" + std::to_string(d) + "/" + std::to_string(i),
                                            std::vector<Brindle::Core::Option>{{true, "a"}, {false, "b"}});
            }
        }
    }
    return pool;
}

TEST(MixedPracticeTest, ANewPlayerStartsAtTheFirstTagsOfTheFirstCategories) {
    const auto targets = MixedPractice::Targets(SkillRatings(), SmallPool());
    ASSERT_EQ(targets.size(), 3u);
    // The pool also holds Division and Exponents. The three places go to the first categories in
    // this order, so the comparison is by index and not as a set.
    const std::vector<CategoryType> first{CategoryType::Addition, CategoryType::Subtraction, CategoryType::Multiplication};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(SkillRatings::CategoryOf(targets[i].first), first[i]);
        EXPECT_EQ(SkillRatings::PositionOf(targets[i].first), 0);
        EXPECT_EQ(targets[i].second, 1);
    }
}

TEST(MixedPracticeTest, AKindThatGrewEasyGivesWayToTheNextAndTooHardOnesWait) {
    SkillRatings ratings;
    // The two runs use separate time ranges, 100 to 129 and 200 to 229, so the answers stay in
    // chronological order.
    for (int i = 0; i < 30; ++i) ratings.Apply(TagType::Addition_1Digits, 1, true, 2, 100 + i);
    for (int i = 0; i < 30; ++i) ratings.Apply(TagType::Multiplication_1by1Digits, 1, false, 10, 200 + i);
    const auto targets = MixedPractice::Targets(ratings, SmallPool());
    // Without this check an empty list would pass the loops below, as they would have nothing to
    // look at.
    ASSERT_FALSE(targets.empty());
    // Addition moved on past the kinds that grew easy.
    bool addition = false;
    for (const auto& cell : targets) {
        if (SkillRatings::CategoryOf(cell.first) != CategoryType::Addition) continue;
        addition = true;
        // Strictly past Addition_2Digits, although only Addition_1Digits was played: the run of
        // right answers lifts the neighbouring tag enough for it to be skipped too.
        EXPECT_GT(SkillRatings::PositionOf(cell.first), SkillRatings::PositionOf(TagType::Addition_2Digits));
    }
    EXPECT_TRUE(addition);
    // Too hard for now: multiplication waits; what is asked is within reach.
    for (const auto& cell : targets) {
        EXPECT_NE(cell.first, TagType::Multiplication_1by1Digits);
        EXPECT_GE(ratings.Predict(cell.first, cell.second), MixedPractice::kReach);
    }
}

TEST(MixedPracticeTest, EveryFourthQuestionReviewsAKindInTheBandNotSeenForLongest) {
    // Kinds played at different times: three within the band, one the player never misses.
    SkillRatings ratings;
    // Plays a kind 12 times, all at one time. With wrongEvery 0 no answer is wrong; with 6 the
    // answers 6 and 12 are, leaving 10 right; with 4 the answers 4, 8 and 12 are, leaving 9 right.
    auto play = [&](TagType tag, int d, std::int64_t time, int wrongEvery) {
        for (int i = 1; i <= 12; ++i) ratings.Apply(tag, d, wrongEvery == 0 || i % wrongEvery != 0, 2, time);
    };
    // The calls are deliberately not in order of time (300, 100, 200, 50), so a review list in
    // order of play would not match the expected one.
    play(TagType::Addition_1Digits, 1, 300, 0);
    play(TagType::Addition_MissingNumber, 2, 100, 0);
    play(TagType::Exponents, 2, 200, 6);
    play(TagType::Addition_5Digits, 1, 50, 4);
    // This extra answer is the one BeforeLastAnswer takes back. Without it the last answer on
    // Addition_5Digits would be dropped and the 12 answers above would no longer all count.
    ratings.Apply(TagType::Subtraction_1Digits, 1, true, 2, 400);
    // The level reads the ratings as they stood before the latest answer.
    const auto settled = ratings.BeforeLastAnswer();
    const auto pool = SmallPool();
    auto inBand = [](const SkillRatings& r, TagType tag, int d) {
        const double p = r.Predict(tag, d);
        return p >= MixedPractice::kLow && p <= MixedPractice::kHigh;
    };
    // These four checks guard the setup. If the rating constants change and a kind leaves the
    // band, the test stops here instead of failing later in a confusing way.
    ASSERT_TRUE(inBand(settled, TagType::Addition_MissingNumber, 2));
    ASSERT_TRUE(inBand(settled, TagType::Exponents, 2));
    ASSERT_TRUE(inBand(settled, TagType::Addition_5Digits, 1));
    ASSERT_GT(settled.Predict(TagType::Addition_1Digits, 1), MixedPractice::kHigh);
    // Ordered by time last seen: 50, 100, 200. Addition_1Digits, seen at 300, is missing because
    // its prediction is above kHigh.
    const std::vector<MixedPractice::Cell> reviews{
        {TagType::Addition_5Digits, 1}, {TagType::Addition_MissingNumber, 2}, {TagType::Exponents, 2}};
    EXPECT_EQ(MixedPractice::Reviews(settled, pool, {}), reviews) << "least recently seen first; no sure thing";
    EXPECT_EQ(MixedPractice::Reviews(settled, pool, {reviews[0], reviews[2]}), std::vector<MixedPractice::Cell>{reviews[1]})
        << "a kind the level asks anyway is no review";
    const auto targets = MixedPractice::Targets(settled, pool);
    // The review places in the level below can only be filled if some kind in the band is not
    // already a target.
    ASSERT_FALSE(MixedPractice::Reviews(settled, pool, targets).empty());

    // Build draws at random; the fixed seed makes the level the same on each run.
    Engine::Random::Seed(3);
    // Build receives the full ratings, not the settled ones, and steps back over the latest answer
    // itself. The checks below therefore compare with settled.
    const auto level = MixedPractice::Build(ratings, pool, {}, 10);
    ASSERT_EQ(level.size(), 10u);
    std::set<std::string> texts;
    // The kinds drawn tell how many distinct questions were available: four kinds hold 8, so a
    // level of ten shows 8 different texts, while five or more kinds allow no repeat.
    std::set<MixedPractice::Cell> kinds;
    for (std::size_t i = 0; i < level.size(); ++i) {
        texts.insert(level[i].question.text);
        kinds.insert({level[i].tag, level[i].question.info.difficulty});
        // Counting from 0, the reviews in a level of ten are at 3 and 7.
        EXPECT_EQ(level[i].review, i % 4 == 3) << i;
        if (!level[i].review) continue;
        EXPECT_TRUE(inBand(settled, level[i].tag, level[i].question.info.difficulty)) << i;
        EXPECT_EQ(std::count(targets.begin(), targets.end(), MixedPractice::Cell{level[i].tag, level[i].question.info.difficulty}), 0) << i;
    }
    // Two questions per kind here: they repeat only once a kind runs out.
    EXPECT_EQ(texts.size(), std::min<std::size_t>(2 * kinds.size(), level.size()));
}

TEST(MixedPracticeTest, ALevelIsBuiltFromTheRatingsBeforeTheAnswerThatEndedTheLastOne) {
    // The level after a wrong answer: built from the ratings before it, so one slip does not
    // make the next level easy (it counts from the level after on).
    SkillRatings steady;
    // Every fourth answer is wrong, which gives 30 right and 10 wrong. The steady copy stays
    // untouched as the reference for the ratings after the slip is taken back.
    for (int i = 0; i < 40; ++i) steady.Apply(TagType::Addition_MissingNumber, 2, i % 4 != 3, 2, i);
    SkillRatings slipped = steady;
    slipped.Apply(TagType::Addition_MissingNumber, 2, false, 2, 41);
    EXPECT_LT(slipped.Predict(TagType::Addition_MissingNumber, 2), steady.Predict(TagType::Addition_MissingNumber, 2));
    const auto before = slipped.BeforeLastAnswer();
    // Goes through every kind of the pool and not just the answered one, because an answer also
    // moves the player's standing, on which the predictions for other kinds depend.
    for (const auto& [cell, rating] : SmallPool()) {
        EXPECT_DOUBLE_EQ(before.Predict(cell.first, cell.second), steady.Predict(cell.first, cell.second));
    }
    EXPECT_EQ(before.Applied(), steady.Applied());
    EXPECT_EQ(MixedPractice::Targets(before, SmallPool()), MixedPractice::Targets(steady, SmallPool()));
    // A kind and a category met for the first time by that answer are gone again.
    SkillRatings fresh;
    // With a single answer, stepping back must remove the records themselves. A record left behind
    // with a count of zero would still be found.
    fresh.Apply(TagType::Exponents, 1, true, 2, 1);
    EXPECT_EQ(fresh.BeforeLastAnswer().Find(TagType::Exponents, 1), nullptr);
    EXPECT_EQ(fresh.BeforeLastAnswer().CategoryCount(CategoryType::Exponents), 0);
    EXPECT_DOUBLE_EQ(fresh.BeforeLastAnswer().Predict(TagType::Exponents, 1), SkillRatings().Predict(TagType::Exponents, 1));
}

TEST(MixedPracticeTest, AFixedDifficultyDrawsOnlyThatDifficulty) {
    Engine::Random::Seed(5);
    // Only Addition_MissingNumber and Exponents have difficulty 3, with two questions each. A
    // level of 12 must therefore repeat these four and still reach its full length.
    const auto level = MixedPractice::Build(SkillRatings(), SmallPool(), {}, 12, 3);
    ASSERT_EQ(level.size(), 12u);
    for (const auto& q : level) EXPECT_EQ(q.question.info.difficulty, 3);
    // An empty pool gives an empty level, not an error.
    EXPECT_TRUE(MixedPractice::Build(SkillRatings(), {}, {}, 10).empty());
}

TEST(ProgressFiguresTest, WindowsCountCalendarDaysAndIgnoreAnswersFromTheFuture) {
    // Just after midnight, calendar days and spans of 24 hours differ: an answer two hours old
    // already belongs to yesterday.
    const std::int64_t now = 20000 * 86400LL + 3600;  // one in the morning
    auto row = [&](std::int64_t time, bool right, double seconds, const char* tag = "Addition_2Digits") {
        AnswerRecord r;
        r.time = time;
        r.language = "English";
        r.tag = tag;
        r.result = right ? AnswerRecord::Result::Right : AnswerRecord::Result::Wrong;
        r.seconds = seconds;
        return r;
    };
    const std::vector<AnswerRecord> rows{
        row(now - 2 * 3600, true, 4),             // yesterday, late
        row(now - 6 * 86400, false, 10),          // 6 days ago: in the week
        row(now - 7 * 86400, true, 2),            // 7 days ago: only the month
        row(now - 29 * 86400, true, 6),           // the month's first day
        row(now - 30 * 86400, true, 6),           // outside both
        row(now + 86400 * 3, true, 1),            // a clock set back: no window
        row(now, false, 8, "Normal"),             // the standard levels: the chart only
    };
    const auto f = ProgressFigures::From(rows, SkillRatings(), now);
    // Only Addition is listed: neither the "Normal" row nor categories without answers get an
    // entry.
    ASSERT_EQ(f.categories.size(), 1u);
    const auto& c = f.categories[0];
    EXPECT_EQ(c.category, CategoryType::Addition);
    EXPECT_EQ(c.week.answers, 2);
    EXPECT_EQ(c.week.right, 1);
    // The median takes right and wrong answers together. The week has 4 and 10 seconds, and an
    // even count averages the middle two: 7. The month has 2, 4, 6 and 10, which gives 5.
    EXPECT_DOUBLE_EQ(c.week.medianSeconds, 7);
    EXPECT_EQ(c.month.answers, 4);
    EXPECT_EQ(c.month.right, 3);
    EXPECT_DOUBLE_EQ(c.month.medianSeconds, 5);
    // The total counts every row, including the one from the future and the one outside both
    // windows.
    EXPECT_EQ(f.totalAnswers, 7);
    // The chart ends with today, so an answer n days old is at kChartDays - 1 - n. Today holds
    // just the "Normal" row; the future row must not be pushed into the last day.
    EXPECT_EQ(f.days.back().answers, 1);
    EXPECT_EQ(f.days[ProgressFigures::kChartDays - 2].answers, 1);
    EXPECT_EQ(f.days[ProgressFigures::kChartDays - 7].answers, 1);
    // A later time gives a negative number of days, which is how an answer from the future can be
    // told from one of today.
    EXPECT_EQ(ProgressFigures::DaysBefore(now + 86400 * 3, now), -3);
}

TEST(SimulatedLearnerTest, SpecsAndTheChancesTheyGive) {
    App::SimulatedLearner learner;
    std::string error;
    ASSERT_TRUE(App::SimulatedLearner::Parse("Addition=0.9,Multiplication=0.3,learn=0.01", learner, error)) << error;
    EXPECT_NEAR(learner.Chance(TagType::Addition_1Digits, 2), 0.9, 1e-9) << "the skill is the chance on a medium first tag";
    EXPECT_GT(learner.Chance(TagType::Addition_1Digits, 1), learner.Chance(TagType::Addition_1Digits, 3));
    EXPECT_GT(learner.Chance(TagType::Addition_1Digits, 1), learner.Chance(TagType::Multiplication_1by1Digits, 1));
    // Sequence is not named in the spec, so its category falls back to the default skill.
    EXPECT_NEAR(learner.Chance(TagType::Sequence, 2), App::SimulatedLearner::kDefaultSkill, 1e-9);
    // Measured on a different tag than the one learned next, so the rise can only come from the
    // category's shared skill.
    const double before = learner.Chance(TagType::Multiplication_2by1Digits, 1);
    learner.Learn(TagType::Multiplication_1by1Digits);
    EXPECT_GT(learner.Chance(TagType::Multiplication_2by1Digits, 1), before) << "learning lifts the whole category";

    // Among the refused specs are a name without a value, a skill above 1, an unknown category, a
    // learning rate that is too high, a value that is no number, and "Normal", which is a tag of
    // the standard levels and no skill to set.
    for (const char* bad : {"", "Addition", "Addition=2", "Cooking=0.5", "learn=0.5", "Addition=x", "Normal=0.5"}) {
        SCOPED_TRACE(bad);
        // Cleared each time, so that a message left by the previous spec cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(App::SimulatedLearner::Parse(bad, learner, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
