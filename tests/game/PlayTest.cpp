// Progression and level play on a fixture of 8 levels of 3 questions (right answer: option
// text "R<level>-<question>").
#include "GameFixture.h"
#include "game/Strategy/Guide/GuideType.h"

namespace GameTesting {
namespace {

using Brindle::GameMode;
using Brindle::UI::View::ViewType;

// Plays levels through the running game and checks how answers, failures, skips and replays change
// the stored progress, the events and the view on top. Each test begins from a booted game with
// its content loaded; Place writes a position into the live record, Start opens the player's
// current level, and SelectOption answers right or wrong. Place has to come before Start, which
// takes the level from the record. Levels count from 0, so index 7 is the last of the 8 and an
// unlock level of 8 means that all are done.
class PlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Content and view templates must exist before the boot at the end. The Loading template
        // is taken out after the registration, which would otherwise put it back.
        WriteContent({.levelCounts = {{TagType::Normal, 8}}, .chapters = 2});
        RegisterViewTemplates();
        // Without a Loading screen start-up loads the content itself.
        Engine::Templates::Unregister("Brindle/Prefabs/View/Loading");
        BootAndLoad();
    }
    // Hands out the live record by reference, so writes through it skip the range check that
    // Player().SetCurrentLevel makes.
    static Brindle::Storage::LevelData& Data() { return Player().GetLevelData(TagType::Normal, GameMode::Normal); }
    static void Start(int question = 0) {
        Game().StartGame(TagType::Normal, GameMode::Normal, Player().GetCurrentLevel(TagType::Normal, GameMode::Normal),
                         question);
    }
    static void WinLevel() {
        Start();
        for (int q = 0; q < Game().QuestionCount(); ++q) Game().SelectOption(true);
    }
    static ViewType Top() {
        ViewType type{};
        // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in
        // a function that returns one.
        EXPECT_TRUE(TopView(type));
        return type;
    }
    static void Place(int unlockLevel, int currentLevel, int unlockQuestion = 0) {
        Data().SetUnlockLevel(unlockLevel);
        Data().SetCurrentLevel(currentLevel);
        Data().SetUnlockQuestion(unlockQuestion);
    }
};

TEST_F(PlayTest, ANewPlayerStartsAtLevelZeroWithDefaults) {
    EXPECT_EQ(Player().GemBalance(), 300);
    EXPECT_EQ(Player().AddTimeItemCount(), 2);
    EXPECT_EQ(Player().HintItemCount(), 2);
    EXPECT_EQ(Data(), Brindle::Storage::LevelData());
    EXPECT_EQ(Player().GetMaxUnlockLevel(), 0);
    Data().SetCurrentLevel(9);
    EXPECT_EQ(Player().GetCurrentLevelName(TagType::Normal, GameMode::Normal), "10");
}

TEST_F(PlayTest, SkipIsOfferedAfterThreeFailuresAndResetByTheNextLevel) {
    Start();
    for (int failure = 1; failure <= 3; ++failure) {
        Game().SelectOption(false);
        // Over the three rounds the offer reads false, false, true. TryAgain then puts play back
        // to question 0, so each round fails on a fresh run.
        EXPECT_EQ(Player().IsShowSkip(TagType::Normal, GameMode::Normal), failure >= 3) << failure;
        Game().TryAgain();
    }
    for (int q = 0; q < 3; ++q) Game().SelectOption(true);
    EXPECT_FALSE(Player().IsShowSkip(TagType::Normal, GameMode::Normal));
    EXPECT_EQ(Data().UnlockLevel(), 1);
    EXPECT_EQ(Data().UnlockLevelFailCount(), 0);
    EXPECT_EQ(Player().GetTotalLevelFailCount(), 3);
}

