#pragma once
// What the game knows of the player's learning: the answer table and the ratings made from
// it. Opened on first use; the ratings are rebuilt from the table when asked (leaving out
// questions no longer in the loaded content) and moved on by every answer.
#include <cstdint>
#include <string>

#include "game/Player/AnswerLog.h"
#include "game/Player/SkillRatings.h"

namespace Brindle::Player {

class LearningRecord {
public:
    AnswerLog& Log();
    SkillRatings& Ratings();

    // Keeps the answer and moves the ratings on (a question without a known tag is kept
    // only in the history).
    void Record(AnswerRecord record);
    // From the table again, against the content loaded now.
    void RebuildRatings();
    // Inside the storage's save: the waiting answers land with the records or not at all.
    // Saves the records either way.
    void SaveWithRecords();
    // Closes the table (tests, a changed data directory): the next use reads it again.
    void Reset();

private:
    void EnsureOpen();

    AnswerLog log;
    SkillRatings ratings;
    bool ratingsBuilt = false;
};

}  // namespace Brindle::Player
