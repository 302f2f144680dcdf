#pragma once
// A bot that plays through the real screens, tapping what a player taps. One call plays one
// attempt at a level: it first gets past whatever stands before the next level (the home
// screen's play button, the win screen's next-level button, the recovery offer, which it
// declines, the failure screen's try-again button, the pause popup, the all-complete
// screen), then answers every question. It takes the free path: no video, and the gift
// buttons that need none. A won attempt ends once the win screen has paid everything and
// every granted gem landed. It closes every interstitial and app-open ad once its close
// button comes, and watches a rewarded video (the game screen's, once per level) only when
// told to. Lessons, the daily reward and the prompts it meets as AutoplayPopups says.
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include <optional>
#include <vector>

#include "app/SimulatedLearner.h"
#include "app/AutoplayPopups.h"
#include "game/Strategy/Category/TagType.h"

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
    // The first attempt opens the pause popup once and continues, as a player checking the
    // sound might (on by default).
    void SetPauseOnce(bool on) { pauseOnce = on; }
    // The practice tag to play from the home screen's category layout (Normal: the standard
    // levels from its play button); `difficulty` 1..3 makes it the tag's only one (through
    // the difficulty screen), 0 keeps the player's choice.
    void SetTag(Brindle::Strategy::Category::TagType value, int difficultyValue = 0) {
        tag = value;
        difficulty = difficultyValue;
    }

    // Answers as this learner instead of by `accuracy` (and lets it learn from each answer).
    void SetLearner(std::optional<SimulatedLearner> value) { learner = std::move(value); }
    // Plays mixed practice from the practice home instead of a tag or the standard levels.
    void SetAdaptive(bool on) { adaptive = on; }
    // The share right of every answer so far, in order (with a learner: its chance too).
    struct Answer {
        bool right = false;
        double chance = 0;
        Brindle::Strategy::Category::TagType tag{};
        int difficulty = 0;
    };
    const std::vector<Answer>& Answers() const { return answers; }

    // Nothing when no level could be started within a minute (or a stop came first).
    std::optional<Result> PlayLevel();
    // True when the home screen's play button can be tapped within `seconds`.
    bool WaitForHome(double seconds);

    // Screens met so far, by kind (tests).
    struct Met {
        int win = 0, recovery = 0, failed = 0, pause = 0, allComplete = 0, home = 0, progress = 0;
    };
    const Met& ScreensMet() const { return met; }
    // Rewarded videos watched to the end.
    int VideosWatched() const { return videosWatched; }

private:
    // Frames until the condition holds, `seconds` of game time pass (and, when the wait may be
    // held up by the network, kNetworkWaitSeconds of real time), or `stop` says so; meanwhile
    // ads on screen are dealt with as a player would.
    bool RunUntil(const std::function<bool()>& condition, double seconds, const std::function<bool()>& stop,
                  bool waitsForNetwork = false);
    // Longer than the update check's 4 s time-out, with room for a slow machine.
    static constexpr double kNetworkWaitSeconds = 8;
    // Closes an ad on screen when its close button can be tapped (a rewarded one only after
    // its reward, when the bot watches videos).
    void HandleAds();
    // Taps the game screen's video button when a video is loaded; true when one started.
    bool WatchVideo();
    // Taps through the screens until an option of a level can be tapped.
    bool ReachLevel();
    // After a win: until the next-level button can be tapped and the gems landed.
    bool FinishWin();
    void PauseAndResume();
    // One step on the home screen's category layout towards the tag's level.
    void StepTagHome();
    // One step on the difficulty screen: the asked difficulty alone, then play.
    void StepDifficulty();
    // A look at the progress page from home, once a run, as a parent might; then back.
    bool StepProgress();
    // One step on the practice home towards a level of mixed practice.
    void StepMixedHome();

    Engine::TestDriver& driver;
    double accuracy;
    std::mt19937_64 random;
    const volatile std::sig_atomic_t* stopFlag = nullptr;
    bool pauseOnce = true;
    Met met;
    bool watchVideos = false;
    Brindle::Strategy::Category::TagType tag = Brindle::Strategy::Category::TagType::Normal;
    int difficulty = 0;
    // The difficulty has been set through the screen in this run.
    bool difficultyDone = false;
    int videosWatched = 0;
    std::optional<SimulatedLearner> learner;
    bool adaptive = false;
    bool progressSeen = false;
    std::vector<Answer> answers;
    // Lessons, the daily reward and the prompts.
    AutoplayPopups popups;
};

}  // namespace App
