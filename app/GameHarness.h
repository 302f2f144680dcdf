#pragma once
// The whole game booted headless through the test driver, the one way for everything that
// runs it from code: the tour, the autoplay bot, the tests and the benchmarks each stand on
// it. A launch restarts the engine and the game's process state (as a new process has them),
// builds the scene on a data directory, and by default waits until the level collections are
// loaded. It then plays as a player would: a level opened, options tapped, a level won or
// lost; and it quits and launches again the way a player does.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/testing/TempFolder.h"
#include "game/UI/View/ViewElementController.h"
#include "game/UI/View/ViewType.h"

namespace Engine {
class TestDriver;
}
namespace Brindle {
class MainController;
namespace Core {
struct Question;
}
namespace Game {
class GameManager;
}
namespace Storage {
class LevelData;
}
namespace UI::Game {
class GameViewController;
}
namespace UI::Result {
class WinViewController;
}
}  // namespace Brindle

namespace App {

// How the game harness launches the game.
struct GameLaunch {
    // The data directory; empty: a fresh one in the harness's folder (Boot) or the last
    // launch's (Relaunch).
    std::filesystem::path dataDir;
    // Until the level collections are loaded (the loading screen is then gone).
    bool waitForContent = true;
    // Lessons read, today's reward offered, the rate prompt seen: nothing pops up unasked.
    bool quiet = false;
    // False for the process's own first launch (autoplay): the engine and the game's process
    // state as the command line left them, nothing restarted or reset.
    bool restart = true;
    // The random source at each launch; none: left as it is.
    std::optional<std::uint64_t> seed = 7;
    // After the engine restart, before the scene: what the launch should find (settings,
    // an ad provider, a first-start language).
    std::function<void()> beforeScene;
    // After the scene is built, before its first frame (start-up).
    std::function<void(Brindle::MainController*)> beforeFirstFrame;
};

class GameHarness {
public:
    using ViewType = Brindle::UI::View::ViewType;

    // Frames a launch waits at most for the level collections.
    static constexpr int kContentWaitFrames = 900;

    using Launch = GameLaunch;

    // `name` names the harness's own folder (<temp>/brindle-<name>-<pid>, made when a launch
    // first needs it, removed with the harness).
    explicit GameHarness(std::string name = "game");
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // A launch on a data directory of its own (or the one `launch` names). False when the
    // content was waited for and did not load.
    bool Boot(const Launch& launch = {});
    // The same player launching again: the last data directory unless `launch` names one.
    bool Relaunch(const Launch& launch = {});
    // Ends the run the way a player does (the quit event saves every record); the engine is
    // then as the next launch finds it.
    void ShutDown();
    bool Running() const { return driver_ != nullptr; }

    // Frames (at most kContentWaitFrames) until the level collections are loaded; whether some are.
    bool WaitForContent();
    // The lessons of a level (the items, the countdown, the question) read.
    static void ReadLessons();
    // The lessons read, today's reward offered, the rate prompt seen.
    static void Quiet();

    Engine::TestDriver& Driver() { return *driver_; }
    Brindle::MainController* Root() const { return root_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Frames, each after the workers finished what they were given.
    void Frames(int n);
    void Seconds(double seconds);
    bool RunUntil(const std::function<bool()>& condition, double seconds);

    // The top view of the view system; false (and Loading) when there is none.
    static bool TryGetTopView(ViewType& type);
    static ViewType TopView();
    // The current view's controller when it is a T.
    template <typename T>
    static T* Top() {
        return dynamic_cast<T*>(CurrentView());
    }
    // Closes every view, as if the run had just reached an empty stack.
    static void ClearViews();

    static Brindle::Game::GameManager& Game();
    // The standard levels' record.
    static Brindle::Storage::LevelData& Data();

    // Opens the level at a question, as the newest unlocked one (with `replay`, as one won
    // before), and waits until the game screen takes input; null when it did not.
    Brindle::UI::Game::GameViewController* Play(int level, int question = 0, bool replay = false);
    // The screen index of the right option, or of a wrong one that shows a text; -1: none.
    static int Option(bool right);
    // Taps the option of the game screen on top.
    bool TapOption(int index);
    // Waits until the game screen takes input and taps a right or a wrong option.
    bool Answer(bool right);
    // Answers every question of the level on screen right; true once the last one is tapped.
    bool AnswerAll();
    // Wins the level (see Play) through taps and waits for the win screen.
    Brindle::UI::Result::WinViewController* Win(int level, bool replay = false);
    // Until the win screen's next-level button can be tapped and every gem landed; with
    // `declineVideoGift` a gift offered with a video is taken without one.
    bool Finish(Brindle::UI::Result::WinViewController* win, bool declineVideoGift = false);
    // Loses the level on `question` (the ones before answered right); true once `next` is on top.
    bool Lose(int level, int question, ViewType next, bool replay = false);
    // A streak of `count` as the last result screen showed it.
    static void SetStreak(int count);
    // The first (level, question) of the English standard levels whose question matches.
    static bool FindQuestion(const std::function<bool(const Brindle::Core::Question&)>& match, int& level,
                             int& question);

private:
    static Brindle::UI::View::ViewElementController* CurrentView();
    bool Start(const Launch& launch);

    std::string name_;
    std::optional<Engine::TempFolder> folder_;
    int launches_ = 0;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine::TestDriver> driver_;
    Brindle::MainController* root_ = nullptr;
};

}  // namespace App
