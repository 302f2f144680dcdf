#pragma once
// The surroundings of a whole-game test: a clean engine, a fresh data directory named after
// the test, an English system locale and a frozen calendar clock; all undone afterwards.
#include <filesystem>
#include <string>

#include "FrameworkTools/DateTime.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TestFolder.h"

namespace TestSupport {

class GameSandbox {
public:
    // Makes <temp>/<prefix>-<pid>-<suite>-<test>/data the data directory and returns the folder.
    static std::filesystem::path Enter(const std::string& prefix, const FrameworkTools::DateTime& now) {
        ResetEngine();
        auto root = FreshTestFolder(prefix);
        std::filesystem::create_directories(root / "data");
        Engine::Paths::SetDataDir((root / "data").string());
        Engine::Platform::SetLocaleOverride("en_US.UTF-8");
        Engine::WallClock::Set(now.ToTimePoint(), true);
        return root;
    }

    static void Leave(const std::filesystem::path& root) {
        ResetEngine();
        std::filesystem::remove_all(root);
    }
};

}  // namespace TestSupport
