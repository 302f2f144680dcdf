#pragma once
// Boots the whole game headless on a small content fixture of its own: every test gets a
// fresh data directory (so its own preferences.db), a fresh resource directory and a fixed
// wall clock. Relaunch() ends the run the way a player does and starts the next one on the
// same data.
#include <gtest/gtest.h>
#include <unistd.h>
#include <SDL.h>
#include <SDL_image.h>
#include <webp/encode.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FrameworkTools/DateTime.h"
#include "app/GameHarness.h"
#include "GameSandbox.h"
#include "Runtime/Core/LevelCollectionJson.h"
#include "Runtime/Core/SafetyUtils.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"
#include "engine/platform/Consent.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Images.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/Templates.h"
#include "game/Configure/ConfigureManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameScene.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/MainController.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/UISystemManager.h"

namespace GameTesting {

using GameFramework::Localization::Language;
using Brindle::Strategy::Category::TagType;
using Brindle::Strategy::Region::RegionType;

// A collection of `chapters` full chapters, the last holding `lastChapterLevels` levels.
// Question q of level l reads "L<l>Q<q>"; its right answer is option 1, "R<l>-<q>".
inline Brindle::Core::LevelCollection MakeCollection(int chapters, int lastChapterLevels = 4, int questions = 3,
                                                     const std::string& image = {}) {
    Brindle::Core::LevelCollection collection;
    int level = 0;
    for (int c = 0; c < chapters; ++c) {
        Brindle::Core::Chapter chapter;
        int levels = c == chapters - 1 ? lastChapterLevels : 4;
        // The level number runs on across chapters instead of starting again, so texts stay
        // unique. MakeCollection(3, 2) numbers its levels 0 to 9, and the second chapter starts
        // with "L4Q0".
        for (int l = 0; l < levels; ++l, ++level) {
            Brindle::Core::Level lv;
            for (int q = 0; q < questions; ++q) {
                Brindle::Core::Question::Info info;
                info.difficulty = 1;
                info.image = image;
                std::string id = std::to_string(level) + "-" + std::to_string(q);
                // Appended rather than added to a one-letter literal, which GCC 12 warns about
                // wrongly in optimised builds.
                std::string text = std::string("L").append(std::to_string(level)).append("Q").append(std::to_string(q));
                // Question 2 of level 5 reads "L5Q2", with the right answer "R5-2" between the
                // wrong ones "W1-5-2" and "W2-5-2". Tests can therefore work out any text from the
                // two indexes alone.
                lv.questions.emplace_back(info, text,
                                          std::vector<Brindle::Core::Option>{{false, "W1-" + id},
                                                                             {true, std::string("R").append(id)},
                                                                             {false, "W2-" + id},
                                                                             {false, "W3-" + id}});
            }
            chapter.levels.push_back(std::move(lv));
        }
        collection.chapters.push_back(std::move(chapter));
    }
    return collection;
}

inline std::string Iso(Language language) {
    // Without a default label a compiler can warn when an enumerator is added and not handled
    // here. Values outside the enum fall through to "xx".
    switch (language) {
        case Language::English: return "en";
        case Language::Spanish: return "es";
        case Language::Portuguese: return "pt";
        case Language::French: return "fr";
        case Language::German: return "de";
    }
    return "xx";
}

// What the fixture's configuration offers.
struct ContentSpec {
    Language defaultLanguage = Language::English;
    std::vector<Language> languages{Language::English};
    // These counts go into the configuration only, while the three numbers below shape the level
    // files. The defaults agree, 2 chapters of 4 levels making 8, but nothing here keeps them
    // equal when a test changes one side.
    std::map<TagType, int> levelCounts{{TagType::Normal, 8}};
    int chapters = 2;
    int lastChapterLevels = 4;
    int questions = 3;
    // Languages listed in the configuration whose level file is left out.
    std::vector<Language> withoutLevels;
    // The daily reward's block (by default one without days).
    Brindle::Configure::DailyRewardConfigure dailyReward;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Entering the sandbox comes first, since the resource directory is made below the root it
        // returns.
        root_ = TestSupport::GameSandbox::Enter("brindle-game", FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        std::filesystem::create_directories(root_ / "resources");
        Engine::Paths::SetResourcesDir((root_ / "resources").string());
        // A fixed seed makes random choices repeat from run to run. No content is written and
        // nothing is booted yet; that is left to the test.
        Engine::Random::Seed(7);
    }

    void TearDown() override {
        // The game has to end while its sandbox is still in place, because quitting saves the
        // player's records.
        ShutDown();
        TestSupport::GameSandbox::Leave(root_);
    }

    static void SetNow(const FrameworkTools::DateTime& at) { Engine::WallClock::Set(at.ToTimePoint(), true); }

