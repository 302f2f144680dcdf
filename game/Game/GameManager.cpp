/*
 * Runs one level at a time, from choosing its questions to saving the outcome. StartGame and
 * StartMixedPractice fill the shared level state and open the game view; SelectOption and Timeout
 * then record the answer, raise the events and either advance or end the level. TryAgain, Recovery
 * and SkipQuestion come back in through the two start methods. The mixed flag steers nearly every
 * path: while it is set, no unlock or failure reaches the player's progress, though answers are
 * still recorded. Initialize has to run first, since it connects the handler that reports a lost
 * level.
 */
#include "game/Game/GameManager.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/ConstValue.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Notification/NotificationController.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/Category/MixedPractice.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/UISystemManager.h"

namespace Brindle::Game {

using UI::View::ViewType;

void GameManager::Initialize() {
    // A second registration would report each lost level to the player twice.
    if (isInitialize) return;
    isInitialize = true;
    onGameStop.Add([this](bool won) { GameStopHandler(won); }, this);
}

void GameManager::StartGame(TagType tag, GameMode mode, std::int32_t levelIndex, std::int32_t startQuestion) {
    auto language = SystemManager::Localization()->CurrentLanguage();
    // Looked up first, so a level that is not loaded leaves everything as it was.
    const Core::Level* level = nullptr;
    // A practice tag's level is drawn from its collection and the player's difficulties.
    Core::Level drawn;
    auto& category = SystemManager::Strategy()->Category();
    const Core::LevelCollection* practice = nullptr;
    if (tag != TagType::Normal && category.Collections().TryGetLevelCollection(language, tag, practice)) {
        drawn = category.GetCategory2Level(language, tag, mode, levelIndex);
        // An empty draw leaves level null, so the lookup below still gets its chance. When the
        // draw is used, level points at the local, which is enough because RandomLevelOptions
        // copies the questions.
        if (!drawn.questions.empty()) level = &drawn;
    }
    if (!level && !SystemManager::GameSystem()->Level().TryGetLevel(language, tag, mode, levelIndex, level)) {
        Engine::Log::Error("StartGame: level " + std::to_string(levelIndex) + " of " + std::string(ToString(tag)) + " (" +
                           std::string(ToString(language)) + ") is not loaded.");
        return;
    }
    mixed = false;
    questionTags.assign(level->questions.size(), tag);
    currentGameMode = mode;
    currentTag = tag;
    auto& d = SystemManager::Player()->GetLevelData(tag, mode);
    currentLevelIndex = d.CurrentLevel();
    // Replaying an earlier level is not new: current 2 with unlock 4 gives false, current 4 with
    // unlock 4 gives true. The flag is handed to the unlock calls and decides whether a skip is
    // logged.
    isNewLevel = d.CurrentLevel() == d.UnlockLevel();
    // A level resumed at index 3 counts the three questions before it as correct.
    correctCount = startQuestion;
    wrongCount = 0;
    currentQuestionIndex = startQuestion;
    currentLevel = RandomLevelOptions(*level);
    chosenText.clear();
    itemsUsed.clear();
    // The pictures of this level and the next ones, where the site brings them on demand.
    if (level == &drawn) Game::LevelCollectionManager::PrefetchImages(drawn);
    else SystemManager::GameSystem()->Level().PrefetchLevelImages(language, tag, levelIndex);
    UpdateNotificationHintWord();
    SystemManager::UI()->View().ChangeView(ViewType::Game, false);
}

bool GameManager::StartMixedPractice(std::int32_t startQuestion) {
    using Strategy::Category::MixedPractice;
    // Continues the running set only from a later question: with 10 questions, 1 to 9 continue,
    // while 0 or 10 draws a new set. Continuing keeps the questions, their tags and the option
    // order as they are.
    const bool goOn = mixed && startQuestion > 0 && startQuestion < QuestionCount();
    if (!goOn) {
        const auto language = SystemManager::Localization()->CurrentLanguage();
        auto pool = MixedPractice::LoadedPool(language);
        // The questions of the last answers are not asked again soon.
        std::set<std::string> recent;
        const auto rows = learning.Log().Rows();
        // Takes the last 200 rows: 250 rows start at 50. The comparison comes first because the
        // unsigned subtraction would wrap around with fewer than 200.
        for (std::size_t i = rows.size() > 200 ? rows.size() - 200 : 0; i < rows.size(); ++i) recent.insert(rows[i].question);
        auto drawn = MixedPractice::Build(learning.Ratings(), pool, recent, ConstValue::category2QuestionCount,
                                          mixedFixedDifficulty());
        if (drawn.empty()) {
            Engine::Log::Error("Mixed practice: no practice question is loaded for " + std::string(ToString(language)) + ".");
            // Returns before any member is changed, so a level already in progress keeps its
            // state.
            return false;
        }
        std::vector<Core::Question> questions;
        questionTags.clear();
        for (auto& d : drawn) {
            // Entry i is the tag of question i. RandomLevelOptions shuffles options but not
            // questions, so the two lists stay aligned.
            questionTags.push_back(d.tag);
            questions.push_back(std::move(d.question));
        }
        currentLevel = RandomLevelOptions(Core::Level(std::move(questions)));
        // Its pictures come now, where the site brings them on demand.
        Game::LevelCollectionManager::PrefetchImages(currentLevel);
        startQuestion = 0;
    }
    mixed = true;
    currentGameMode = GameMode::Normal;
    // Stands for the whole set, though its questions may differ in tag; QuestionTag gives the one
    // of a single question. The list is not empty here, since an empty draw has returned and
    // continuing requires at least two questions.
    currentTag = questionTags.front();
    currentLevelIndex = SystemManager::Player()->GetCurrentLevel(currentTag, currentGameMode);
    // Nothing of a tag's own levels is at stake: no recovery offer, no unlocking.
    isNewLevel = false;
    correctCount = startQuestion;
    wrongCount = 0;
    currentQuestionIndex = startQuestion;
    chosenText.clear();
    itemsUsed.clear();
    UpdateNotificationHintWord();
    SystemManager::UI()->View().ChangeView(ViewType::Game, false);
    return true;
}

GameManager::TagType GameManager::QuestionTag(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(questionTags.size())) return currentTag;
    return questionTags[static_cast<std::size_t>(index)];
}

