// The debug overlay: only a --debug start has it; its frame rate over the game clock, the
// log it shows, its tools acting on the player's progress through the real managers, and
// taps that reach the game everywhere but on its own panel.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PlayFixture.h"
#include "GameFramework/Runtime/Storage/StorageSystem.h"
#include "app/CommandLine.h"
#include "engine/prefs/PrefStore.h"
#include "game/Storage/PlayerData.h"
#include "engine/core/Input.h"
#include "game/Test/GameViewTest.h"
#include "game/Test/LogManager.h"
#include "game/Test/MainViewTest.h"
#include "game/Test/NumberInputField.h"
#include "game/Test/TestController.h"
#include "game/Test/TestMethod.h"
#include "tests/support/EngineReset.h"

namespace PlayTesting {
namespace {

using Brindle::Test::GameViewTest;
using Brindle::Test::LogManager;
using Brindle::Test::MainViewTest;
using Brindle::Test::NumberInputField;
using Brindle::Test::TestController;
using Brindle::Test::TestMethod;

constexpr const char* kOverlay = "Canvas/DebugOverlay";
constexpr const char* kToggle = "Canvas/DebugOverlay/Toggle";
// The trailing slash lets TapTool append a name directly, and that name may itself be a path, as
// "Number/Plus10" is.
const std::string kTools = "Canvas/DebugOverlay/Panel/Card/Body/";

// Returns a freshly parsed record, never null: a failed parse is reported by EXPECT_TRUE and the
// record is still handed back, so callers can read from it without a check.
std::unique_ptr<Brindle::Storage::PlayerData> PlayerOnDisk() {
    Engine::Prefs::Reset();  // read back from the file, not from the store's memory
    std::string text;
    Engine::Prefs::Store().TryGetString("Brindle_User_Player", text);
    auto record = std::make_unique<Brindle::Storage::PlayerData>();
    EXPECT_TRUE(GameFramework::Storage::StorageSystem::ParseStoredText(text, *record, {"Test"}));
    return record;
}

// ---- the frame counter, fed frame times by hand

struct FrameCase {
    const char* name;
    std::vector<float> frames;
    int measuredAt;  // 1-based frame whose total first passes a second; 0 = never
    // Frames counted divided by the seconds they took, both taken at the frame named by
    // measuredAt; 0 when no measurement was made.
    double fps;
};

TEST(DebugFrameRate, MeasuresFramesOverTheFirstStretchPastASecond) {
    TestSupport::ResetEngine();
    // The rate is frames over their summed time. 64 frames of 1/64 s make exactly one second,
    // which is not enough, so the 65th ends the stretch: 65 / 1.015625 = 64. Five quarters give 5
    // / 1.25 = 4, and the uneven frames 3 / 1.25 = 2.4. All these times are exact in binary, so
    // rounding cannot push a total past one second early.
    const FrameCase cases[] = {
        {"64 a second", std::vector<float>(70, 1.0f / 64), 65, 64},
        {"quarter seconds", {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 5, 4},
        {"one long frame", {2.0f}, 1, 0.5},
        {"exactly one second is not past it", {0.5f, 0.5f}, 0, 0},
        {"uneven frames", {0.5f, 0.25f, 0.5f}, 3, 2.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = Engine::GameObject::Create("Counter");
        // A new counter for each case, so that time and frames summed in one do not run on into
        // the next.
        auto* counter = object->AddComponent<TestController>();
        int measuredAt = 0;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Only the first frame that reports a measurement is noted, and as i + 1, which leaves
            // 0 free to mean that none did.
            if (counter->CountFrame(c.frames[i]) && measuredAt == 0) measuredAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(measuredAt, c.measuredAt);
        EXPECT_NEAR(counter->Fps(), c.fps, 1e-9);
        Engine::GameObject::DestroyImmediate(object);
    }
    TestSupport::ResetEngine();
}

// ---- the log the panel shows

TEST(DebugLog, KeepsTheNewestHundredAndShowsTheNewestLines) {
    // With n lines logged, the list keeps the last 100, so the oldest kept is n - 100 once n is
    // larger: 250 leaves m150. The first line expected in the panel lies 15 before the count: 250
    // gives m235, 100 gives m85.
    const struct {
        int logged;
        std::size_t kept;
        const char* oldest;
        const char* shownFirst;
    } cases[] = {
        {0, 0, nullptr, nullptr},
        {1, 1, "m0", "m0"},
        {100, 100, "m0", "m85"},
        {101, 100, "m1", "m86"},
        {250, 100, "m150", "m235"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // The log is static and outlives a test, so it is emptied before each case and once more
        // at the end; otherwise lines from elsewhere would count towards the hundred.
        LogManager::Clear();
        for (int i = 0; i < c.logged; ++i) LogManager::Log("m" + std::to_string(i), false);
        const auto list = LogManager::GetMessageList();
        ASSERT_EQ(list.size(), c.kept);
        const std::string tail = TestController::LogTail();
        if (c.kept == 0) {
            EXPECT_EQ(tail, "");
            // With no messages there is no front or back to read, and the checks below would look
            // for a line numbered -1.
            continue;
        }
        EXPECT_EQ(list.front().second, c.oldest);
        EXPECT_EQ(list.back().second, "m" + std::to_string(c.logged - 1));
        // The panel: at most its number of lines, the newest last, no trailing break.
        const auto lines = std::count(tail.begin(), tail.end(), '\n') + 1;
        EXPECT_EQ(lines, std::min<long>(static_cast<long>(c.kept), TestController::kShownLogLines));
        EXPECT_NE(tail.find(std::string(" ") + c.shownFirst), std::string::npos);
        // Comparing the very end of the text proves two things at once: the newest message comes
        // last, and no line break follows it.
        EXPECT_EQ(tail.substr(tail.size() - (" m" + std::to_string(c.logged - 1)).size()),
                  " m" + std::to_string(c.logged - 1));
        // The message just older than the kept ones must be gone: m149 for 250 logged, m0 for 101.
        // The break at the end of the pattern stops " m0" or " m14" from matching the start of a
        // longer number. The casts keep the subtraction signed, because for 1 or 100 logged it
        // gives -1, a message that was never written.
        EXPECT_EQ(tail.find(" m" + std::to_string(static_cast<int>(c.logged) - static_cast<int>(c.kept) - 1) + "\n"),
                  std::string::npos);
    }
    LogManager::Clear();
}

// The stopwatch logs what it measured through the format, with two decimals.
TEST(DebugStopwatch, LogsTheElapsedMillisecondsThroughTheFormat) {
    LogManager::Clear();
    const auto watch = TestMethod::StartStopwatch();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    const double ms = TestMethod::StopStopwatch(watch, "collections loaded in {0} ms");
    // sleep_for waits at least as long as asked, so 15 is a firm lower bound. There is no upper
    // bound, since a busy machine may wake the thread much later.
    EXPECT_GE(ms, 15.0);
    const auto list = LogManager::GetMessageList();
    ASSERT_EQ(list.size(), 1u);
    char expected[64];
    // The expected line is built from the value StopStopwatch returned, so the test needs no
    // knowledge of how long the sleep really took, only that the log and the result agree.
    std::snprintf(expected, sizeof expected, "collections loaded in %.2f ms", ms);
    EXPECT_EQ(list.back().second, expected);
    LogManager::Clear();
}

// ---- the command line

TEST(DebugOption, OnlyTheFlagAsksForTheOverlay) {
    // The last row puts the flag between other options, one of which takes a value, so it must be
    // recognised wherever it stands.
    const struct {
        std::vector<std::string> args;
        bool debug;
    } cases[] = {
        {{}, false},
        {{"--headless"}, false},
        {{"--debug"}, true},
        {{"--headless", "--debug", "--run-for", "6"}, true},
    };
    for (const auto& c : cases) {
        App::Options options;
        std::string error;
        ASSERT_TRUE(App::ParseCommandLine(c.args, options, error)) << error;
        EXPECT_EQ(options.debug, c.debug) << c.args.size();
    }
    EXPECT_NE(App::HelpText().find("--debug"), std::string::npos);
    // Neither the bot nor the tour has a person to show it to.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--debug", "--autoplay", "3"},
                                                                  {"--tour", "/tmp/pictures", "--debug"}}) {
        // The two lists have --debug before and after the option it conflicts with, so the refusal
        // must not depend on the order of the arguments. The error has to name the flag.
        App::Options options;
        std::string error;
        EXPECT_FALSE(App::ParseCommandLine(args, options, error)) << args.back();
        EXPECT_NE(error.find("--debug"), std::string::npos) << error;
    }
}

// ---- in the running game

TEST_F(PlayTest, ANormalStartHasNoOverlay) {
    // Three seconds of play give an overlay time to appear, should anything in the start or in
    // later frames create one.
    Seconds(3);
    EXPECT_EQ(TestController::Instance(), nullptr);
    EXPECT_EQ(driver_->Find(kOverlay), nullptr);
}

// A running game with the overlay added by hand, since the fixture's own start has none. The
// overlay hangs under the game's Canvas, so PlayTest::SetUp has to come first.
class DebugOverlayTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        overlay_ = TestController::Create();
        ASSERT_NE(overlay_, nullptr);
        // A component's Start and first Update come with the next frame, so one frame is run
        // before a test touches the overlay.
        Frames(1);
    }

