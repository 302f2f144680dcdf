/*
 * Turns path parts into one flat key and passes reads, writes and batches to the engine's
 * preference store. A Transaction opens a batch when constructed and closes it once, through
 * Commit or at the end of its scope.
 */
#include "GameFramework/Runtime/Storage/PlayerPrefs.h"

#include "engine/prefs/PrefStore.h"

namespace GameFramework::Storage {

bool PlayerPrefs::SetPrefInt(std::int32_t value, const PathParts& parts) {
    return Engine::Prefs::Store().SetInt(Path::GetPrefKey(parts), value);
}

bool PlayerPrefs::SetPrefString(const std::string& value, const PathParts& parts) {
    return Engine::Prefs::Store().SetString(Path::GetPrefKey(parts), value);
}

bool PlayerPrefs::TryGetPrefInt(std::int32_t& value, const PathParts& parts) {
    return Engine::Prefs::Store().TryGetInt(Path::GetPrefKey(parts), value);
}

bool PlayerPrefs::TryGetPrefString(std::string& value, const PathParts& parts) {
    return Engine::Prefs::Store().TryGetString(Path::GetPrefKey(parts), value);
}

void PlayerPrefs::BeginTransaction() { Engine::Prefs::Store().BeginBatch(); }

bool PlayerPrefs::CommitTransaction() { return Engine::Prefs::Store().CommitBatch(); }

PlayerPrefs::Transaction::Transaction() { BeginTransaction(); }

PlayerPrefs::Transaction::~Transaction() {
    // The result is dropped here; call Commit to learn whether the writes landed.
    if (open) CommitTransaction();
}

bool PlayerPrefs::Transaction::Commit() {
    if (!open) return true;
    // Cleared first so that the destructor does not commit again and close an enclosing batch.
    open = false;
    return CommitTransaction();
}

}  // namespace GameFramework::Storage