    // Writes the configuration and the level files.
    void WriteContent(const ContentSpec& spec) {
        spec_ = spec;
        Brindle::Configure::GameConfigure config;
        Brindle::Configure::LocalizationConfigure localization;
        localization.defaultLanguage = spec.defaultLanguage;
        for (Language language : spec.languages) {
            Brindle::Configure::LanguageConfigure entry;
            std::string name(ToString(language));
            // The suffix makes the display name differ from the plain name, so a test can notice
            // when the two are mixed up.
            entry.languageInfo = GameFramework::Localization::LanguageInfo(language, name, name + " (own)", Iso(language));
            std::vector<Brindle::Configure::TagConfigure> tags;
            // Each language gets the same tag counts, all placed in one region, Normal.
            for (auto [tag, count] : spec.levelCounts) tags.emplace_back(tag, count);
            entry.levelConfig = Brindle::Configure::LanguageLevelConfigure(
                {Brindle::Configure::RegionConfigure(RegionType::Normal, tags)});
            localization.languageConfigures.push_back(entry);
        }
        config.localization = localization;
        Brindle::Configure::StrategyConfigure strategy;
        strategy.dailyReward = spec.dailyReward;
        config.strategy = strategy;
        // The configuration goes to JSON first and is then encrypted. The level files below use
        // the same key but their own packing function, so the two formats are not interchangeable.
        WriteResource("Brindle/Configs/Config",
                      Brindle::Core::SafetyUtils::Encrypt(Brindle::Configure::ConfigureManager::ToJson(config),
                                                          Brindle::Core::SafetyUtils::SecretKey()));
        // One collection serves all languages, so question texts do not show which language they
        // were loaded for.
        auto collection = MakeCollection(spec.chapters, spec.lastChapterLevels, spec.questions);
        for (Language language : spec.languages) {
            // The language stays in the configuration written above and only its file is skipped,
            // which gives a test the case of an offered language without levels.
            if (std::find(spec.withoutLevels.begin(), spec.withoutLevels.end(), language) != spec.withoutLevels.end()) continue;
            WriteResource(LevelPath(language), Brindle::Core::LevelCollectionJson::PackLevelCollectionData(
                                                   collection, Brindle::Core::SafetyUtils::SecretKey()));
        }
    }

    static std::string LevelPath(Language language, TagType tag = TagType::Normal) {
        // The fixed "Normal" is the region and the tag follows it, so German with the default tag
        // gives "Brindle/Levels/German/Normal/Normal/Level". The path has no file extension.
        return "Brindle/Levels/" + std::string(ToString(language)) + "/Normal/" + std::string(ToString(tag)) + "/Level";
    }

    void WriteResource(const std::string& path, const std::string& contents) {
        auto file = root_ / "resources" / path;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps encrypted bytes unchanged on platforms that translate line ends.
        // Opening truncates, so a test can replace a file that WriteContent wrote. The temporary
        // stream closes at the end of the statement, so the contents can be read as soon as this
        // returns.
        std::ofstream(file, std::ios::binary) << contents;
    }
    void WriteResource(const std::string& path, const std::vector<std::uint8_t>& contents) {
        // Built from the iterator range, so zero bytes inside the data do not cut it short.
        WriteResource(path, std::string(contents.begin(), contents.end()));
    }
    // Removing a file that does not exist is no error; the call then just returns false.
    void RemoveResource(const std::string& path) { std::filesystem::remove(root_ / "resources" / path); }

    // An enciphered WebP picture of w × h.
    void WritePicture(const std::string& name, int w, int h) {
        // Four bytes per pixel, so a 6 × 4 picture takes 96 bytes. All are 200, alpha included.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 200);
        std::uint8_t* out = nullptr;
        // The encoder allocates the output and the caller owns it. The bytes are copied into a
        // vector before WebPFree releases the buffer. A failed encoding returns size 0, which
        // leaves the vector empty.
        std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out);
        std::vector<std::uint8_t> webp(out, out + size);
        WebPFree(out);
        WriteResource("Brindle/Images/" + name,
                      Brindle::Core::SafetyUtils::Encrypt(std::span<const std::uint8_t>(webp),
                                                          Brindle::Core::SafetyUtils::SecretKey()));
    }

    // A PNG picture of w × h in one colour.
    void WritePng(const std::string& path, int w, int h) {
        // RGBA32 names the byte order in memory, so it suits little- and big-endian machines
        // alike. Unlike WritePicture, this writes a plain file and takes the full path with its
        // extension.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 30, 90, 200, 255));
        auto file = root_ / "resources" / path;
        // IMG_SavePNG does not create directories, so they must exist before the call.
        std::filesystem::create_directories(file.parent_path());
        IMG_SavePNG(surface, file.string().c_str());
        SDL_FreeSurface(surface);
    }

