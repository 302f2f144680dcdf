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
        TestSupport::RestartEngine();
        if (beforeLaunch_) beforeLaunch_();
        Engine::Random::Seed(7);
        driver_ = std::make_unique<Engine::TestDriver>([] { Brindle::BuildGameScene(); });
        Frames(1);
        auto& levels = Brindle::SystemManager::GameSystem()->Level();
        for (int i = 0; i < 900 && (levels.IsLoading() || i < 2); ++i) Frames(1);
        ASSERT_GT(levels.LoadedCollectionCount(), 0u);
    }

    // Ends the run the way a player does (records saved); the engine is then as the next
    // launch finds it.
    void ShutDown() {
        if (!driver_) return;
        driver_->Quit();
        TestSupport::RestartEngine();
        driver_.reset();
    }

    void Relaunch() {
        ShutDown();
        Boot();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Workers::WaitIdle();
            driver_->Frames(1);
        }
    }
    void Seconds(double s) { driver_->Seconds(s); }

    static Brindle::Player::PlayerManager& Player() { return *Brindle::SystemManager::Player(); }
    static Brindle::Game::GameManager& Game() { return Brindle::SystemManager::GameSystem()->Game(); }
    static Brindle::Storage::LevelData& Data() { return Player().GetLevelData(TagType::Normal, GameMode::Normal); }

    static void CompleteGameLessons() {
        using Brindle::Strategy::Guide::GuideType;
        auto& guide = Brindle::SystemManager::Strategy()->Guide();
        for (auto type : {GuideType::AddTimeItem, GuideType::HintItem, GuideType::Time, GuideType::Question,
                          GuideType::QuestionAndOptions}) {
            guide.GuideComplete(type);
        }
    }

    // The first (level, question) of the English standard collection whose question matches.
    static bool FindQuestion(const std::function<bool(const Brindle::Core::Question&)>& match, int& level, int& question) {
        const Brindle::Core::LevelCollection* collection = nullptr;
        auto& levels = Brindle::SystemManager::GameSystem()->Level();
        if (!levels.TryGetLevelCollection(Language::English, TagType::Normal, collection)) return false;
        return Brindle::Game::LevelCollectionManager::FindQuestion(
            *collection, match, level, question, Brindle::SystemManager::Localization()->GetLevelCount(TagType::Normal));
    }

    // Opens the level (as the newest unlocked one) at a question and waits until the game
    // screen is fully shown.
    GameViewController* Play(int level = 0, int question = 0) {
        Data().SetUnlockLevel(level);
        Data().SetCurrentLevel(level);
        Game().StartGame(TagType::Normal, GameMode::Normal, level, question);
        Frames(1);
        auto* view = Screen();
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        EXPECT_TRUE(driver_->RunUntil([view] { return view->IsInteractable(); }, 2));
        return view;
    }

    // The game screen that is the current view; null when there is none.
    static GameViewController* Screen() {
        return dynamic_cast<GameViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }
    // An object of the current game screen by its path below the screen's root.
    static Engine::GameObject* Part(const std::string& path) {
        auto* view = Screen();
        return view ? view->gameObject()->Find(path) : nullptr;
    }
    bool TapPart(const std::string& path) { return driver_->Tap(Part(path)); }
    bool TapOption(int i) { return TapPart(GameTemplates::OptionButtonPath(i)); }
    // Screen index of the right option.
    static int RightOption() {
        const auto& options = Game().Options();
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (options[i].isAnswer) return static_cast<int>(i);
        }
        return -1;
    }
    static int WrongOption() {
        const auto& options = Game().Options();
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (!options[i].isAnswer && options[i].text != "{Empty}") return static_cast<int>(i);
        }
        return -1;
    }

    // Effects played since the last call, by clip name.
    static int Played(const std::string& sound) {
        int n = 0;
        for (auto& record : Brindle::SystemManager::Audio()->SoundChannel().History()) {
            n += record.clip.find(sound) != std::string::npos;
        }
        return n;
    }
    static void ClearPlayed() { Brindle::SystemManager::Audio()->SoundChannel().ClearHistory(); }

    static ViewType TopView() {
        ViewType type{};
        Brindle::SystemManager::UI()->View().TryGetTopViewType(type);
        return type;
    }

    std::filesystem::path root_;
    std::unique_ptr<Engine::TestDriver> driver_;
    // Set before SetUp to play on an edited copy of the English standard collection.
    std::function<void(Brindle::Core::LevelCollection&)> editCollection_;
    // Set before SetUp: runs at every launch, after the engine restart and before the scene
    // (an ad provider, settings of the run).
    std::function<void()> beforeLaunch_;
};

}  // namespace PlayTesting