    // Taps the toggle only while the panel is closed, as a tap on an open one would close it. It
    // can therefore be called in either state, and returns false if the tap did not land or the
    // panel stayed shut.
    bool OpenTools() {
        if (!overlay_->PanelShown() && !driver_->Tap(kToggle)) return false;
        return overlay_->PanelShown();
    }
    // The tools sit inside the panel, so OpenTools has to succeed before this is used.
    bool TapTool(const std::string& name) { return driver_->Tap(kTools + name); }

    TestController* overlay_ = nullptr;
};

TEST_F(DebugOverlayTest, IsCreatedOnceAndDrawnOverEveryLayer) {
    EXPECT_EQ(TestController::Create(), overlay_);
    auto* canvas = driver_->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Checked before the subtraction below: childCount() is unsigned, and 0 - 1 would wrap round
    // to a huge index.
    ASSERT_GT(canvas->childCount(), 0u);
    // Later siblings are drawn over earlier ones, so being the last child of the canvas puts the
    // overlay on top.
    EXPECT_EQ(canvas->child(canvas->childCount() - 1), overlay_->gameObject());
    EXPECT_FALSE(overlay_->PanelShown());
}

TEST_F(DebugOverlayTest, ShowsTheFrameRateOfTheGameClock) {
    // Long enough for the counter to pass a second more than once. The rate is measured over game
    // time, whose step is fixed, so it comes out as 60 however fast the machine runs the test.
    Seconds(2.5);
    EXPECT_NEAR(overlay_->Fps(), 60, 0.01);
    EXPECT_EQ(overlay_->FpsText(), "60.00 fps");
}

TEST_F(DebugOverlayTest, TheToggleOpensAndClosesTheTools) {
    ASSERT_TRUE(driver_->Tap(kToggle));
    EXPECT_TRUE(overlay_->PanelShown());
    ASSERT_TRUE(driver_->Tap(kToggle));
    EXPECT_FALSE(overlay_->PanelShown());
    ASSERT_TRUE(OpenTools());
    ASSERT_TRUE(driver_->Tap("Canvas/DebugOverlay/Panel/Card/Close"));
    EXPECT_FALSE(overlay_->PanelShown());
}

TEST_F(DebugOverlayTest, AddGemsGoesThroughTheBalanceAndIsSaved) {
    // The steps add up from 10: 10 + 10 + 10 - 1 = 29, and 10 - 10 - 10 - 1 = -11. A negative
    // number takes gems away, and 5 - 11 = -6 is held at 0.
    const struct {
        std::vector<const char*> steps;  // tapped from the starting number 10
        int number;
        int before;
        int after;
    } cases[] = {
        {{}, 10, 300, 310},
        {{"Number/Plus10", "Number/Plus10", "Number/Minus1"}, 29, 300, 329},
        {{"Number/Minus10", "Number/Minus10", "Number/Minus1"}, -11, 5, 0},  // never below zero
    };
    ASSERT_TRUE(OpenTools());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The number stays as the previous case left it, so it is put back to 10 before the steps
        // are tapped.
        overlay_->SetNumber(10);
        for (const char* step : c.steps) ASSERT_TRUE(TapTool(step)) << step;
        EXPECT_EQ(overlay_->Number(), c.number);
        Player().SetGemBalance(c.before);
        // No balance is ever -1, so this value survives only if the change was not announced. The
        // listener is added after SetGemBalance(c.before), so that it hears the tool's change and
        // not the preparation.
        int announced = -1;
        Player().OnGemBalanceChanged().Add([&](std::int32_t balance) { announced = balance; }, this);
        ASSERT_TRUE(TapTool("Gem"));
        // The listener holds a reference to a local of this loop pass and must be gone before the
        // pass ends.
        Player().OnGemBalanceChanged().RemoveOwner(this);
        EXPECT_EQ(Player().GemBalance(), c.after);
        EXPECT_EQ(announced, c.after);
        Frames(1);
        EXPECT_EQ(PlayerOnDisk()->GemBalance(), c.after);
    }
}

