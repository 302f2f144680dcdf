// The tag-level builder on small question pools: the share of each chosen difficulty, the
// avoidance of recently played questions, keeping a drawn level, and pools too short for ten.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Strategy/Category/CategoryManager.h"

namespace {

using Brindle::Strategy::Category::CategoryManager;
using TagSelectInfo = Brindle::Storage::TagSelectInfo;
using Flattened = CategoryManager::FlattenedCollection;

// `perDifficulty[d]` questions of difficulty d + 1, the difficulties interleaved in
// collection order, so that grouping has to sort them out. Question n reads "Q<n>".
Flattened Pool(std::vector<int> perDifficulty) {
    Flattened pool;
    // Each round takes one question from every difficulty that has some left, and the loop ends
    // after a round that added nothing. Pool({2, 30, 1}) therefore begins with difficulties 1, 2,
    // 3, 1, 2, 2. The counts are used up on the way, which is why they are passed by value.
    for (bool more = true; more;) {
        more = false;
        for (std::size_t d = 0; d < perDifficulty.size(); ++d) {
            if (perDifficulty[d] == 0) continue;
            --perDifficulty[d];
            more = true;
            Brindle::Core::Question q;
            q.info.difficulty = static_cast<std::int32_t>(d) + 1;
            // A question's number is its position in the pool. DifficultiesOf depends on this when
            // it uses a number as an index.
            const auto n = static_cast<std::int32_t>(pool.size());
            q.text = std::string("Q").append(std::to_string(n));  // appended: GCC 12 misreads "Q" + text
            pool.emplace_back(n, q);
        }
    }
    return pool;
}

TagSelectInfo Choice(std::vector<std::int32_t> selected) {
    // The recent queue and the kept levels stay empty, as for a tag that has never been played.
    TagSelectInfo info;
    info.difficultySelected = std::move(selected);
    return info;
}

// The numbers of a level's questions, by their texts.
std::vector<std::int32_t> Numbers(const Brindle::Core::Level& level) {
    std::vector<std::int32_t> numbers;
    // BuildLevel returns questions and not their numbers, so the number is read back from the text
    // after the leading Q.
    for (const auto& q : level.questions) numbers.push_back(std::stoi(q.text.substr(1)));
    return numbers;
}

std::map<std::int32_t, int> DifficultiesOf(const std::vector<std::int32_t>& numbers, const Flattened& pool) {
    std::map<std::int32_t, int> count;
    // One is taken off so that the keys count from 0, like the entries of difficultySelected.
    for (auto n : numbers) ++count[pool[static_cast<std::size_t>(n)].second.info.difficulty - 1];
    return count;
}

bool Distinct(std::vector<std::int32_t> numbers) {
    // Sorting brings equal numbers together, so one look at neighbours finds any repeat; the
    // caller's order is untouched because the list is a copy.
    std::sort(numbers.begin(), numbers.end());
    return std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

class TagLevelBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeding before each test makes its draws independent of the tests that ran earlier.
        Engine::Random::Seed(11);
        sink_ = Engine::Log::AddSink([this](Engine::LogLevel, const std::string& message) { logged_.emplace_back(message); });
    }
    void TearDown() override { Engine::Log::RemoveSink(sink_); }
    int sink_ = 0;
    std::vector<std::string> logged_;
};

TEST_F(TagLevelBuilderTest, ChosenDifficultiesShareTheTenQuestions) {
    struct Case {
        std::vector<std::int32_t> selected;
        std::map<std::int32_t, int> shares;
    };
    // What does not divide evenly goes to the lower difficulties: ten over three gives 4, 3, 3,
    // whatever order they were chosen in. An empty choice gives no shares and no questions.
    const Case cases[] = {
        {{0}, {{0, 10}}},
        {{1}, {{1, 10}}},
        {{0, 1, 2}, {{0, 4}, {1, 3}, {2, 3}}},
        {{2, 0, 1}, {{0, 4}, {1, 3}, {2, 3}}},
        {{0, 2}, {{0, 5}, {2, 5}}},
        {{1, 2}, {{1, 5}, {2, 5}}},
        {{}, {}},
    };
    // Thirty of each difficulty is more than the largest share of ten, so no share is cut short
    // here.
    const Flattened pool = Pool({30, 30, 30});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.selected));
        const TagSelectInfo info = Choice(c.selected);
        std::map<std::int32_t, int> shares;
        for (std::int32_t d = 0; d < 3; ++d) {
            // Zero shares are left out of the map, since the expected maps list just the
            // difficulties that take part.
            if (int share = CategoryManager::GetTakeCount(info, d)) shares[d] = share;
        }
        EXPECT_EQ(shares, c.shares);
        const auto drawn = CategoryManager::GetQuestionIndexs(info, pool);
        EXPECT_EQ(DifficultiesOf(drawn, pool), c.shares) << "the draw keeps to the chosen difficulties";
        EXPECT_TRUE(Distinct(drawn));
    }
}

