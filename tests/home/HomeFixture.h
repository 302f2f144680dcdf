#pragma once
// The whole game on the content fixture of the game tests, with the game's real screens, an
// English table and atlas, every other view an empty object, and a loopback server in place
// of the game server and the connectivity probe.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/Audio/AudioController.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/View/ViewElementSystem.h"
#include "tests/game/GameFixture.h"

namespace HomeTest {

using Brindle::UI::View::ViewType;
using TestSupport::LoopbackServer;

inline constexpr const char* kConfigA =
    R"({"Update":{"Type":[{"RemindTimes":3,"Country":"","RemindVersion":"17, 18"}],"NewAppID":"app.a"}})";
inline constexpr const char* kConfigB = R"({"Update":{"Type":[],"NewAppID":"app.b"}})";

class HomeTestBase : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteContent({});
        WriteTable(R"({"localization": {
            "Loading...": "Loading...", "Version {0}": "Version {0}",
            "Play Level {index}": "Play Level {0}", "Chapter {index}": "Chapter {0}"}})");
        WritePng("Brindle/Localizations/Sprites/English.png", 64, 32);
        WriteResource("Brindle/Localizations/Sprites/English.atlas.json",
                      std::string(R"({"sprites": {"title": {"x": 0, "y": 0, "w": 64, "h": 32}}})"));
        RegisterViewTemplates();
        server.Answer(200, kConfigA);
        Engine::Settings::SetString("gameServer", server.Url());
        Engine::Settings::SetString("connectivityProbe", server.Url("/probe"));
        // The time-outs these tests wait for pass as the frames go.
        TestSupport::NetworkTimeOnTheVirtualClock();
        // House ads, whose app-open ad comes long after the loading screen stops waiting for
        // it, as on a device where none is available; tests/ads covers the ad arriving.
        Engine::Settings::LoadText(R"({"ads": "house", "adsAppOpenLatency": 60})");
    }

    void WriteTable(const std::string& json) { WriteResource("Brindle/Localizations/Texts/English.json", json); }

    // One frame; the network gets a moment of real time so that a loopback answer arrives
    // within a few frames of the virtual clock, as it would on a device.
    static void Frame() {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        Frames(1);
    }

    static bool TopIs(ViewType type) {
        ViewType top{};
        return TopView(top) && top == type;
    }

    // Frames until the view is on top; the game time then, or nothing within `maxSeconds`.
    static std::optional<double> RunUntilView(ViewType type, double maxSeconds = 40) {
        while (Engine::Time::time() < maxSeconds) {
            if (TopIs(type)) return Engine::Time::time();
            Frame();
        }
        return std::nullopt;
    }

    static Brindle::Audio::AudioController& Audio() { return *Brindle::Audio::AudioController::Instance(); }

    // Silent clips, so the audio has something to play without sound resources.
    static void SetSilentClips(Brindle::MainController*) {
        auto& audio = Audio();
        audio.SetMusicClip(Engine::AudioClip::Silent("Music", 30));
        for (int i = 0; i < Brindle::Audio::SoundTypeCount; ++i) {
            auto type = static_cast<Brindle::Audio::SoundType>(i);
            audio.SetClip(type, Engine::AudioClip::Silent(std::string(ToString(type)), 0.2));
        }
    }
    Brindle::MainController* Launch() { return Boot(&SetSilentClips); }
    // The next launch: as a new process finds it.
    Brindle::MainController* NextLaunch() { return Relaunch(&SetSilentClips); }

    LoopbackServer server{LoopbackServer::Mode::Answer};
};

}  // namespace HomeTest