TEST_F(DebugOverlayTest, UnlockLevelsPassesTheLevelsBelowAndMovesTheCurrentLevel) {
    const int count = Brindle::SystemManager::Localization()->GetLevelCount(TagType::Normal);
    // The cases use numbers up to 6, which must all be real levels; with fewer, they would be cut
    // down to the last level and the expected values would be wrong.
    ASSERT_GT(count, 6);
    // The number counts levels from 1 while the stored values count from 0, so 5 gives level index
    // 4. The unlocked level only ever rises: with 4 unlocked, number 2 moves the current level to
    // 1 and leaves 4 alone. A number of 0 gives index 0, and one past the end gives count - 1.
    const struct {
        const char* name;
        int unlocked, question;  // before
        int number;
        int unlockedAfter, currentAfter;
    } cases[] = {
        {"from the start", 0, 0, 5, 4, 4},
        {"from a level half played", 2, 1, 6, 5, 5},
        {"to a level already passed", 4, 0, 2, 4, 1},
        {"nothing or zero is the first level", 3, 0, 0, 3, 0},
        {"beyond the last", 0, 0, count + 50, count - 1, count - 1},
    };
    ASSERT_TRUE(OpenTools());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data().SetUnlockLevel(c.unlocked);
        Data().SetUnlockQuestion(c.question);
        Data().SetCurrentLevel(c.unlocked);
        overlay_->SetNumber(c.number);
        ASSERT_TRUE(TapTool("Level"));
        EXPECT_EQ(Data().UnlockLevel(), c.unlockedAfter);
        EXPECT_EQ(Data().CurrentLevel(), c.currentAfter);
        // Progress within a level restarts at question 0 only when a further level is unlocked, as
        // from level 2, question 1 to level 5. In the other cases this check does not apply.
        if (c.unlockedAfter > c.unlocked) {
            EXPECT_EQ(Data().UnlockQuestion(), 0);
        }
        EXPECT_TRUE(overlay_->LogEnabled());
        EXPECT_TRUE(LogManager::EnableDebugLog());
    }
    // Kept over a relaunch.
    Data().SetUnlockLevel(0);
    Data().SetCurrentLevel(0);
    overlay_->SetNumber(4);
    ASSERT_TRUE(TapTool("Level"));
    // Both values were set to 0 before the tap, so a 3 read after the relaunch can only come from
    // what the tool saved (number 4, index 3).
    Relaunch();
    EXPECT_EQ(Data().UnlockLevel(), 3);
    EXPECT_EQ(Data().CurrentLevel(), 3);
}

