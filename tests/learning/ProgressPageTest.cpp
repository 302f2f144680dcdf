// The learning record in the whole game: answers kept with the level's end, mixed practice
// from the practice home, the progress page against the answer table, and the bad cases (a
// damaged table, questions gone from the content, a clock set back).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "app/AutoplayBot.h"
#include "app/SimulatedLearner.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "game/ConstValue.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Strategy/Category/MixedPractice.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Home/HomeViewTemplate.h"
#include "game/UI/Progress/ProgressFigures.h"
#include "game/UI/Progress/ProgressViewController.h"

namespace PlayTesting {
namespace {

using Brindle::Player::AnswerRecord;
using Brindle::UI::Progress::ProgressViewController;

// Plays the whole game through its screens and checks what the learning record keeps, shows and
// draws from it. Answers get in by real taps or through Keep, and OnDisk reads them over a
// separate connection, so the checks don't rest on the log's own memory. The launch settings are
// chosen from practice_, so a test that needs practice sets it first and then calls Relaunch. The
// last part leaves the screens out: MixedShare runs a simulated learner through hundreds of
// questions, and its test holds the share of right answers to fixed bounds.
class LearningGameTest : public PlayTest {
protected:
    void SetUp() override {
        // The hook must be in place before PlayTest::SetUp launches the game. It reads practice_
        // each time it runs, not when it is set, so a later Relaunch picks up a changed value.
        beforeLaunch_ = [this] {
            Engine::Settings::LoadText(practice_ ? R"({"practice": true, "ads": "none"})" : R"({"ads": "none"})");
        };
        PlayTest::SetUp();
        CompleteGameLessons();
    }
    static std::string DbPath() { return Engine::Paths::DataDir() + "/preferences.db"; }

    // The table as written on disk: (tag, result, question) per row, by a reader of its own.
    static std::vector<std::vector<std::string>> OnDisk(const std::string& columns = "tag, result, question") {
        std::vector<std::vector<std::string>> out;
        sqlite3* db = nullptr;
        // Opened read-only, a missing file isn't created. A failed open or query gives the same
        // empty list as a table with no rows, so tests that expect rows check the size before they
        // index.
        if (sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM answers ORDER BY id").c_str(), -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int i = 0; i < sqlite3_column_count(s); ++i) {
                    const auto* t = sqlite3_column_text(s, i);
                    // SQLite returns null for a NULL column, and a string can't be built from
                    // that, so it becomes empty text. The text is copied here because the pointer
                    // lasts only until the next step. Numbers arrive as text too, such as "1" for
                    // a level.
                    row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
                }
                out.push_back(row);
            }
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return out;
    }
    // Takes the engine's clock and not the system's, so the rows a test makes and the days it
    // counts follow the time the game sees.
    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(Engine::WallClock::Now().time_since_epoch()).count();
    }
    // Puts rows in the table as a finished level would.
    static void Keep(const std::vector<AnswerRecord>& rows) {
        auto& learning = Game().Learning();
        for (const auto& r : rows) learning.Log().Add(r);
        // Add only queues the rows; this save is what puts them in the table.
        learning.SaveWithRecords();
    }
    static AnswerRecord Row(const std::string& tag, bool right, double seconds, std::int64_t daysAgo,
                            const std::string& question = "7 + 8") {
        AnswerRecord r;
        // Whole days are taken off, so the row falls exactly daysAgo day numbers before today
        // whatever the hour. A negative count puts it in the future.
        r.time = Now() - daysAgo * 86400;
        r.language = "English";
        r.tag = tag;
        r.question = question;
        // The options fit the default question, 7 + 8; with another question text they are just
        // fillers.
        r.chosen = right ? "15" : "14";
        r.result = right ? AnswerRecord::Result::Right : AnswerRecord::Result::Wrong;
        r.seconds = seconds;
        r.level = 1;
        return r;
    }
    ProgressViewController* OpenProgress() {
        Brindle::SystemManager::UI()->View().EnterView(ViewType::Progress);
        ProgressViewController* page = nullptr;
        // The cast gives null while another view is current, so the page is looked up again on
        // each try. The result of the wait is dropped: after a timeout page is still null, and the
        // caller has to check it.
        driver_->RunUntil(
            [&] {
                page = dynamic_cast<ProgressViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
                return page != nullptr;
            },
            3);
        Seconds(1);
        return page;
    }
    void WaitForPracticeContent() {
        // Goes on after 60 seconds even if loading hasn't finished, so tests that depend on the
        // content check that it isn't empty.
        driver_->RunUntil([] { return !Brindle::SystemManager::Strategy()->Category().Collections().IsLoading(); }, 60);
    }