TEST_F(PlayTest, UnlockNewQuestionIgnoresStaleIndexesAndReplays) {
    Place(2, 2, 1);
    auto& player = Player();
    player.UnlockNewQuestion(TagType::Normal, GameMode::Normal, 0, true);  // answered again after a restart
    EXPECT_EQ(Data().UnlockQuestion(), 1);
    player.UnlockNewQuestion(TagType::Normal, GameMode::Normal, 1, false);  // not the newest level
    EXPECT_EQ(Data().UnlockQuestion(), 1);
    // This call meets both conditions: index 1 equals the stored count of passed questions and the
    // level is the newest, so the count goes from 1 to 2.
    player.UnlockNewQuestion(TagType::Normal, GameMode::Normal, 1, true);
    EXPECT_EQ(Data().UnlockQuestion(), 2);

    // Through play: restarting from question 0 does not count question 0 twice.
    Place(2, 2, 1);
    Start();
    Game().SelectOption(true);
    EXPECT_EQ(Data().UnlockQuestion(), 1);
    Game().SelectOption(true);
    EXPECT_EQ(Data().UnlockQuestion(), 2);
}

TEST_F(PlayTest, WinningTheLastLevelCompletesTheTagAndStaysOnIt) {
    Place(7, 7);
    int unlocked = 0;
    Player().OnLevelUnlock().Add([&](GameMode) { ++unlocked; });
    WinLevel();
    EXPECT_EQ(unlocked, 1);
    // The unlock level runs one past the last index, from 7 to 8, but the current level has to
    // stay playable and remains 7, also when UpdateCurrentLevel is called again.
    EXPECT_EQ(Data().UnlockLevel(), 8);
    EXPECT_EQ(Data().CurrentLevel(), 7);
    EXPECT_TRUE(Player().IsAllLevelComplete(TagType::Normal, GameMode::Normal));
    Player().UpdateCurrentLevel(TagType::Normal, GameMode::Normal);
    EXPECT_EQ(Data().CurrentLevel(), 7);
    EXPECT_EQ(Player().GetMaxUnlockLevel(), 8);
}

TEST_F(PlayTest, WinningAReplayedLevelOnlyMovesTheCurrentLevel) {
    // Current level 1 lies below unlock level 3, so this is a replay: the win moves the current
    // level from 1 to 2 with one event.
    Place(3, 1);
    int unlocked = 0;
    int changed = 0;
    Player().OnLevelUnlock().Add([&](GameMode) { ++unlocked; });
    Player().OnCurrentLevelChanged().Add([&](GameMode) { ++changed; });
    WinLevel();
    EXPECT_FALSE(Game().IsNewLevel());
    EXPECT_EQ(unlocked, 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Data().UnlockLevel(), 3);
    EXPECT_EQ(Data().CurrentLevel(), 2);
}

TEST_F(PlayTest, SetCurrentLevelIgnoresOutOfRangeAndUnchangedValues) {
    int changed = 0;
    Player().OnCurrentLevelChanged().Add([&](GameMode) { ++changed; });
    // With 8 levels the valid range is 0 to 7: -1, 8 and 12 fall outside it, and 0 is already the
    // current value.
    for (int level : {-1, 0, 8, 12}) Player().SetCurrentLevel(TagType::Normal, GameMode::Normal, level);
    EXPECT_EQ(changed, 0);
    // Level 7 is taken although a new player has unlocked nothing past level 0; the setter checks
    // the range, not the progress.
    Player().SetCurrentLevel(TagType::Normal, GameMode::Normal, 7);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Data().CurrentLevel(), 7);
}

TEST_F(PlayTest, CountersRaiseOnlyOnChange) {
    std::vector<int> balances;
    Player().OnGemBalanceChanged().Add([&](int v) { balances.push_back(v); });
    Player().SetGemBalance(300);
    Player().SetGemBalance(220);
    Player().SetHintItemCount(2);
    EXPECT_EQ(balances, std::vector<int>{220});
    EXPECT_EQ(Player().PlayerData().GemBalance(), 220);
}

TEST_F(PlayTest, AGemCacheLeftFromTheLastRunIsCreditedAtStart) {
    Player().SetGemCache(50);
    // The cache of 50 is added to the 300 at the next start and emptied. Without the emptying, the
    // second relaunch would give 400.
    Relaunch();
    EXPECT_EQ(Player().GemBalance(), 350);
    EXPECT_EQ(Player().GemCache(), 0);
    Relaunch();
    EXPECT_EQ(Player().GemBalance(), 350);
}

