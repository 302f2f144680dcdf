#pragma once
// Boots the whole game headless through the test driver on the real content (build
// resources), with a fresh data directory per test, and opens levels on the game screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>

#include "FrameworkTools/DateTime.h"
#include "app/GameHarness.h"
#include "GameSandbox.h"
#include "Runtime/Core/LevelCollectionJson.h"
#include "Runtime/Core/SafetyUtils.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"
#include "engine/platform/Consent.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Images.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/Templates.h"
#include "engine/testing/TestDriver.h"
#include "game/Game/GameSystemManager.h"
#include "game/Audio/AudioController.h"
#include "game/GameScene.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/Game/GameTemplates.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

namespace PlayTesting {

using Brindle::GameMode;
using Brindle::Strategy::Category::TagType;
using Brindle::UI::Game::GameTemplates;
using Brindle::UI::Game::GameViewController;
using Brindle::UI::View::ViewType;
using GameFramework::Localization::Language;

inline constexpr const char* kGameViewPath = "Canvas/ViewLayer/Game";

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = TestSupport::GameSandbox::Enter("brindle-play", FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        Engine::Paths::SetResourcesDir(BRINDLE_TEST_RESOURCES);
        if (editCollection_) OverlayCollection();
        Brindle::RegisterScreenTemplates();
        Boot();
    }

    void TearDown() override {
        ShutDown();
        TestSupport::GameSandbox::Leave(root_);
    }

    // The real resources, but the English standard collection as editCollection_ leaves it
    // (everything else is linked in).
    void OverlayCollection() {
        namespace fs = std::filesystem;
        const fs::path real = BRINDLE_TEST_RESOURCES;
        const fs::path overlay = root_ / "resources";
        const fs::path edited = fs::path("Brindle/Levels/English/Normal/Normal");
        // Links every entry of `dir` but the one on the way to the edited collection.
        std::function<void(const fs::path&, const fs::path&)> link = [&](const fs::path& rel, const fs::path& towards) {
            fs::create_directories(overlay / rel);
            auto next = towards.begin();
            const fs::path step = next == towards.end() ? fs::path() : *next;
            fs::path rest;
            for (auto it = std::next(next); next != towards.end() && it != towards.end(); ++it) rest /= *it;
            for (const auto& entry : fs::directory_iterator(real / rel)) {
                const auto name = entry.path().filename();
                if (name == step) {
                    if (rest.empty()) continue;
                    link(rel / name, rest);
                } else {
                    fs::create_directory_symlink(entry.path(), overlay / rel / name);
                }
            }
        };
        link("", edited);
        std::vector<std::uint8_t> bytes;
        {
            std::ifstream in(real / edited / "Level.bytes", std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        auto collection = Brindle::Game::LevelCollectionManager::ParseLevelCollectionData(bytes);
        editCollection_(collection);
        auto packed = Brindle::Core::LevelCollectionJson::PackLevelCollectionData(collection, Brindle::Core::SafetyUtils::SecretKey());
        fs::create_directories(overlay / edited);
        std::ofstream(overlay / edited / "Level.bytes", std::ios::binary)
            << packed;
        Engine::Paths::SetResourcesDir(overlay.string());
    }

    // A launch on the data directory: scene, start-up, content loaded.
    void Boot() {
        const bool loaded = game_.Boot({.dataDir = root_ / "data", .beforeScene = beforeLaunch_});
        driver_ = &game_.Driver();
        ASSERT_TRUE(loaded);
    }

    // Ends the run the way a player does (records saved); the engine is then as the next
    // launch finds it.
    void ShutDown() {
        game_.ShutDown();
        driver_ = nullptr;
    }

    // The next launch on the same data directory: as a new process finds it.
    void Relaunch() {
        ShutDown();
        Boot();
    }

    void Frames(int n) { game_.Frames(n); }
    void Seconds(double s) { game_.Seconds(s); }

    static Brindle::Player::PlayerManager& Player() { return *Brindle::SystemManager::Player(); }
    static Brindle::Game::GameManager& Game() { return Brindle::SystemManager::GameSystem()->Game(); }
    static Brindle::Storage::LevelData& Data() { return Player().GetLevelData(TagType::Normal, GameMode::Normal); }

    static void CompleteGameLessons() { App::GameHarness::ReadLessons(); }
    // Lessons read, today's reward offered, the rate prompt seen.
    static void Quiet() { App::GameHarness::Quiet(); }

    // The first (level, question) of the English standard collection whose question matches.
    static bool FindQuestion(const std::function<bool(const Brindle::Core::Question&)>& match, int& level, int& question) {
        return App::GameHarness::FindQuestion(match, level, question);
    }

    // Opens the level (as the newest unlocked one) at a question and waits until the game
    // screen is fully shown.
    GameViewController* Play(int level = 0, int question = 0) {
        auto* view = game_.Play(level, question);
        EXPECT_NE(view, nullptr);
        return view;
    }

    // The game screen that is the current view; null when there is none.
    static GameViewController* Screen() { return App::GameHarness::Top<GameViewController>(); }
    // An object of the current game screen by its path below the screen's root.
    static Engine::GameObject* Part(const std::string& path) {
        auto* view = Screen();
        return view ? view->gameObject()->Find(path) : nullptr;
    }
    bool TapPart(const std::string& path) { return driver_->Tap(Part(path)); }
    bool TapOption(int i) { return game_.TapOption(i); }
    // Screen index of the right option, and of a wrong one that shows a text.
    static int RightOption() { return App::GameHarness::Option(true); }
    static int WrongOption() { return App::GameHarness::Option(false); }

    // Effects played since the last call, by clip name.
    static int Played(const std::string& sound) {
        int n = 0;
        for (auto& record : Brindle::SystemManager::Audio()->SoundChannel().History()) {
            n += record.clip.find(sound) != std::string::npos;
        }
        return n;
    }
    static void ClearPlayed() { Brindle::SystemManager::Audio()->SoundChannel().ClearHistory(); }

    static ViewType TopView() { return App::GameHarness::TopView(); }

    std::filesystem::path root_;
    App::GameHarness game_{"play"};
    // The launch's driver (null between launches).
    Engine::TestDriver* driver_ = nullptr;
    // Set before SetUp to play on an edited copy of the English standard collection.
    std::function<void(Brindle::Core::LevelCollection&)> editCollection_;
    // Set before SetUp: runs at every launch, after the engine restart and before the scene
    // (an ad provider, settings of the run).
    std::function<void()> beforeLaunch_;
};

}  // namespace PlayTesting
