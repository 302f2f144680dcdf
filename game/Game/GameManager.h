#pragma once
// Runs the level being played: fetches it, shuffles a private copy, keeps the current
// question and the right and wrong answers, and turns answers, time-outs, skips and
// recoveries into progression changes and events for the game screen.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Level.h"
#include "engine/core/Event.h"
#include "game/GameMode.h"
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
};

}  // namespace Brindle::Game