TEST_F(TagLevelBuilderTest, RecentlyPlayedQuestionsComeLast) {
    const Flattened pool = Pool({15});
    TagSelectInfo info = Choice({0});
    // Questions 0 to 9 count as recent, which leaves 10 to 14 unplayed: too few for a level, so
    // the draw must fall back on recent ones.
    for (std::int32_t n = 0; n < 10; ++n) info.recentUsedQuestionQueue.push_back(n);
    auto drawn = CategoryManager::GetQuestionIndexs(info, pool);
    std::sort(drawn.begin(), drawn.end());
    // The five not played lately, then five of the recent ones.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](std::int32_t n) { return n >= 10; }), 5);
    EXPECT_EQ(drawn.size(), 10u);

    // Level after level, a pool of 30 cycles through every question before repeating one.
    const Flattened big = Pool({30});
    // The same info is passed to all three levels, because BuildLevel records its draws there and
    // the next level avoids them.
    TagSelectInfo cycling = Choice({0});
    std::set<std::int32_t> seen;
    for (int level = 0; level < 3; ++level) {
        for (auto n : Numbers(CategoryManager::BuildLevel(cycling, big, level))) EXPECT_TRUE(seen.insert(n).second) << n;
    }
    EXPECT_EQ(seen.size(), 30u);
}

TEST_F(TagLevelBuilderTest, ADrawnLevelIsKeptUntilAnotherLevelOrAnotherChoice) {
    const Flattened pool = Pool({40, 40, 40});
    TagSelectInfo info = Choice({0});
    // The info is changed by the call: the draw is stored in levelQuestions under its level
    // number, and that is what the second call returns.
    const auto three = Numbers(CategoryManager::BuildLevel(info, pool, 3));
    ASSERT_EQ(three.size(), 10u);
    EXPECT_EQ(info.levelQuestions.at(3).questionIndexs, three);
    EXPECT_EQ(Numbers(CategoryManager::BuildLevel(info, pool, 3)), three) << "asked again: the same level";

    const auto four = Numbers(CategoryManager::BuildLevel(info, pool, 4));
    EXPECT_EQ(info.levelQuestions.size(), 1u) << "level 3's draw is gone";
    EXPECT_EQ(info.levelQuestions.count(4), 1u);
    EXPECT_EQ(Numbers(CategoryManager::BuildLevel(info, pool, 4)), four);
    // A kept level must leave the queue alone; if it were added at each request, its questions
    // would push older ones out of the hundred.
    const auto queueBefore = info.recentUsedQuestionQueue;
    EXPECT_EQ(Numbers(CategoryManager::BuildLevel(info, pool, 4)), four);
    EXPECT_EQ(info.recentUsedQuestionQueue, queueBefore) << "a kept level is not counted again";

    // Selection order does not matter; the set of difficulties does.
    info.difficultySelected = {0, 2};
    // The two draws cannot be equal by chance: the earlier one holds difficulty index 0 alone, and
    // this one must have five questions of index 2.
    const auto changed = Numbers(CategoryManager::BuildLevel(info, pool, 4));
    EXPECT_NE(changed, four);
    EXPECT_EQ(DifficultiesOf(changed, pool), (std::map<std::int32_t, int>{{0, 5}, {2, 5}}));
    EXPECT_EQ(info.levelQuestions.at(4).difficultySelected, (std::vector<std::int32_t>{0, 2}));
    info.difficultySelected = {2, 0};
    EXPECT_EQ(Numbers(CategoryManager::BuildLevel(info, pool, 4)), changed);
}