TEST_F(PlayTest, EventsOfAnswersComeInOrder) {
    std::vector<std::string> events;
    auto& game = Game();
    game.OnQuestionStop().Add([&](bool right) { events.push_back(std::string("stop:") + (right ? "right" : "wrong")); });
    // Progress is read inside the handler, so the text shows whether the record was already
    // updated when the event went out.
    game.OnNextQuestion().Add([&](bool) { events.push_back("next:unlockQuestion=" + std::to_string(Data().UnlockQuestion())); });
    game.OnGameStop().Add([&](bool won) {
        events.push_back(std::string("gameStop:") + (won ? "won" : "lost") + ":fails=" +
                         std::to_string(Data().UnlockLevelFailCount()));
    });
    game.OnTimeout().Add([&] { events.push_back("timeout"); });
    Player().OnLevelUnlock().Add([&](GameMode) { events.push_back("levelUnlock"); });
    Player().OnCurrentLevelChanged().Add([&](GameMode) { events.push_back("currentLevel"); });

    Start();
    game.SelectOption(true);
    game.SelectOption(false);
    game.TryAgain();
    game.Timeout();
    game.TryAgain();
    for (int q = 0; q < 3; ++q) game.SelectOption(true);
    // A timeout raises no stop event, and the last right answer raises no next event. On the win,
    // the unlock and the move to the next level come before gameStop, whose handlers therefore see
    // a failure count already back at 0.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "stop:right", "next:unlockQuestion=1",          //
                          "stop:wrong", "gameStop:lost:fails=1",          // the failure is counted first
                          "timeout", "gameStop:lost:fails=2",             //
                          "stop:right", "next:unlockQuestion=1",          // question 0 already passed
                          "stop:right", "next:unlockQuestion=2",          //
                          "stop:right", "levelUnlock", "currentLevel", "gameStop:won:fails=0",
                      }));
}

TEST_F(PlayTest, ATimeOutCountsAFailureButNoWrongAnswer) {
    Start();
    Game().Timeout();
    EXPECT_EQ(Game().WrongCount(), 0);
    EXPECT_EQ(Data().UnlockLevelFailCount(), 1);
    EXPECT_EQ(Player().GetTotalLevelFailCount(), 1);
}

TEST_F(PlayTest, RecoveryContinuesAtTheQuestionOfTheFailure) {
    Start();
    Game().SelectOption(true);
    Game().SelectOption(true);
    // Two right answers put play at index 2, where this one fails. Recovery keeps the index and
    // the 2 correct answers and clears the wrong count; TryAgain further down sets all three to 0.
    Game().SelectOption(false);
    EXPECT_EQ(Game().WrongCount(), 1);
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Recovery);
    Game().Recovery();
    EXPECT_EQ(Game().CurrentQuestionIndex(), 2);
    EXPECT_EQ(Game().CorrectCount(), 2);
    EXPECT_EQ(Game().WrongCount(), 0);
    EXPECT_EQ(Game().QuestionText(), "L0Q2");
    EXPECT_EQ(Top(), ViewType::Game);
    EXPECT_EQ(Brindle::SystemManager::UI()->View().ViewCount(), 1u);  // the popup closed, the game replaced

    Game().TryAgain();
    EXPECT_EQ(Game().CurrentQuestionIndex(), 0);
    EXPECT_EQ(Game().CorrectCount(), 0);
    EXPECT_EQ(Game().WrongCount(), 0);
}

TEST_F(PlayTest, SkipShowsTheWinScreenExceptOnTheLastLevel) {
    struct Case {
        int level;
        ViewType view;
    };
    // Skipping level 6 leaves level 7 to play, skipping level 7 leaves none, which decides the
    // view. One question is marked as passed beforehand to show that a skip sets that count back
    // to 0.
    for (auto c : {Case{6, ViewType::Win}, Case{7, ViewType::AllComplete}}) {
        SCOPED_TRACE(c.level);
        Place(c.level, c.level, 1);
        Start(1);
        Game().SelectOption(false);
        Game().Skip();
        EXPECT_EQ(Data().UnlockLevel(), c.level + 1);
        EXPECT_EQ(Data().UnlockQuestion(), 0);
        EXPECT_EQ(Top(), c.view);
    }
}

