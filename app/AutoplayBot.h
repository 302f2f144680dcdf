#pragma once
// A bot that plays one level through the real screens, tapping what a player taps: the
// home screen's play button (unless the level already started), then an option of every
// question. It waits for input to be allowed and for every granted gem to land. It closes
// every interstitial and app-open ad once its close button comes, and watches a rewarded
// video (the game screen's, once per level) only when told to. Lessons, the daily reward and
// the prompts it meets as AutoplayPopups says.
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include "app/AutoplayPopups.h"

namespace Engine {
class TestDriver;
}

namespace App {

class AutoplayBot {
public:
    // Stopped: a stop was asked for (a termination signal) before the level ended.
    enum class Outcome { Won, Lost, Stuck, Stopped };
    struct Result {
        Outcome outcome = Outcome::Stuck;
        int level = 0;     // counted from 1
        int question = 0;  // counted from 1: where it was lost or stuck
    };

    // `accuracy`: the chance of tapping the right option.
    AutoplayBot(Engine::TestDriver& driver, double accuracy, std::uint64_t seed, bool watchVideos = false);

    // Checked between frames: once it is non-zero the bot stops at the next frame and
    // plays nothing more. A signal handler may set it.
    void SetStopFlag(const volatile std::sig_atomic_t* flag) { stopFlag = flag; }
    bool StopRequested() const { return stopFlag && *stopFlag != 0; }

    // Nothing when neither the home screen nor a level came within a minute (or a stop came
    // first).
    std::optional<Result> PlayLevel();
    // True when the home screen's play button can be tapped within `seconds`.
    bool WaitForHome(double seconds);

    // Rewarded videos watched to the end.
    int VideosWatched() const { return videosWatched; }

private:
    // Frames until the condition holds, `seconds` of game time pass, or `stop` says so;
    // meanwhile ads on screen are dealt with as a player would.
    bool RunUntil(const std::function<bool()>& condition, double seconds, const std::function<bool()>& stop);
    // Closes an ad on screen when its close button can be tapped (a rewarded one only after
    // its reward, when the bot watches videos).
    void HandleAds();
    // Taps the game screen's video button when a video is loaded; true when one started.
    bool WatchVideo();

    Engine::TestDriver& driver;
    double accuracy;
    std::mt19937_64 random;
    const volatile std::sig_atomic_t* stopFlag = nullptr;
    bool watchVideos = false;
    int videosWatched = 0;
    // Lessons, the daily reward and the prompts.
    AutoplayPopups popups;
};

}  // namespace App
