#pragma once
// The surroundings of a whole-game test: a fresh data directory named after the test, an
// English system locale, a frozen calendar clock and a clean engine; all undone afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "FrameworkTools/DateTime.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Consent.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Images.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/Templates.h"

namespace TestSupport {

class GameSandbox {
public:
    // Makes <temp>/<prefix>-<pid>-<suite>-<test>/data the data directory and returns the folder.
    static std::filesystem::path Enter(const std::string& prefix, const FrameworkTools::DateTime& now) {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto root = std::filesystem::temp_directory_path() /
                    (prefix + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        Engine::Paths::SetDataDir((root / "data").string());
        Engine::Prefs::Reset();
        Engine::Platform::SetLocaleOverride("en_US.UTF-8");
        Engine::WallClock::Set(now.ToTimePoint(), true);
        return root;
    }

    static void Leave(const std::filesystem::path& root) {
        Engine::Platform::SetLocaleOverride(std::nullopt);
        Engine::Templates::Clear();
        Engine::Prefs::Reset();
        Engine::WallClock::UseSystemClock();
        std::filesystem::remove_all(root);
    }

    // No objects, routines, input or cached pictures; the virtual clock at zero; the ad
    // provider as in a fresh process.
    static void ResetEngine() {
        Engine::Scene::Clear();
        Engine::Routines::Clear();
        Engine::Time::Reset(Engine::ClockMode::FixedStep);
        Engine::Application::Reset();
        Engine::Input::Reset();
        Engine::MainThread::BindToCurrentThread();
        Engine::Consent::Reset();
        Engine::Ads::Reset();
        Engine::Resources::ResetWarnings();
        Engine::Images::ClearCache();
        Engine::SpriteAtlases::ClearCache();
    }
};

}  // namespace TestSupport