    bool practice_ = false;
};

TEST_F(LearningGameTest, EveryAnswerIsWrittenWhenItsLevelEnds) {
    ASSERT_NE(Play(0), nullptr);
    const std::string first = Game().QuestionText();
    ASSERT_TRUE(TapOption(RightOption()));
    Seconds(2);
    // Midway: the answer waits with the level.
    EXPECT_TRUE(OnDisk().empty());
    const std::string second = Game().QuestionText();
    // One past the right option, wrapped to 0-3, is sure to be a wrong one: if option 3 is right,
    // option 0 is tapped. The wrong answer ends the level, and that writes both rows.
    ASSERT_TRUE(TapOption((RightOption() + 1) % 4));
    Frames(2);
    const auto rows = OnDisk("tag, result, question, chosen, level, difficulty");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "Normal");
    EXPECT_EQ(rows[0][1], "right");
    EXPECT_EQ(rows[0][2], first);
    EXPECT_EQ(rows[0][4], "1") << "the level, counted from 1";
    EXPECT_EQ(rows[1][1], "wrong");
    EXPECT_EQ(rows[1][2], second);
    EXPECT_FALSE(rows[0][3].empty()) << "the option chosen is kept";
}

TEST_F(LearningGameTest, TheProgressPageShowsWhatTheTableHolds) {
    // The ages are picked to fall on different sides of the windows: 0, 1, 2 and 5 days are within
    // the week, 20 only within the month, and 40 in neither.
    Keep({Row("Addition_2Digits", true, 4, 0), Row("Addition_2Digits", false, 12, 1), Row("Addition_1Digits", true, 3, 5),
          Row("Addition_1Digits", true, 6, 20), Row("Multiplication_2by1Digits", false, 20, 2),
          Row("Multiplication_2by1Digits", true, 9, 2), Row("Multiplication_2by1Digits", false, 15, 40)});
    // After a new launch the page can only show what was read back from the file.
    Relaunch();
    auto* page = OpenProgress();
    ASSERT_NE(page, nullptr);

    // The figures worked out here from the table itself.
    struct Window {
        int answers = 0, right = 0;
        std::vector<double> seconds;
    };
    std::map<std::string, std::pair<Window, Window>> byCategory;
    const auto rows = OnDisk("tag, result, seconds, time");
    ASSERT_EQ(rows.size(), 7u);
    const std::int64_t today = Now() / 86400;
    for (const auto& r : rows) {
        // The category is the part before the first underscore: Addition_2Digits and
        // Addition_1Digits both count as Addition. A tag without an underscore would be kept
        // whole.
        const std::string category = r[0].substr(0, r[0].find('_'));
        // Both sides are cut to day numbers before subtracting, so this counts calendar days in
        // UTC and not spans of 24 hours.
        const std::int64_t ago = today - std::stoll(r[3]) / 86400;
        auto& [week, month] = byCategory[category];
        for (auto* w : {&week, &month}) {
            // The address tells which window is being filled, and so which limit holds. A row 5
            // days old passes for both, one 20 days old is skipped for the week.
            if (ago >= (w == &week ? 7 : 30)) continue;
            ++w->answers;
            w->right += r[1] == "right" ? 1 : 0;
            w->seconds.push_back(std::stod(r[2]));
        }
    }
    // The counts are worked out here, but the median and the wording come from the page's own
    // code. This comparison therefore checks the figures, and the literal texts further down check
    // the format.
    auto shown = [](const Window& w) {
        Brindle::UI::Progress::WindowFigures f;
        f.answers = w.answers;
        f.right = w.right;
        f.medianSeconds = Brindle::UI::Progress::ProgressFigures::Median(w.seconds);
        return ProgressViewController::Window(f);
    };
    const std::vector<std::string> order{"Addition", "Multiplication"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        const auto& row = page->RowAt(static_cast<int>(i));
        ASSERT_TRUE(row.object && row.object->activeSelf());
        EXPECT_EQ(row.week->text(), shown(byCategory[order[i]].first));
        EXPECT_EQ(row.month->text(), shown(byCategory[order[i]].second));
    }
    // Addition this week: right in 4 s, wrong in 12 s, right in 3 s. Two of three is 67%, and the
    // middle time is 4.0 s.
    EXPECT_EQ(page->RowAt(0).week->text(), "67% · 4.0 s");
    // Only two categories have answers, so the third row is hidden.
    EXPECT_FALSE(page->RowAt(2).object->activeSelf());
    // The answers aged 0, 1, 2, 2 and 5 days count, three of them right; those aged 20 and 40 days
    // are too old.
    EXPECT_EQ(page->ChartTotal()->text(), "5 answers, 60% right") << "the last 14 days";
    // To practise next: the weakest kind first.
    ASSERT_TRUE(page->NextAt(0).object->activeSelf());
    // This tag has one right answer of three, against one of two and two of two for the addition
    // tags.
    EXPECT_EQ(page->Figures().practiseNext.front().first, TagType::Multiplication_2by1Digits);
    driver_->Screenshot((Engine::Paths::DataDir() + "/progress.png"));
}