TEST_F(TagLevelBuilderTest, RecentQueueKeepsTheNewestHundred) {
    // With 200 questions and at most 100 recent, at least 100 are always free, so no level is
    // forced to repeat one.
    const Flattened pool = Pool({200});
    TagSelectInfo info = Choice({0});
    std::vector<std::int32_t> order;
    std::vector<std::vector<std::int32_t>> levels;
    // Fifteen levels draw 150 questions, so the queue fills at the tenth level and then has to
    // drop its oldest entries.
    for (int level = 0; level < 15; ++level) {
        levels.push_back(Numbers(CategoryManager::BuildLevel(info, pool, level)));
        // A level shares no question with the ten before it (the last hundred drawn).
        const auto from = static_cast<std::size_t>(std::max(0, level - 10));
        std::vector<std::int32_t> window(levels.back());
        // The newest level is already in the window, so the loop stops before it. For level 12 it
        // adds levels 2 to 11.
        for (std::size_t l = from; l + 1 < levels.size(); ++l) window.insert(window.end(), levels[l].begin(), levels[l].end());
        EXPECT_TRUE(Distinct(window)) << "level " << level;
        order.insert(order.end(), levels.back().begin(), levels.back().end());
        EXPECT_EQ(info.recentUsedQuestionQueue.size(), std::min<std::size_t>(order.size(), 100));
    }
    // Of the 150 numbers drawn, the last 100 must be there in the order they were drawn, not just
    // as a set.
    EXPECT_EQ(info.recentUsedQuestionQueue, std::vector<std::int32_t>(order.end() - 100, order.end()))
        << "the newest at the end";
}

TEST_F(TagLevelBuilderTest, ShortPoolsGiveTheLongestLevelTheyCanAndSayso) {
    struct Case {
        const char* name;
        std::vector<int> pool;
        std::vector<std::int32_t> selected;
        std::size_t length;
    };
    // In the second case the shares are 4, 3 and 3 but the pool has 2, 30 and 1, giving 2 + 3 + 1
    // = 6: the gap is not filled from the thirty. In the third no question has the chosen
    // difficulty, and the level is filled from the others instead.
    const Case cases[] = {
        {"four easy questions", {4}, {0}, 4},
        {"two of three difficulties short", {2, 30, 1}, {0, 1, 2}, 6},
        {"only easy questions, hard chosen", {12}, {2}, 10},
        {"nothing at all", {}, {0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged_.clear();
        const Flattened pool = Pool(c.pool);
        TagSelectInfo info = Choice(c.selected);
        const auto first = Numbers(CategoryManager::BuildLevel(info, pool, 0, "Fixture"));
        EXPECT_EQ(first.size(), c.length);
        EXPECT_TRUE(Distinct(first));
        EXPECT_FALSE(logged_.empty()) << "a short or empty level is logged";
        // A short level is drawn afresh each time; it never repeats a question either.
        const auto again = Numbers(CategoryManager::BuildLevel(info, pool, 0, "Fixture"));
        // The questions were all drawn a moment ago in the four-question case, yet the length
        // holds: being recent puts a question last but does not bar it.
        EXPECT_EQ(again.size(), c.length);
        EXPECT_TRUE(Distinct(again));
    }
}

TEST_F(TagLevelBuilderTest, AStoredDrawThatNoLongerFitsTheCollectionIsDrawnAfresh) {
    const Flattened pool = Pool({20});
    TagSelectInfo info = Choice({0});
    // Numbers past the end (the collection got shorter) and a repeated one.
    const std::vector<std::vector<std::int32_t>> stale{{0, 1, 2, 3, 4, 5, 6, 7, 8, 25}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8}};
    for (const auto& numbers : stale) {
        // The stored level and choice match the request, so the numbers are the one reason to
        // reject the draw.
        info.levelQuestions = {{0, {{0}, numbers}}};
        const auto level = Numbers(CategoryManager::BuildLevel(info, pool, 0));
        EXPECT_EQ(level.size(), 10u);
        EXPECT_TRUE(Distinct(level));
        // This cannot fail by chance, since a valid draw holds neither number 25 nor a second 8.
        EXPECT_NE(level, numbers);
    }
}

}  // namespace