TEST_F(DebugOverlayTest, HintAnswersTheQuestionLikeTheHintItemWithoutSpendingOne) {
    CompleteGameLessons();
    auto* view = Play(0, 0);
    ASSERT_NE(view, nullptr);
    // Read before the tool is used, to show at the end that the player's stock of hints was not
    // touched.
    const int hints = Player().HintItemCount();
    // Closed, the overlay leaves the game's buttons within reach.
    EXPECT_TRUE(Engine::TestDriver::CanTap(Part(GameTemplates::OptionButtonPath(0))));
    EXPECT_TRUE(Engine::TestDriver::CanTap(Part(GameTemplates::kPauseButtonPath)));
    // The frame rate label takes no taps itself, so it cannot block what lies under it.
    EXPECT_FALSE(Engine::TestDriver::CanTap(driver_->Find("Canvas/DebugOverlay/Fps")));

    ASSERT_TRUE(OpenTools());
    // Open, its card takes the taps on it; the game beside it stays within reach.
    EXPECT_FALSE(Engine::TestDriver::CanTap(Part(GameTemplates::OptionButtonPath(0))));
    EXPECT_TRUE(Engine::TestDriver::CanTap(Part(GameTemplates::kPauseButtonPath)));
    int testHints = 0;
    Game().OnTestHint().Add([&] { ++testHints; }, this);
    ASSERT_TRUE(TapTool("Hint"));
    Game().OnTestHint().RemoveOwner(this);
    Frames(1);
    EXPECT_EQ(testHints, 1);
    EXPECT_EQ(Game().CorrectCount(), 1);
    EXPECT_EQ(Game().WrongCount(), 0);
    EXPECT_EQ(Player().HintItemCount(), hints);
}