TEST_F(LearningGameTest, AClockSetBackShowsNoNegativeDays) {
    // These rows lie 3 and 400 days ahead of the clock, as if it had been set back after they were
    // answered.
    Keep({Row("Addition_2Digits", true, 4, -3), Row("Addition_2Digits", false, 5, -400)});
    auto* page = OpenProgress();
    ASSERT_NE(page, nullptr);
    for (const auto& day : page->Figures().days) EXPECT_EQ(day.answers, 0);
    // A window without answers shows a dash, not a share of 0%.
    EXPECT_EQ(page->RowAt(0).week->text(), "–");
    EXPECT_EQ(page->ChartTotal()->text(), "No answers yet");
}

TEST_F(LearningGameTest, AQuestionGoneFromTheContentStaysInTheHistoryButNotInTheRatings) {
    practice_ = true;
    Relaunch();
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
    WaitForPracticeContent();
    // The first row takes its text from the loaded content, so that one question is sure to be
    // known; the other text is made up.
    const auto collection =
        Brindle::SystemManager::Strategy()->Category().GetCollection(Language::English, TagType::Addition_1Digits);
    ASSERT_FALSE(collection.empty());
    Keep({Row("Addition_1Digits", true, 3, 0, collection.front().second.text),
          Row("Addition_1Digits", false, 3, 0, "a question no longer in the game")});
    auto& learning = Game().Learning();
    // The ratings are worked out again from the log once the content is there. Both rows stay in
    // the log, but only the one whose question is found is applied.
    learning.RebuildRatings();
    EXPECT_EQ(learning.Log().Rows().size(), 2u);
    EXPECT_EQ(learning.Ratings().Applied(), 1);
}

TEST_F(LearningGameTest, ADamagedTableIsReplacedAndPlayGoesOn) {
    // The game is shut down first so that its own connection isn't open while the table is swapped
    // underneath it.
    ShutDown();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "DROP TABLE IF EXISTS answers; CREATE TABLE answers(nonsense)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    Boot();
    CompleteGameLessons();
    ASSERT_NE(Play(0), nullptr);
    ASSERT_TRUE(TapOption((RightOption() + 1) % 4));
    Frames(2);
    // The columns read here don't exist in the planted table, so getting a row at all shows that a
    // proper table took its place.
    const auto rows = OnDisk();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "wrong");
}

