// engine-demo: the demo scene in a window, or headless with --screenshot FILE.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Frontend.h"
#include "engine/testing/DemoScene.h"

// Returns 0 on success, 1 when the frontend cannot be created or the screenshot is not saved, and
// 2 for bad arguments.
int main(int argc, char** argv) {
    bool headless = false;
    std::string screenshot;
    double runFor = -1;
    // An option that needs a value but comes last fails its i + 1 check and ends in the usage
    // message.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--run-for") == 0 && i + 1 < argc) runFor = std::stod(argv[++i]);
        else {
            std::fprintf(stderr, "usage: engine-demo [--headless] [--run-for SECONDS] [--screenshot FILE.png]\n");
            return 2;
        }
    }
    // A negative runFor means no time was given; a headless run then gets half a second.
    if (headless && runFor < 0) runFor = 0.5;
    Engine::Time::Reset(headless ? Engine::ClockMode::FixedStep : Engine::ClockMode::Real);
    auto frontend = Engine::CreateFrontend(headless);
    if (!frontend) return 1;
    Engine::Application::SetFrontend(frontend.get());
    Engine::EventSystem::Install();
    Engine::DemoScene::Build();
    Engine::Application::Run(runFor);
    int rc = 0;
    if (!screenshot.empty() && !frontend->SaveScreenshot(screenshot)) rc = 1;
    // Application was given a raw pointer, so it is cleared before the frontend is destroyed on
    // return.
    Engine::Application::SetFrontend(nullptr);
    return rc;
}