    // Every screen the game has, and an empty object for each view it has none for yet;
    // `onBuilt` hears of every view built.
    static void RegisterViewTemplates(std::function<void(Brindle::UI::View::ViewType)> onBuilt = {}) {
        using Brindle::UI::View::ViewType;
        Brindle::RegisterScreenTemplates();
        for (int i = 0; i <= 18; ++i) {
            auto type = static_cast<ViewType>(i);
            // The range 0 to 18 may contain numbers without an enumerator, and these get no
            // template. A view type above 18 would need a higher bound.
            if (!IsDefined(type)) continue;
            const std::string path = "Brindle/Prefabs/View/" + std::string(ToString(type));
            Engine::Templates::Builder real;
            if (Engine::Templates::TryGet(path, real)) {
                if (onBuilt) {
                    // The wrapper takes the place of the real builder under the same path. It
                    // holds the original by value, because `real` ends with this pass of the loop.
                    // Without an `onBuilt` the real entry stays as it was.
                    Engine::Templates::Register(path, [type, onBuilt, real](Engine::GameObject* parent) {
                        onBuilt(type);
                        return real(parent);
                    });
                }
                continue;
            }
            Engine::Templates::Register(path, [type, onBuilt](Engine::GameObject* parent) {
                // Calling an empty std::function throws, so the hook is tested first.
                if (onBuilt) onBuilt(type);
                return Engine::GameObject::Create(std::string(ToString(type)), parent);
            });
        }
    }

    // Builds the scene and runs the first frame (start-up).
    Brindle::MainController* Boot(const std::function<void(Brindle::MainController*)>& beforeFirstFrame = {}) {
        game_.Boot(LaunchOn(beforeFirstFrame));
        return game_.Root();
    }

    // Boots and waits until the level collections are loaded.
    Brindle::MainController* BootAndLoad(const std::function<void(Brindle::MainController*)>& beforeFirstFrame = {}) {
        auto* root = Boot(beforeFirstFrame);
        RunUntilLoaded();
        return root;
    }

    void RunUntilLoaded() {
        game_.WaitForContent();
        Frames(2);
    }

    // Ends the run as a player does (records saved); the engine is then as the next launch
    // finds it.
    void ShutDown() { game_.ShutDown(); }

    // The next launch on the same data directory: as a new process finds it.
    Brindle::MainController* Relaunch(const std::function<void(Brindle::MainController*)>& beforeFirstFrame = {}) {
        game_.Relaunch(LaunchOn(beforeFirstFrame));
        return game_.Root();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Letting the workers finish first means that their results are ready for the coming
            // frame, so tests can count frames without depending on thread timing.
            Engine::Workers::WaitIdle();
            Engine::Application::Frame();
        }
    }

    // Reads the preference store and not the live records, so a change made in play shows here
    // only once it has been saved, for instance by ShutDown.
    static std::string Stored(const std::string& key) {
        std::string text;
        Engine::Prefs::Store().TryGetString(key, text);
        return text;
    }
    static void Store(const std::string& key, const std::string& text) { Engine::Prefs::Store().SetString(key, text); }

    // The accessors below dereference what SystemManager returns without a check, so call them
    // only after Boot. They look the manager up each time, so the fixture holds no reference
    // across a Relaunch.
    static Brindle::Storage::UserDataContainer& User() { return Brindle::SystemManager::Storage()->UserData(); }
    static Brindle::Player::PlayerManager& Player() { return *Brindle::SystemManager::Player(); }
    static Brindle::Game::GameManager& Game() { return Brindle::SystemManager::GameSystem()->Game(); }
    static Brindle::Game::LevelCollectionManager& Levels() { return Brindle::SystemManager::GameSystem()->Level(); }
    static Brindle::Localization::LocalizationSystem& Localization() { return *Brindle::SystemManager::Localization(); }

    static bool TopView(Brindle::UI::View::ViewType& type) { return App::GameHarness::TryGetTopView(type); }

    std::filesystem::path root_;
    ContentSpec spec_;
    App::GameHarness game_{"game"};
    // What a test sets before each launch, after the engine restart (settings, a first-start
    // language).
    std::function<void()> beforeLaunch_;

private:
    // A launch on the test's data directory that leaves the random source as SetUp seeded it.
    App::GameHarness::Launch LaunchOn(const std::function<void(Brindle::MainController*)>& beforeFirstFrame) const {
        return {.dataDir = root_ / "data",
                .waitForContent = false,
                .seed = std::nullopt,
                .beforeScene = beforeLaunch_,
                .beforeFirstFrame = beforeFirstFrame};
    }
};

}  // namespace GameTesting
