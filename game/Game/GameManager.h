#pragma once
// Runs the level being played: fetches it, shuffles a private copy, keeps the current
// question and the right and wrong answers, and turns answers, time-outs, skips and
// recoveries into progression changes and events for the game screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Level.h"
#include "engine/core/Event.h"
#include "game/GameMode.h"
#include "game/Player/LearningRecord.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Game {

class GameManager {
public:
    using TagType = Strategy::Category::TagType;

    GameManager() = default;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    Engine::Event<>& OnTestHint() { return onTestHint; }
    Engine::Event<>& OnClickAddTime() { return onClickAddTime; }
    Engine::Event<>& OnClickHint() { return onClickHint; }
    // Before the level stops on a time-out.
    Engine::Event<>& OnTimeout() { return onTimeout; }
    // First on every answer: was it right.
    Engine::Event<bool>& OnQuestionStop() { return onQuestionStop; }
    // After a right answer that was not the last (always true).
    Engine::Event<bool>& OnNextQuestion() { return onNextQuestion; }
    // The level ended: won or not. The failure is already counted when listeners run.
    Engine::Event<bool>& OnGameStop() { return onGameStop; }

    // Adds its own failure bookkeeping to OnGameStop, ahead of every screen.
    void Initialize();

    // Starts (or restarts) a level at a question and changes to the game screen. A level
    // that is not in the loaded collections is logged and nothing changes.
    void StartGame(TagType tag, GameMode mode, std::int32_t levelIndex, std::int32_t startQuestion);
    void SelectOption(bool isAnswer);
    // The option pressed: kept with the answer.
    void SelectOption(const Core::Option& option);
    // Mixed practice: a level drawn from the kinds of question this player gets right about
    // three times in four (see MixedPractice); the next, retried or skipped level is drawn
    // afresh, a recovery goes on with the same questions. Mixed levels leave the tags'
    // progression alone. False (and nothing changes) when no practice question is loaded.
    bool StartMixedPractice(std::int32_t startQuestion = 0);
    bool IsMixedPractice() const { return mixed; }
    // Comparison runs: mixed levels of every kind of one difficulty (1..3); 0 = adaptive.
    static void SetMixedFixedDifficulty(std::int32_t difficulty) { mixedFixedDifficulty() = difficulty; }
    // Seconds since the current question came on screen, from the game screen's countdown.
    void SetAnswerClock(std::function<double()> clock) { answerClock = std::move(clock); }
    // An item used on the current question ("hint", "time").
    void NoteItemUsed(const std::string& item);
    Player::LearningRecord& Learning() { return learning; }
    // The tag of each question of the level (the level's tag, or each drawn kind's).
    TagType QuestionTag(std::int32_t index) const;
    void Timeout();
    void TryAgain();
    void Recovery();
    void Skip();
    void SkipQuestion();
    void AddTimeClick() { onClickAddTime.Invoke(); }
    void HintClick() { onClickHint.Invoke(); }
    void TestHint() { onTestHint.Invoke(); }

    // A copy with every question's options in a fresh random order (the right option first
    // in the first question while the question-and-options lesson is due).
    Core::Level RandomLevelOptions(const Core::Level& level) const;
    void UpdateNotificationHintWord();

    GameMode CurrentGameMode() const { return currentGameMode; }
    TagType CurrentTag() const { return currentTag; }
    std::int32_t CurrentLevelIndex() const { return currentLevelIndex; }
    std::int32_t CurrentQuestionIndex() const { return currentQuestionIndex; }
    bool IsNewLevel() const { return isNewLevel; }
    std::int32_t CorrectCount() const { return correctCount; }
    std::int32_t WrongCount() const { return wrongCount; }
    std::int32_t QuestionCount() const { return static_cast<std::int32_t>(currentLevel.questions.size()); }
    // Empty when no question is on screen.
    const std::string& QuestionText() const;
    const std::vector<Core::Option>& Options() const;
    const std::vector<Core::Question>& GetLevelQuestions() const { return currentLevel.questions; }

private:
    void GameStopHandler(bool won);
    // A level that ended (won, lost, skipped) is on disk before anything else happens, so a
    // crash costs at most the level in progress.
    void SaveProgress();
    const Core::Question* CurrentQuestion() const;
    void RecordAnswer(bool isAnswer, bool timedOut);
    static std::int32_t& mixedFixedDifficulty() {
        static std::int32_t value = 0;
        return value;
    }

    Engine::Event<> onTestHint;
    Engine::Event<> onClickAddTime;
    Engine::Event<> onClickHint;
    Engine::Event<> onTimeout;
    Engine::Event<bool> onQuestionStop;
    Engine::Event<bool> onNextQuestion;
    Engine::Event<bool> onGameStop;
    GameMode currentGameMode = GameMode::Normal;
    TagType currentTag = TagType::Normal;
    std::int32_t currentLevelIndex = 0;
    std::int32_t currentQuestionIndex = 0;
    Core::Level currentLevel;
    bool isNewLevel = false;
    std::int32_t correctCount = 0;
    std::int32_t wrongCount = 0;
    bool isInitialize = false;
    bool mixed = false;
    std::vector<TagType> questionTags;
    std::string chosenText;
    std::string itemsUsed;
    std::function<double()> answerClock;
    Player::LearningRecord learning;
};

}  // namespace Brindle::Game