void GameManager::NoteItemUsed(const std::string& item) {
    if (!itemsUsed.empty()) itemsUsed += ' ';
    itemsUsed += item;
}

// Must run before currentQuestionIndex moves on, because the question and its tag are read through
// it.
void GameManager::RecordAnswer(bool isAnswer, bool timedOut) {
    const auto* question = CurrentQuestion();
    if (!question) return;
    Player::AnswerRecord r;
    r.time = std::chrono::duration_cast<std::chrono::seconds>(Engine::WallClock::Now().time_since_epoch()).count();
    r.language = std::string(ToString(SystemManager::Localization()->CurrentLanguage()));
    r.tag = std::string(ToString(QuestionTag(currentQuestionIndex)));
    // Stored difficulty stays within 1 to 3: 0 becomes 1 and 5 becomes 3.
    r.difficulty = std::clamp(question->info.difficulty, 1, 3);
    r.level = currentLevelIndex + 1;
    r.question = question->text;
    r.chosen = timedOut ? std::string() : chosenText;
    r.result = timedOut ? Player::AnswerRecord::Result::Timeout
                        : (isAnswer ? Player::AnswerRecord::Result::Right : Player::AnswerRecord::Result::Wrong);
    r.seconds = answerClock ? std::max(0.0, answerClock()) : 0.0;
    // A timeout without a usable clock reading counts as the full time allowed.
    if (timedOut && r.seconds <= 0) r.seconds = ConstValue::gameTime;
    r.items = itemsUsed;
    learning.Record(std::move(r));
    // Both belong to a single answer; left in place they would be written into the next record
    // too.
    chosenText.clear();
    itemsUsed.clear();
}

void GameManager::SelectOption(const Core::Option& option) {
    // Set before the other overload runs, since that one records the text and clears it.
    chosenText = option.text;
    SelectOption(option.isAnswer);
}

// Shuffles each question's options by sorting their indices on random 128-bit keys; equal keys
// fall back to the index. The given level is left untouched.
Core::Level GameManager::RandomLevelOptions(const Core::Level& level) const {
    std::vector<Core::Question> questions;
    questions.reserve(level.questions.size());
    for (const auto& question : level.questions) {
        std::vector<std::pair<std::array<std::uint64_t, 2>, std::size_t>> keys;
        keys.reserve(question.options.size());
        for (std::size_t i = 0; i < question.options.size(); ++i) keys.emplace_back(Engine::Random::Key128(), i);
        std::sort(keys.begin(), keys.end());
        std::vector<Core::Option> options;
        options.reserve(keys.size());
        for (const auto& [key, index] : keys) options.push_back(question.options[index]);
        questions.emplace_back(question.info, question.text, std::move(options));
    }
    if (!questions.empty() &&
        !SystemManager::Strategy()->Guide().IsGuideComplete(Strategy::Guide::GuideType::QuestionAndOptions)) {
        auto& first = questions.front().options;
        // Until the guide is complete, the first question shows its right answer first. The stable
        // sort keeps the shuffled order of the rest: wrong A, right, wrong B becomes right, wrong
        // A, wrong B.
        std::stable_sort(first.begin(), first.end(),
                         [](const Core::Option& a, const Core::Option& b) { return a.isAnswer && !b.isAnswer; });
    }
    return Core::Level(std::move(questions));
}

