// brindle: the game.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "FrameworkTools/DateTime.h"
#include "app/ProgressExport.h"
#include "app/Autoplay.h"
#include "app/Tour.h"
#include "app/CommandLine.h"
#include "app/SettingsMembers.h"
#include "app/StartupChecks.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/InstanceLock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"
#include "engine/input/EventSystem.h"
#include "engine/net/Http.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/render/Frontend.h"
#include "engine/testing/DemoScene.h"
#include "game/GameScene.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Test/TestController.h"
#include "game/UI/Ads/AdsPreview.h"
#include "game/UI/Loading/LoadingViewTemplate.h"

namespace {

// An exception that escapes a frame leaves the scene half done: say what it was in one line
// and end at once, without running the teardown over that state.
[[noreturn]] void EndOnException(const std::exception& e) {
    Engine::Log::Error(std::string("brindle stopped on an error: ") + e.what());
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

// The allocator's defaults suit servers: an arena per worker thread (each keeps what the
// collection parse freed) and a threshold for mapping big blocks that rises as they are freed,
// so that the parse's buffers stay in the heap afterwards. Two arenas and a fixed threshold
// give back those megabytes at no measurable cost in time.
void TuneAllocator() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    TuneAllocator();
    std::vector<std::string> args(argv + 1, argv + argc);
    App::Options options;
    std::string error;
    if (!App::ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "brindle: %s\n%s", error.c_str(), App::HelpText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(App::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("brindle %s (%d)\n", BRINDLE_VERSION_NAME, BRINDLE_VERSION_CODE);
        return 0;
    }

    // Every value of the command line is checked before anything is opened.
    if (!options.language.empty()) {
        GameFramework::Localization::Language language{};
        GameFramework::Localization::TryParse(options.language, language);  // checked with the command line
        Brindle::Localization::LocalizationSystem::SetFirstStartLanguage(language);
    }
    std::optional<FrameworkTools::DateTime> now;
    if (!options.now.empty()) {
        FrameworkTools::DateTime at;
        if (!App::ParseNow(options.now, at, error)) {
            std::fprintf(stderr, "brindle: %s\n", error.c_str());
            return 2;
        }
        now = at;
    }

    Engine::Paths::SetDataDir(options.dataDir.empty() ? Engine::Paths::DefaultDataDir() : options.dataDir);
    if (std::string made; !Engine::Paths::CreateDirectories(Engine::Paths::DataDir(), made)) {
        Engine::Log::Error("brindle: the data directory " + Engine::Paths::DataDir() + " cannot be made (" + made +
                           "); choose another with --data-dir");
        return 1;
    }
    // A log file that cannot be opened is said on stderr; the game plays on without it.
    Engine::Log::SetFile(Engine::Paths::DataDir() + "/brindle.log");
    // One running game per data directory; held until the process ends.
    std::string lockError;
    auto instanceLock = Engine::InstanceLock::TryAcquire(Engine::Paths::DataDir(), lockError);
    if (!instanceLock) {
        Engine::Log::Error("brindle: " + lockError);
        return 1;
    }
    if (!options.exportProgress.empty()) return App::ExportProgress(options.exportProgress);
    std::string resources = options.resourcesDir;
    if (resources.empty()) {
        resources = Engine::Paths::FindResourcesDir(Engine::Paths::ExecutableDir(argv[0]), BRINDLE_DEFAULT_RESOURCES);
    }
    Engine::Paths::SetResourcesDir(resources);
    // The browser build's page names its address; the resources it did not download at first
    // come from there (remote.json beside them says which).
    const char* site = std::getenv("BRINDLE_SITE_URL");
    Engine::Resources::UseRemoteIndex(site ? site : "");
    // What is wrong in the file is logged (on stderr too) member by member.
    Engine::Settings::Declare(App::KnownSettings());
    if (!options.settingsFile.empty()) Engine::Settings::LoadFile(options.settingsFile);
    // A look at an ad the family policy never asks for needs the whole house policy.
    if (!options.adsPreview.empty() && Engine::Settings::GetString("ads", "family") == "family") {
        Engine::Settings::SetString("ads", "house");
        Engine::Log::Info("Ads preview: house ads for this run");
    }
    if (now) Engine::WallClock::Set(now->ToTimePoint());
    if (!options.demoScene && !App::CheckContent(resources, error)) {
        Engine::Log::Error("brindle: " + error);
        return options.resourcesDir.empty() || std::filesystem::is_directory(resources) ? 1 : 2;
    }
    // Every play is new unless --seed asks for a replay; the log keeps the seed so that a
    // run can be replayed.
    const std::uint64_t seed = options.seed ? *options.seed : Engine::Random::SystemSeed();
    Engine::Random::Seed(seed);
    Engine::Log::Info("Random seed " + std::to_string(seed));
    Engine::Log::Info("Resources: " + resources);

    // Headless runs play no sound and open no browser; they log what they would do.
    Engine::Audio::Initialize(!options.headless && options.autoplay == 0 && options.tourDir.empty());
    if (options.headless || options.autoplay > 0) {
        Engine::Platform::SetOpenUrlHook([](const std::string& url) { Engine::Log::Info("Would open " + url); });
    }

    if (!options.tourDir.empty()) {
        int status = 1;
        try {
            status = App::RunTour({options.tourDir});
        } catch (const std::exception& e) {
            EndOnException(e);
        }
        Engine::Workers::WaitIdle();
        Engine::Analytics::Reset();
        return status;
    }

    if (options.autoplay > 0) {
        // The bot plays through the screens headless, on the virtual clock.
        App::AutoplayOptions bot;
        bot.levels = options.autoplay;
        bot.accuracy = options.botAccuracy;
        bot.watchVideos = options.botVideos;
        bot.seed = options.seed.value_or(1);
        bot.screenshot = options.screenshot;
        bot.tag = options.tag;
        bot.difficulty = options.difficulty;
        bot.botSkill = options.botSkill;
        bot.adaptive = options.adaptive;
        int status = 1;
        try {
            status = App::RunAutoplay(bot);
        } catch (const std::exception& e) {
            EndOnException(e);
        }
        Engine::Workers::WaitIdle();
        // Every event logged is on disk before the process ends.
        Engine::Analytics::Reset();
        return status;
    }

    Engine::Time::Reset(options.headless ? Engine::ClockMode::FixedStep : Engine::ClockMode::Real);
    // Setting up a window takes a while; the loading screen's pictures decode meanwhile.
    if (!options.headless && !options.demoScene) Brindle::UI::View::LoadingViewTemplate::DecodeAhead();
    auto frontend = Engine::CreateFrontend(options.headless);
    if (!frontend) {
        std::fprintf(stderr, "brindle: no %s could be opened\n", options.headless ? "off-screen surface" : "window");
        return 1;
    }
    Engine::Application::SetFrontend(frontend.get());
    Engine::EventSystem::Install();
    try {
        if (options.demoScene) {
            Engine::DemoScene::Build();
        } else {
            Brindle::RegisterScreenTemplates();
            Brindle::BuildGameScene();
            if (options.debug) Brindle::Test::TestController::Create();
            if (auto kind = Brindle::UI::Ads::AdsPreview::Parse(options.adsPreview)) {
                Brindle::UI::Ads::AdsPreview::Start(*kind);
            }
        }
        Engine::Application::Run(options.runFor);
    } catch (const std::exception& e) {
        EndOnException(e);
    }
    if (!Engine::Application::IsQuitting()) Engine::Application::Quit();
    int status = 0;
    if (!options.screenshot.empty() && !frontend->SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "brindle: screenshot '%s' could not be written\n", options.screenshot.c_str());
        status = 1;
    }
    Engine::Workers::WaitIdle();
    // The scene goes while the engine is still whole (its statics are destroyed in no order).
    Engine::Scene::Clear();
    Engine::Routines::Clear();
    Engine::Analytics::Reset();
    Engine::Application::SetFrontend(nullptr);
    return status;
}
