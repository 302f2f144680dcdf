/*
 * Each read and write joins its parts into one key and goes straight to the engine's store, so a
 * read needs parts that join to the same key as the write.
 */
#include "GameFramework/Runtime/Storage/PlayerPrefs.h"

#include "engine/prefs/PrefStore.h"

namespace GameFramework::Storage {

void PlayerPrefs::SetPrefInt(std::int32_t value, const PathParts& parts) {
    Engine::Prefs::Store().SetInt(Path::GetPrefKey(parts), value);
}

void PlayerPrefs::SetPrefString(const std::string& value, const PathParts& parts) {
    Engine::Prefs::Store().SetString(Path::GetPrefKey(parts), value);
}

bool PlayerPrefs::TryGetPrefInt(std::int32_t& value, const PathParts& parts) {
    return Engine::Prefs::Store().TryGetInt(Path::GetPrefKey(parts), value);
}

bool PlayerPrefs::TryGetPrefString(std::string& value, const PathParts& parts) {
    return Engine::Prefs::Store().TryGetString(Path::GetPrefKey(parts), value);
}

// The batch lasts as long as the object, so keep it in a named local; a temporary would commit at
// the end of its own statement.
PlayerPrefs::Transaction::Transaction() { Engine::Prefs::Store().BeginBatch(); }

PlayerPrefs::Transaction::~Transaction() { Engine::Prefs::Store().CommitBatch(); }

}  // namespace GameFramework::Storage
