/*
 * Carries out the debug tools on the running game. Each tool looks up its managers at the moment
 * of use and does nothing when one it needs is missing. Changes to gems and levels are followed by
 * a log line and then a save request. The stopwatch pair stands apart and touches no game state.
 */
#include "game/Test/TestMethod.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameFramework/Runtime/Localization/TextFormat.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/LevelData.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"
#include "game/Test/LogManager.h"

namespace Brindle::Test {

namespace {

void Save() {
    if (auto* storage = SystemManager::Storage()) storage->RequestSave();
}

// Question count of a standard level in the current language; 0 when it is not loaded.
int QuestionCount(std::int32_t level) {
    auto* game = SystemManager::GameSystem();
    auto* localization = SystemManager::Localization();
    // With 0 UnlockLevel runs no question steps and goes straight on to unlocking the next level.
    if (!game || !localization) return 0;
    const Core::LevelCollection* collection = nullptr;
    if (!game->Level().TryGetLevelCollection(localization->CurrentLanguage(), Strategy::Category::TagType::Normal,
                                             collection)) {
        return 0;
    }
    const Core::Level* found = nullptr;
    if (!Game::LevelCollectionManager::TryGetLevel(*collection, level, found)) return 0;
    return static_cast<int>(found->questions.size());
}

}  // namespace

void TestMethod::UpdateCoin(std::int64_t offset) {
    auto* player = SystemManager::Player();
    if (!player) return;
    player->AddGemBalance(offset);
    // The balance is read back after the change, so it can differ from the old one by less than
    // the offset.
    LogManager::Log("Test: gems " + std::to_string(offset) + ", balance " + std::to_string(player->GemBalance()),
                    false);
    Save();
}

void TestMethod::UnlockLevel(std::int32_t level) {
    auto* player = SystemManager::Player();
    auto* localization = SystemManager::Localization();
    if (!player || !localization) return;
    using Strategy::Category::TagType;
    const int count = localization->GetLevelCount(TagType::Normal);
    // std::clamp below needs an upper bound that is not under its lower one.
    if (count <= 0) return;
    level = std::clamp(level, 0, count - 1);
    auto& data = player->GetLevelData(TagType::Normal, GameMode::Normal);
    while (data.UnlockLevel() < level) {
        const std::int32_t unlocked = data.UnlockLevel();
        const int questions = QuestionCount(unlocked);
        // Stops short of the last question: with 5 questions and a start at 0, q runs from 0 to 3,
        // and UnlockNewLevel does the rest.
        for (int q = data.UnlockQuestion(); q < questions - 1; ++q) {
            player->UnlockNewQuestion(TagType::Normal, GameMode::Normal, q, true);
        }
        player->UnlockNewLevel(TagType::Normal, GameMode::Normal, true);
        // Without this check a call that unlocks nothing would keep the loop running for ever.
        if (data.UnlockLevel() == unlocked) break;  // the last level: nothing further to unlock
    }
    player->SetCurrentLevel(TagType::Normal, GameMode::Normal, level);
    LogManager::Log("Test: unlocked to level " + std::to_string(level + 1), false);
    Save();
}

void TestMethod::Hint() {
    if (auto* game = SystemManager::GameSystem()) game->Game().TestHint();
}

// A steady clock, so a change of the system time cannot bend the result.
TestMethod::Stopwatch TestMethod::StartStopwatch() { return std::chrono::steady_clock::now(); }

double TestMethod::StopStopwatch(Stopwatch watch, const std::string& format) {
    // The clock is read first, which keeps formatting and logging out of the measured time.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - watch).count();
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.2f", ms);
    LogManager::Log(GameFramework::Localization::TextFormat::Format(format, {figure}));
    return ms;
}

}  // namespace Brindle::Test
