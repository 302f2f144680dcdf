/*
 * Joins the answer log with the skill ratings derived from it and opens both lazily. Record feeds
 * an answer to the ratings and then to the log's queue; SaveWithRecords later writes that queue in
 * one batch with the storage data. Ratings are not stored here but recomputed from the log's rows
 * whenever ratingsBuilt is false.
 */
#include "game/Player/LearningRecord.h"

#include <map>
#include <set>

#include "GameFramework/Runtime/Localization/Language.h"
#include "engine/prefs/PrefStore.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"

namespace Brindle::Player {

void LearningRecord::EnsureOpen() {
    if (log.IsOpen()) return;
    log.Open(Engine::Prefs::Store());
    ratingsBuilt = false;
}

AnswerLog& LearningRecord::Log() {
    EnsureOpen();
    return log;
}

SkillRatings& LearningRecord::Ratings() {
    EnsureOpen();
    if (!ratingsBuilt) RebuildRatings();
    return ratings;
}

void LearningRecord::Record(AnswerRecord record) {
    // Brings the ratings up to date before the new answer enters the log. If a rebuild ran after
    // log.Add, it would already include this row and Apply would count it twice.
    Ratings();
    Strategy::Category::TagType tag{};
    if (Strategy::Category::TryParse(record.tag, tag)) {
        ratings.Apply(tag, record.difficulty, record.result == AnswerRecord::Result::Right, record.seconds, record.time);
    }
    log.Add(std::move(record));
}

void LearningRecord::RebuildRatings() {
    EnsureOpen();
    // Set after EnsureOpen, which clears the flag when it opens the log.
    ratingsBuilt = true;
    // The questions of every collection loaded now, by language and tag; a tag whose
    // collection is not loaded keeps its rows (nothing says they are gone).
    std::map<std::pair<std::string, std::string>, std::set<std::string>> known;
    auto* strategy = SystemManager::Strategy();
    auto usable = [&](const AnswerRecord& row) {
        Strategy::Category::TagType tag{};
        GameFramework::Localization::Language language{};
        if (!strategy || !Strategy::Category::TryParse(row.tag, tag) || tag == Strategy::Category::TagType::Normal ||
            !GameFramework::Localization::TryParse(row.language, language)) {
            return true;
        }
        // Question texts are gathered once per language and tag, then reused for the remaining
        // rows of that pair.
        auto key = std::make_pair(row.language, row.tag);
        auto it = known.find(key);
        if (it == known.end()) {
            std::set<std::string> texts;
            for (const auto& [index, question] : strategy->Category().GetCollection(language, tag)) texts.insert(question.text);
            it = known.emplace(key, std::move(texts)).first;
        }
        return it->second.empty() || it->second.contains(row.question);
    };
    ratings.Rebuild(log.Rows(), usable);
}

void LearningRecord::SaveWithRecords() {
    auto* storage = SystemManager::Storage();
    if (!log.IsOpen() || log.PendingCount() == 0) {
        if (storage) storage->SaveStorageData();
        return;
    }
    auto& store = Engine::Prefs::Store();
    if (!storage) {
        store.BeginBatch();
        const bool wrote = log.Flush(store);
        // CommitBatch stands first so that the batch is closed even when the flush failed.
        if (store.CommitBatch() && wrote) log.Landed();
        return;
    }
    // The flush sits between BeginSave and EndSave so that answers and records share one batch. On
    // failure the rows stay pending for the next save.
    storage->BeginSave();
    const bool wrote = log.Flush(store);
    storage->SaveStorageData();
    if (storage->EndSave() && wrote) log.Landed();
}

void LearningRecord::Reset() {
    // A fresh log also discards answers still waiting to be written.
    log = AnswerLog();
    ratings.Clear();
    ratingsBuilt = false;
}

}  // namespace Brindle::Player
