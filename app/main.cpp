// brindle: the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameworkTools/DateTime.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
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
#include "engine/platform/Platform.h"
#include "engine/render/Frontend.h"
#include "engine/testing/DemoScene.h"
#include "game/GameScene.h"
#include "game/Localization/LocalizationSystem.h"

namespace {

std::string ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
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

    Engine::Paths::SetDataDir(options.dataDir.empty() ? Engine::Paths::DefaultDataDir() : options.dataDir);
    Engine::Log::SetFile(Engine::Paths::DataDir() + "/brindle.log");
    std::string resources = options.resourcesDir;
    if (resources.empty()) {
        std::string beside = ExecutableDir(argv[0]) + "/resources";
        resources = std::filesystem::exists(beside) ? beside : BRINDLE_DEFAULT_RESOURCES;
    }
    Engine::Paths::SetResourcesDir(resources);
    if (!options.settingsFile.empty() && !Engine::Settings::LoadFile(options.settingsFile)) {
        std::fprintf(stderr, "brindle: settings file '%s' could not be used; defaults stay in force\n",
                     options.settingsFile.c_str());
    }
    if (options.seed) Engine::Random::Seed(*options.seed);
    if (!options.language.empty()) {
        GameFramework::Localization::Language language{};
        if (!GameFramework::Localization::TryParse(options.language, language)) {
            std::fprintf(stderr, "brindle: --language takes English, Spanish, Portuguese, French or German, not '%s'\n",
                         options.language.c_str());
            return 2;
        }
        Brindle::Localization::LocalizationSystem::SetFirstStartLanguage(language);
    }
    if (!options.now.empty()) {
        FrameworkTools::DateTime at;
        if (!FrameworkTools::DateTime::TryParseIso8601(options.now, at)) {
            std::fprintf(stderr, "brindle: --now needs an ISO 8601 date-time, not '%s'\n", options.now.c_str());
            return 2;
        }
        Engine::WallClock::Set(at.ToTimePoint());
    }

    // Headless runs play no sound and open no browser; they log what they would do.
    Engine::Audio::Initialize(!options.headless && options.autoplay == 0);
    if (options.headless || options.autoplay > 0) {
        Engine::Platform::SetOpenUrlHook([](const std::string& url) { Engine::Log::Info("Would open " + url); });
    }

    if (options.autoplay > 0) {
        // The bot plays through the screens headless, on the virtual clock.
        App::AutoplayOptions bot;
        bot.levels = options.autoplay;
        bot.accuracy = options.botAccuracy;
        bot.seed = options.seed.value_or(1);
        bot.screenshot = options.screenshot;
        int status = App::RunAutoplay(bot);
        Engine::Workers::WaitIdle();
        return status;
    }

    Engine::Time::Reset(options.headless ? Engine::ClockMode::FixedStep : Engine::ClockMode::Real);
    auto frontend = Engine::CreateFrontend(options.headless);
    if (!frontend) {
        std::fprintf(stderr, "brindle: no %s could be opened\n", options.headless ? "off-screen surface" : "window");
        return 1;
    }
    Engine::Application::SetFrontend(frontend.get());
    Engine::EventSystem::Install();
    if (options.demoScene) {
        Engine::DemoScene::Build();
    } else {
        Brindle::RegisterScreenTemplates();
        Brindle::BuildGameScene();
    }
    Engine::Application::Run(options.runFor);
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
    Engine::Application::SetFrontend(nullptr);
    return status;
}
