/*
 * Holds plain level counters and a hint word, with setters that assign directly and mark nothing.
 * A change reaches storage because the caller got the object through PlayerData's non-const
 * LevelDatas(), which marks the player record when it is called, not when the element is changed.
 */
#pragma once
#include <cstdint>
#include <string>

namespace Brindle::Storage {

// Progress in one language and tag; stored inside the player record.
class LevelData {
public:
    // Is 0 in a new object, also in one that operator[] has just added to the level table.
    std::int32_t UnlockLevel() const { return unlockLevel; }
    void SetUnlockLevel(std::int32_t v) { unlockLevel = v; }
    std::int32_t UnlockQuestion() const { return unlockQuestion; }
    void SetUnlockQuestion(std::int32_t v) { unlockQuestion = v; }
    std::int32_t UnlockLevelFailCount() const { return unlockLevelFailCount; }
    void SetUnlockLevelFailCount(std::int32_t v) { unlockLevelFailCount = v; }
    std::int32_t CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(std::int32_t v) { currentLevel = v; }
    const std::string& HintWord() const { return hintWord; }
    void SetHintWord(std::string v) { hintWord = std::move(v); }

    template <typename V>
    void Fields(V& v) {
        v("unlockLevel", unlockLevel);
        v("unlockQuestion", unlockQuestion);
        v("unlockLevelFailCount", unlockLevelFailCount);
        v("currentLevel", currentLevel);
        v("hintWord", hintWord);
    }

    // Compares the four counters and hintWord.
    bool operator==(const LevelData&) const = default;

private:
    std::int32_t unlockLevel = 0;
    std::int32_t unlockQuestion = 0;
    std::int32_t unlockLevelFailCount = 0;
    std::int32_t currentLevel = 0;
    std::string hintWord;
};

}  // namespace Brindle::Storage