void GameManager::SelectOption(bool isAnswer) {
    RecordAnswer(isAnswer, false);
    onQuestionStop.Invoke(isAnswer);
    if (isAnswer) {
        ++correctCount;
        auto* player = SystemManager::Player();
        if (currentQuestionIndex >= QuestionCount() - 1) {
            // Progress is unlocked before the stop event, so its listeners already see the new
            // state, and saving comes last to include what they change.
            if (!mixed) player->UnlockNewLevel(currentTag, currentGameMode, isNewLevel);
            onGameStop.Invoke(true);
            SaveProgress();
        } else {
            if (!mixed) player->UnlockNewQuestion(currentTag, currentGameMode, currentQuestionIndex, isNewLevel);
            // The unlock above needs the index of the question just answered, while the hint word
            // and the listeners below need the next one.
            ++currentQuestionIndex;
            UpdateNotificationHintWord();
            onNextQuestion.Invoke(true);
        }
    } else {
        // One wrong answer ends the level. The index stays on the failed question, which is where
        // Recovery resumes.
        ++wrongCount;
        onGameStop.Invoke(false);
        SaveProgress();
    }
}

void GameManager::Timeout() {
    RecordAnswer(false, true);
    onTimeout.Invoke();
    onGameStop.Invoke(false);
    SaveProgress();
}

void GameManager::SaveProgress() {
    // After every listener of the level's end (progression, streak, screens) has run.
    // The level's answers land in the same transaction.
    learning.SaveWithRecords();
}

void GameManager::GameStopHandler(bool won) {
    if (!won && !mixed) SystemManager::Player()->LevelFailed(currentTag, currentGameMode);
}

void GameManager::TryAgain() {
    if (mixed) {
        StartMixedPractice();
        return;
    }
    StartGame(currentTag, currentGameMode, currentLevelIndex, 0);
}

void GameManager::Recovery() {
    SystemManager::UI()->View().TryQuitView(false);
    if (mixed) {
        StartMixedPractice(currentQuestionIndex);
        return;
    }
    StartGame(currentTag, currentGameMode, currentLevelIndex, currentQuestionIndex);
}

// Unlocks everything from the current question to the end as if it had been answered. With 10
// questions and index 7, questions 7 and 8 are unlocked one by one, then index 9 unlocks the next
// level. A mixed set only shows the win screen and saves.
void GameManager::Skip() {
    if (mixed) {
        SystemManager::UI()->View().ChangeView(ViewType::Win, false);
        SaveProgress();
        return;
    }
    if (isNewLevel) SystemManager::Analytics()->LogSkipLevel(currentLevelIndex, currentQuestionIndex, currentTag);
    auto* player = SystemManager::Player();
    std::int32_t last = QuestionCount() - 1;
    for (std::int32_t q = currentQuestionIndex; q <= last; ++q) {
        if (q == last) {
            player->UnlockNewLevel(currentTag, currentGameMode, isNewLevel);
        } else {
            player->UnlockNewQuestion(currentTag, currentGameMode, q, isNewLevel);
        }
    }
    int n = SystemManager::Localization()->GetLevelCount(currentTag);
    // With 20 levels, index 18 leads to the win screen and index 19 to the all-complete screen.
    SystemManager::UI()->View().ChangeView(currentLevelIndex < n - 1 ? ViewType::Win : ViewType::AllComplete, false);
    SaveProgress();
}

void GameManager::SkipQuestion() {
    if (mixed) {
        if (currentQuestionIndex >= QuestionCount() - 1) {
            Skip();
            return;
        }
        // The raised index is at least 1 and still within the set, so StartMixedPractice continues
        // it instead of drawing a new one.
        ++currentQuestionIndex;
        SystemManager::UI()->View().TryQuitView(false);
        StartMixedPractice(currentQuestionIndex);
        return;
    }
    // The position comes from the player's record, not from currentQuestionIndex. With 10
    // questions, a stored 4 is unlocked and play resumes at 5; a stored 9 skips the whole level.
    std::int32_t q = SystemManager::Player()->GetLevelData(currentTag, currentGameMode).UnlockQuestion();
    if (q >= QuestionCount() - 1) {
        Skip();
        return;
    }
    SystemManager::Player()->UnlockNewQuestion(currentTag, currentGameMode, q, isNewLevel);
    currentQuestionIndex = q + 1;
    Recovery();
}

void GameManager::UpdateNotificationHintWord() {
    const Core::Question* question = CurrentQuestion();
    if (!question) return;
    auto it = std::find_if(question->options.begin(), question->options.end(),
                           [](const Core::Option& o) { return o.isAnswer; });
    // Without a right option the previous hint word stays.
    if (it == question->options.end()) return;
    if (auto* notification = SystemManager::Notification()) notification->SetHintWord(it->text, currentTag, currentGameMode);
}

// The pointer leads into currentLevel and must not be kept past the next start, which replaces the
// questions.
const Core::Question* GameManager::CurrentQuestion() const {
    if (currentQuestionIndex < 0 || currentQuestionIndex >= QuestionCount()) return nullptr;
    return &currentLevel.questions[static_cast<std::size_t>(currentQuestionIndex)];
}

const std::string& GameManager::QuestionText() const {
    // Returned by reference, so the empty fallback has to outlive the call.
    static const std::string empty;
    const auto* q = CurrentQuestion();
    return q ? q->text : empty;
}

const std::vector<Core::Option>& GameManager::Options() const {
    static const std::vector<Core::Option> none;
    const auto* q = CurrentQuestion();
    return q ? q->options : none;
}

}  // namespace Brindle::Game
