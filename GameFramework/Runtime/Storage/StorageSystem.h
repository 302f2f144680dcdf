#pragma once
// The framework's storage system: records as JSON texts in the preference store, plain
// files under the data directory. The game derives its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Storage/Path.h"
#include "GameFramework/Runtime/Storage/StorageData.h"

namespace GameFramework::Storage {

class StorageSystem {
public:
    // Becomes Instance().
    StorageSystem();
    virtual ~StorageSystem();
    StorageSystem(const StorageSystem&) = delete;
    StorageSystem& operator=(const StorageSystem&) = delete;

    // The storage system constructed last.
    static StorageSystem* Instance();

    const std::string& PersistentDataPath() const { return persistentDataPath; }

    // The record's stored form under the key of `paths`.
    void SaveStorageData(const StorageData& record, const PathParts& paths);
    // Reads the text under the key of `paths` into a record made by `make`. False (record
    // absent) when nothing is stored, or when the text is empty, null or unreadable; the
    // last is logged and the caller takes the defaults.
    template <typename T, typename Make>
    bool TryLoadStorageData(std::unique_ptr<T>& record, const PathParts& paths, Make&& make) {
        record.reset();
        std::string text;
        if (!TryLoadStringStorageData(text, paths)) return false;
        std::unique_ptr<T> fresh = make();
        if (!ParseStoredText(text, *fresh, paths)) return false;
        record = std::move(fresh);
        return true;
    }
    template <typename T>
    bool TryLoadStorageData(std::unique_ptr<T>& record, const PathParts& paths) {
        return TryLoadStorageData(record, paths, [] { return std::make_unique<T>(); });
    }

    // Records written between BeginSave and EndSave reach the store together or not at all.
    // When they do not (the store stayed locked past its wait, say), each record noted with
    // NoteWritten turns dirty again, so that the next save writes it once more. Saves nest;
    // the outermost decides, and its EndSave is false when the writes did not land.
    void BeginSave();
    bool EndSave();
    void NoteWritten(StorageData& record);

    virtual void SaveStringStorageData(const std::string& text, const PathParts& paths);
    virtual bool TryLoadStringStorageData(std::string& text, const PathParts& paths);

    bool SaveFile(const std::string& contents, const PathParts& paths);
    bool TryLoadFile(std::string& contents, const PathParts& paths);

    // The stored form of a record as text.
    static std::string ToStoredText(const StorageData& record);
    // Reads `text` into `record`; false (logged, naming the key) when it is not a JSON object.
    static bool ParseStoredText(const std::string& text, StorageData& record, const PathParts& paths);

protected:
    std::string persistentDataPath;

private:
    int saveDepth = 0;
    std::vector<StorageData*> writtenInSave;
};

}  // namespace GameFramework::Storage