TEST_F(PlayTest, SkipQuestionPassesTheNewestQuestion) {
    // Not the last question: it is passed and play continues after it.
    Place(2, 2, 0);
    Start();
    Game().SelectOption(false);
    Game().SkipQuestion();
    // A skipped question counts as passed and as correct: the stored count, the index and the
    // correct count move from 0 to 1.
    EXPECT_EQ(Data().UnlockQuestion(), 1);
    EXPECT_EQ(Game().CurrentQuestionIndex(), 1);
    EXPECT_EQ(Game().CorrectCount(), 1);
    EXPECT_EQ(Top(), ViewType::Game);

    // The last question: the same as a skip of the level.
    Place(2, 2, 2);
    Start(2);
    Game().SelectOption(false);
    Game().SkipQuestion();
    EXPECT_EQ(Data().UnlockLevel(), 3);
    EXPECT_EQ(Top(), ViewType::Win);
}

TEST_F(PlayTest, TheRightOptionComesFirstUntilTheQuestionLessonIsDone) {
    auto firstIsAnswer = [](int question) {
        Start();
        return Game().GetLevelQuestions()[static_cast<std::size_t>(question)].options.front().isAnswer;
    };
    int firstQuestion = 0;
    int secondQuestion = 0;
    for (int i = 0; i < 24; ++i) {
        firstQuestion += firstIsAnswer(0);
        secondQuestion += firstIsAnswer(1);
    }
    // Question 0 leads with the answer in all 24 starts, while question 1 is shuffled and must do
    // so sometimes but not each time. The bounds are loose because the order varies from start to
    // start.
    EXPECT_EQ(firstQuestion, 24);
    EXPECT_LT(secondQuestion, 24);
    EXPECT_GT(secondQuestion, 0);

    Brindle::SystemManager::Strategy()->Guide().GuideComplete(Brindle::Strategy::Guide::GuideType::QuestionAndOptions);
    firstQuestion = 0;
    for (int i = 0; i < 24; ++i) firstQuestion += firstIsAnswer(0);
    EXPECT_LT(firstQuestion, 24);

    // The loaded collection itself is never reordered.
    const Brindle::Core::Level* level = nullptr;
    ASSERT_TRUE(Levels().TryGetLevel(Language::English, TagType::Normal, GameMode::Normal, 0, level));
    // The right option stands second in the loaded content. Finding it there after 72 starts shows
    // that play orders a copy.
    EXPECT_EQ(level->questions[0].options[1].text, "R0-0");
}

TEST_F(PlayTest, TheHintWordFollowsTheQuestionOnScreen) {
    Start();
    EXPECT_EQ(Data().HintWord(), "R0-0");
    Game().SelectOption(true);
    EXPECT_EQ(Data().HintWord(), "R0-1");
    EXPECT_EQ(Game().Options().size(), 4u);
}

TEST_F(PlayTest, StartingALevelThatIsNotLoadedChangesNothing) {
    Start();
    Game().SelectOption(true);
    Engine::LogCapture log;
    // Index 8 is one past the last level, and no content was written for the other tag. Each
    // request logs once and leaves the running game at question 1 with 1 correct answer.
    Game().StartGame(TagType::Normal, GameMode::Normal, 8, 0);
    Game().StartGame(TagType::Addition_1Digits, GameMode::Normal, 0, 0);
    EXPECT_EQ(log.Count("is not loaded"), 2);
    EXPECT_EQ(Game().CurrentTag(), TagType::Normal);
    EXPECT_EQ(Game().CurrentQuestionIndex(), 1);
    EXPECT_EQ(Game().CorrectCount(), 1);
    EXPECT_EQ(Top(), ViewType::Game);
    EXPECT_EQ(Brindle::SystemManager::UI()->View().ViewCount(), 1u);
}

}  // namespace
}  // namespace GameTesting