TEST_F(LearningGameTest, MixedPracticeDrawsAcrossTagsAndLeavesTheLevelsAlone) {
    practice_ = true;
    Relaunch();
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
    WaitForPracticeContent();
    // Both levels are noted before the mixed round, to be compared after it.
    const int standard = Data().CurrentLevel();
    const int tagLevel = Player().GetCurrentLevel(TagType::Addition_1Digits, GameMode::Normal);
    Engine::GameObject* mixed = nullptr;
    // The home page may not be up yet, so the button is looked up on every try, and the last
    // lookup is the one tapped below.
    driver_->RunUntil(
        [&] {
            auto* home = dynamic_cast<Brindle::UI::View::HomeViewController*>(
                Brindle::SystemManager::UI()->View().CurrentViewElementController());
            mixed = home ? home->gameObject()->Find(Brindle::UI::View::HomeViewTemplate::kMixedPath) : nullptr;
            return Engine::TestDriver::CanTap(mixed);
        },
        10);
    ASSERT_TRUE(driver_->Tap(mixed));
    ASSERT_TRUE(driver_->RunUntil([] { return Screen() && Screen()->IsInteractable(); }, 5));
    EXPECT_TRUE(Game().IsMixedPractice());
    std::set<TagType> tags;
    for (int i = 0; i < Game().QuestionCount(); ++i) tags.insert(Game().QuestionTag(i));
    EXPECT_GE(tags.size(), 3u) << "a new player starts on the first tags of three categories";
    EXPECT_TRUE(tags.contains(TagType::Addition_1Digits));
    for (int q = 0; q < 3; ++q) {
        ASSERT_TRUE(TapOption(RightOption()));
        Seconds(2);
    }
    EXPECT_EQ(Data().CurrentLevel(), standard);
    EXPECT_EQ(Player().GetCurrentLevel(TagType::Addition_1Digits, GameMode::Normal), tagLevel);
    // Three right answers don't end the level, so they are still waiting and haven't been written.
    EXPECT_EQ(Game().Learning().Log().PendingCount(), 3u);
}

TEST_F(LearningGameTest, TheBotLooksAtTheProgressPageAndPlaysMixedPracticeAsALearner) {
    practice_ = true;
    Relaunch();
    App::AutoplayBot bot(*driver_, 1.0, 11);
    App::SimulatedLearner learner;
    std::string error;
    // The text gives a chance of a right answer per category, one for all others, and how fast the
    // learner improves.
    ASSERT_TRUE(App::SimulatedLearner::Parse("Addition=0.95,Multiplication=0.3,other=0.6,learn=0.005", learner, error)) << error;
    bot.SetLearner(learner);
    bot.SetAdaptive(true);
    bot.SetPauseOnce(false);
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
    while (bot.Answers().size() < 40) ASSERT_TRUE(bot.PlayLevel().has_value());
    EXPECT_EQ(bot.ScreensMet().progress, 1);
    // Each answer the bot gave is in the log once, none lost and none doubled.
    EXPECT_EQ(Game().Learning().Log().Rows().size(), bot.Answers().size());
    // Through the real screens, a short run stays in the band too.
    const auto right = std::count_if(bot.Answers().begin(), bot.Answers().end(), [](const auto& a) { return a.right; });
    // The loop stops after a whole level, so there may be more than 40 answers, and the share is
    // taken over all of them.
    const double share = static_cast<double>(right) / static_cast<double>(bot.Answers().size());
    EXPECT_GE(share, Brindle::Strategy::Category::MixedPractice::kLow) << right << " of " << bot.Answers().size();
    EXPECT_LE(share, Brindle::Strategy::Category::MixedPractice::kHigh) << right << " of " << bot.Answers().size();
}

