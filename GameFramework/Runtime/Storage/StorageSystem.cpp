/*
 * Turns records into JSON text and back, and passes that text to the preference store and plain
 * file contents to the data directory. Saving a record runs through ToStoredText and then the
 * virtual string save, so an override of the latter receives records too. BeginSave and EndSave
 * must pair up: they share a depth counter and the list of records noted in between.
 */
#include "GameFramework/Runtime/Storage/StorageSystem.h"

#include <nlohmann/json.hpp>

#include "GameFramework/Runtime/Storage/File.h"
#include "GameFramework/Runtime/Storage/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace GameFramework::Storage {
namespace {
StorageSystem* instance = nullptr;
}

StorageSystem::StorageSystem() : persistentDataPath(Engine::Paths::DataDir()) { instance = this; }

StorageSystem::~StorageSystem() {
    // A system constructed later may have taken the slot; destroying the older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

StorageSystem* StorageSystem::Instance() { return instance; }

std::string StorageSystem::ToStoredText(const StorageData& record) {
    StorageJson::Out out;
    record.WriteJson(out);
    return out.dump();
}

bool StorageSystem::ParseStoredText(const std::string& text, StorageData& record, const PathParts& paths) {
    const std::string key = Path::GetPrefKey(paths);
    // With exceptions turned off, malformed text yields a discarded value, tested below, instead
    // of a throw.
    auto parsed = StorageJson::In::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Covers an empty text and null as well: the record counts as not stored.
        // The text goes into the log (shortened) so that what was lost can still be seen.
        std::string shown = text.size() > 200 ? text.substr(0, 200) + "..." : text;
        Engine::Log::Error("Stored record " + key + " cannot be read (" +
                           (parsed.is_discarded() ? std::string("not JSON") : std::string("not a JSON object")) +
                           "); its defaults are used and stored. It held: " + shown);
        return false;
    }
    std::vector<std::string> errors;
    record.ReadJson(parsed, errors);
    // Runs after ReadJson so that it sees the loaded values; problems from both are only logged,
    // and the load still succeeds.
    record.CheckStoredValues(errors);
    for (const auto& e : errors) Engine::Log::Warning("Stored record " + key + ": " + e + ".");
    return true;
}

void StorageSystem::BeginSave() {
    // Only the outermost save clears the list; a nested one keeps what was already noted.
    if (saveDepth++ == 0) writtenInSave.clear();
    PlayerPrefs::BeginTransaction();
}

bool StorageSystem::EndSave() {
    const bool landed = PlayerPrefs::CommitTransaction();
    // With two nested saves the depth goes 2, 1, 0: the inner call returns true here, and the
    // outer one goes on to report the commit's result.
    if (saveDepth == 0 || --saveDepth > 0) return true;
    auto written = std::move(writtenInSave);
    writtenInSave.clear();
    if (!landed) {
        for (auto* record : written) record->SetIsDirty(true);
    }
    return landed;
}

void StorageSystem::NoteWritten(StorageData& record) {
    // The pointer is not owned, so the record must live until the outermost EndSave; outside a
    // save the call is ignored.
    if (saveDepth > 0) writtenInSave.push_back(&record);
}

void StorageSystem::SaveStorageData(const StorageData& record, const PathParts& paths) {
    SaveStringStorageData(ToStoredText(record), paths);
}

void StorageSystem::SaveStringStorageData(const std::string& text, const PathParts& paths) {
    PlayerPrefs::SetPrefString(text, paths);
}

bool StorageSystem::TryLoadStringStorageData(std::string& text, const PathParts& paths) {
    return PlayerPrefs::TryGetPrefString(text, paths);
}

bool StorageSystem::SaveFile(const std::string& contents, const PathParts& paths) {
    return File::SaveFile(contents, persistentDataPath, paths);
}

bool StorageSystem::TryLoadFile(std::string& contents, const PathParts& paths) {
    return File::TryLoadFile(contents, persistentDataPath, paths);
}

}  // namespace GameFramework::Storage
