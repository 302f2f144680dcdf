#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Storage/Path.h"
#include "GameFramework/Runtime/Storage/StorageSystem.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TestFolder.h"

// A clean engine with a data directory of its own, and so a preferences.db of its own, for
// one test.
struct TempDataDir {
    TempDataDir() {
        TestSupport::ResetEngine();
        dir = TestSupport::FreshTestFolder("brindle-storage");
        Engine::Paths::SetDataDir(dir.string());
    }
    ~TempDataDir() {
        TestSupport::ResetEngine();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

inline std::string Stored(const std::string& key) {
    std::string text;
    Engine::Prefs::Store().TryGetString(key, text);
    return text;
}

class StorageTest : public ::testing::Test {
protected:
    TempDataDir data_;
    const std::filesystem::path& dir_ = data_.dir;
};

// Records every key written through the storage system, in order.
template <typename Base>
class RecordingStorage : public Base {
public:
    using Base::Base;
    void SaveStringStorageData(const std::string& text, const GameFramework::Storage::PathParts& paths) override {
        written.push_back(GameFramework::Storage::Path::GetPrefKey(paths));
        Base::SaveStringStorageData(text, paths);
    }
    std::vector<std::string> written;
};