// Mixed practice as the game plays it, without the screens: a level of ten questions from the
// ratings, over at the first wrong answer, the last answers' questions avoided, the learner
// answering by its skills and learning. The share right over questions 61-300.
double MixedShare(const Brindle::Strategy::Category::MixedPractice::Pool& pool, const std::string& skills, int seed) {
    using Brindle::Strategy::Category::MixedPractice;
    App::SimulatedLearner learner;
    std::string error;
    // A share can't be negative, so -1 for unreadable skills or an empty level falls below the
    // caller's lower bound and fails the test.
    if (!App::SimulatedLearner::Parse(skills, learner, error)) return -1;
    Brindle::Player::SkillRatings ratings;
    // The engine's generator and the learner's own are both seeded from the same number, so a
    // failing seed can be run again.
    Engine::Random::Seed(static_cast<std::uint32_t>(seed));
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::deque<std::string> recent;
    std::int64_t time = 1'800'000'000;
    int asked = 0, counted = 0, right = 0;
    while (asked < 300) {
        // The level is built from the ratings as they stand after the last answer. The set drops
        // repeats among the recent texts.
        const auto level = MixedPractice::Build(ratings, pool, std::set<std::string>(recent.begin(), recent.end()),
                                                Brindle::ConstValue::category2QuestionCount);
        if (level.empty()) return -1;
        for (const auto& q : level) {
            const int d = std::clamp(q.question.info.difficulty, 1, 3);
            // The draw lies from 0 up to but not including 1, so a chance of 0.3 comes out right
            // about three times in ten. It is made before Learn, so a question can't help with its
            // own answer.
            const bool ok = chance(random) < learner.Chance(q.tag, d);
            learner.Learn(q.tag);
            // The rating gets the same clamped difficulty that the learner answered at. Time moves
            // on 8 seconds per answer, so the answers stay in order.
            ratings.Apply(q.tag, d, ok, 4, time += 8);
            // Only questions really asked are remembered; those left over after a wrong answer may
            // come up again. Past 200 the oldest is dropped.
            recent.push_back(q.question.text);
            if (recent.size() > 200) recent.pop_front();
            // The first 60 answers only let the ratings find the learner's level. Question 61 is
            // the first to count.
            if (++asked > 60) {
                ++counted;
                right += ok ? 1 : 0;
            }
            // Stopping at 300 even in mid-level makes the count exactly 240 on every full run, so
            // the division below never meets a zero.
            if (!ok || asked == 300) break;
        }
    }
    return static_cast<double>(right) / counted;
}

TEST_F(LearningGameTest, MixedPracticeHoldsLearnersOfMixedSkillsNearTheBandsMiddle) {
    using Brindle::Strategy::Category::MixedPractice;
    practice_ = true;
    Relaunch();
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
    WaitForPracticeContent();
    const auto pool = MixedPractice::LoadedPool(Language::English);
    ASSERT_FALSE(pool.empty());
    // Strong and weak categories mixed, learning not at all, slowly and fast. Each seed stays
    // inside the band and well clear of its edges, where ratings that lag a learning child or
    // levels built right after a wrong answer put it.
    for (const char* skills : {"Addition=0.9,Subtraction=0.8,Multiplication=0.3,Division=0.3,other=0.7,learn=0.005",
                               "Addition=0.6,Subtraction=0.4,Multiplication=0.9,Division=0.2,other=0.5,learn=0",
                               "Addition=0.95,Subtraction=0.9,Multiplication=0.5,Division=0.4,other=0.6,learn=0.01"}) {
        for (int seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(skills) + ", seed " + std::to_string(seed));
            const double share = MixedShare(pool, skills, seed);
            // Of 240 counted answers, 173 to 199 must be right. The bounds hold for every seed by
            // itself, not for the average over seeds.
            EXPECT_GE(share, 0.72);
            EXPECT_LE(share, 0.83);
        }
    }
}

}  // namespace
}  // namespace PlayTesting