TEST_F(DebugOverlayTest, APictureWithTheToolsOpen) {
    CompleteGameLessons();
    ASSERT_NE(Play(0, 0), nullptr);
    ASSERT_TRUE(OpenTools());
    ASSERT_TRUE(TapTool("Gem"));
    LogManager::LogError("a red line", false);
    // A rate is first measured when more than one second has passed; until then the label reads
    // "-- fps", which the picture should not show.
    Seconds(1.5);
    EXPECT_NE(overlay_->FpsText(), "-- fps");
    EXPECT_TRUE(driver_->Screenshot(BRINDLE_DEBUG_PICTURE));
}

// ---- the gestures for a finger, the log plane and the tools with a typed number

TEST_F(DebugOverlayTest, SwipesAndTapsOnTheSurfaceShowAndHideThePlaneAndTheFrameRate) {
    // Each pair is what OnTestChanged reported: whether the plane and the frame rate are shown.
    std::vector<std::pair<bool, bool>> raised;
    overlay_->OnTestChanged().Add([&](bool plane, bool fps) { raised.emplace_back(plane, fps); }, this);
    auto* surface = driver_->Find("Canvas/DebugOverlay/DragTestPlane");
    ASSERT_NE(surface, nullptr);
    const Engine::Vec2 centre = surface->transform().WorldBounds().center();
    enum Gesture { Right, Left, Tap, Short };
    // Plane and frame rate each have an on/off state, which right and left swipes flip, and a tap
    // hides or shows whatever is on. With both off, a tap turns both on. While hidden, a swipe
    // still flips its state: after "a tap hides all", the right swipe turns the plane off unseen,
    // so the next tap brings back the frame rate alone.
    const struct {
        const char* name;
        Gesture gesture;
        bool plane, fps;  // shown after
    } steps[] = {
        {"at start both are shown", Short, true, true},
        {"right hides the plane", Right, false, true},
        {"left hides the frame rate", Left, false, false},
        {"a tap with both off brings all back", Tap, true, true},
        {"a tap hides all", Tap, false, false},
        {"a swipe meanwhile is remembered", Right, false, false},
        {"a tap shows what is on", Tap, false, true},
        {"right again", Right, true, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Emptied for each step so that the last entry checked below was raised by this gesture
        // and not by an earlier one.
        raised.clear();
        switch (step.gesture) {
            // The swipes also drift 10 units up or down, as a finger does, and must still count as
            // sideways.
            case Right: driver_->Drag(centre, centre + Engine::Vec2{150, 10}); break;
            case Left: driver_->Drag(centre, centre + Engine::Vec2{-150, -10}); break;
            case Tap: ASSERT_TRUE(driver_->Tap(surface)); break;
            // A drag of 20 units is too short for a swipe and must not pass for a tap either, so
            // nothing changes.
            case Short: driver_->Drag(centre, centre + Engine::Vec2{20, 0}); break;
        }
        EXPECT_EQ(overlay_->LogPlaneShown(), step.plane);
        EXPECT_EQ(overlay_->FpsShown(), step.fps);
        if (step.gesture != Short) {
            ASSERT_FALSE(raised.empty());
            EXPECT_EQ(raised.back(), std::make_pair(step.plane, step.fps));
        }
    }
    overlay_->OnTestChanged().RemoveOwner(this);
}

TEST_F(DebugOverlayTest, TheToolsFollowTheScreenAndTakeATypedNumber) {
    CompleteGameLessons();
    Brindle::SystemManager::UI()->View().ChangeView(ViewType::Home, true);
    Seconds(1);
    ASSERT_TRUE(overlay_->LogPlaneShown());
    // One row of tools belongs to the home screen and one to the game screen. Both objects exist
    // throughout, and which of them is active depends on the screen shown.
    auto* main = overlay_->MainTools();
    auto* game = overlay_->GameTools();
    EXPECT_TRUE(main->gameObject()->activeInHierarchy());
    EXPECT_FALSE(game->gameObject()->activeInHierarchy());

    // What a field keeps of what is typed; Backspace takes the last back, Enter ends it.
    const struct {
        const char* typed;
        int backspaces;
        std::int32_t number;
    } typings[] = {{"25", 0, 25}, {"4a0", 0, 40}, {"123", 1, 12}, {"-7", 0, -7}, {"7-", 0, 7},
                   {"", 0, 0},    {"-", 0, 0},    {"99999999", 0, 9999999}, {"5", 1, 0}};
    // Letters are dropped, so "4a0" reads 40. A minus counts only in first place: "-7" stays, "7-"
    // reads 7. Eight nines are cut to seven digits. An empty field and a lone minus both read 0,
    // as does "5" after a Backspace.
    for (const auto& t : typings) {
        SCOPED_TRACE(t.typed);
        main->inputField->SetText("");
        ASSERT_TRUE(driver_->Tap(main->inputField->gameObject()));
        EXPECT_TRUE(main->inputField->IsFocused());
        // Focus also asks the platform for text input, and Enter must give that up again, not just
        // the focus.
        EXPECT_TRUE(Engine::Input::TextInputWanted());
        driver_->TypeText(t.typed);
        for (int i = 0; i < t.backspaces; ++i) driver_->PressKey(Engine::Key::Backspace);
        driver_->PressKey(Engine::Key::Enter);
        EXPECT_FALSE(main->inputField->IsFocused());
        EXPECT_FALSE(Engine::Input::TextInputWanted());
        EXPECT_EQ(main->inputField->Number(), t.number);
    }
    EXPECT_EQ(TopView(), ViewType::Home) << "Enter ended the entry and pressed nothing else";

    // Home: gems and levels.
    main->inputField->SetText("25");
    Player().SetGemBalance(100);
    ASSERT_TRUE(driver_->Tap(main->buttonGem->gameObject()));
    EXPECT_EQ(Player().GemBalance(), 125);
    Data().SetUnlockLevel(0);
    Data().SetCurrentLevel(0);
    main->inputField->SetText("4");
    ASSERT_TRUE(driver_->Tap(main->buttonLevel->gameObject()));
    EXPECT_EQ(Data().UnlockLevel(), 3);
    EXPECT_EQ(Data().CurrentLevel(), 3);

    // The game screen: its own row; digits typed into the field choose no option.
    ASSERT_NE(Play(0, 0), nullptr);
    Frames(1);
    EXPECT_FALSE(main->gameObject()->activeInHierarchy());
    ASSERT_TRUE(game->gameObject()->activeInHierarchy());
    ASSERT_TRUE(driver_->Tap(game->inputField->gameObject()));
    // A real key press arrives both as a key and as text, so both are sent. The key alone could
    // choose an answer in the game, which is why neither the right nor the wrong count may move.
    driver_->PressKey(Engine::Key::Digit1);
    driver_->TypeText("1");
    EXPECT_EQ(Game().CorrectCount() + Game().WrongCount(), 0);
    driver_->PressKey(Engine::Key::Enter);
    EXPECT_EQ(game->inputField->Number(), 1);
    int testHints = 0;
    Game().OnTestHint().Add([&] { ++testHints; }, this);
    ASSERT_TRUE(driver_->Tap(game->buttonHint->gameObject()));
    Game().OnTestHint().RemoveOwner(this);
    EXPECT_EQ(testHints, 1);
}

TEST_F(DebugOverlayTest, APictureOfTheLogPlaneAndTheGameTools) {
    CompleteGameLessons();
    ASSERT_NE(Play(0, 0), nullptr);
    LogManager::Log("a line for the plane", false);
    LogManager::LogError("a red line", false);
    ASSERT_TRUE(driver_->Tap(overlay_->GameTools()->inputField->gameObject()));
    driver_->TypeText("42");
    Seconds(1.5);
    // Placed in the same folder as the other test's picture but under its own name, so neither
    // overwrites the other.
    EXPECT_TRUE(driver_->Screenshot((std::filesystem::path(BRINDLE_DEBUG_PICTURE).parent_path() / "debug-overlay-plane.png").string()));
}

}  // namespace
}  // namespace PlayTesting
