// The learning aids of play (the right answer shown, relaxed play, the time-up verdict,
// the not-enough-gems toast and greyed prices) and keyboard play, on the real content.
#include <algorithm>
#include <cmath>

#include "ResultFixture.h"
#include "engine/core/Input.h"
#include "engine/input/Button.h"
#include "game/Game/PlayAids.h"
#include "game/UI/Game/CorrectCountArea.h"
#include "game/UI/Result/FailedViewController.h"
#include "game/UI/Toast/Toast.h"

namespace PlayTesting {
namespace {

using Brindle::Game::PlayAids;
using Brindle::UI::Game::OptionButton;
using Brindle::UI::Game::QuestionArea;
using Engine::Key;

// Plays real levels through the test driver and checks what the aids leave on the screen and in
// the player's data. Several tests run a table of cases in one launched game: a round sets its
// settings, gems or items, starts a level with Play and then acts by tap, by key or by letting
// time pass. Settings and balances are shared by the rounds, so a case puts its own in place
// before it acts. The static helpers turn what is drawn, such as marks, toast and rectangles, into
// plain values to compare.
class AidsTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        CompleteGameLessons();
    }
    static OptionButton* Button(GameViewController* view, int i) { return view->GetOptionButton(i); }
    // Where an object lies on the canvas.
    static Engine::Rect Bounds(Engine::GameObject* object) {
        // Two opposite corners are transformed and then put in order, so a mirrored object still
        // gets a positive size: corners at x = 50 and x = 20 give x = 20 and width 30. For a
        // rotated object two corners would not be enough.
        const auto& t = object->transform();
        const Engine::Vec2 a = t.TransformPoint(t.rect().min()), b = t.TransformPoint(t.rect().max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
    }
    // The mark beside the option, or "" when none shows.
    static std::string Mark(OptionButton* button) {
        // The mark must be active together with its parents and have a sprite; an active mark
        // without a sprite draws nothing and counts as none.
        auto* mark = button->ImageMark();
        if (!mark || !mark->gameObject()->activeInHierarchy() || !mark->sprite()) return "";
        const std::string& name = mark->sprite()->name;
        // A sprite that is neither check nor cross is returned by its own name, so a failed
        // comparison prints which one was shown.
        return name.find("check") != std::string::npos ? "check" : name.find("cross") != std::string::npos ? "cross" : name;
    }
    // Gives the message's key and not its translated text, so the result does not depend on the
    // language. It is empty as well when no toast exists or the last one has gone.
    static std::string Toasted() {
        auto* toast = Brindle::UI::Toast::Toast::Instance();
        if (!toast || !toast->IsShowing() || !toast->Message()) return "";
        return toast->Message()->Key();
    }
};

TEST_F(AidsTest, AWrongAnswerOrATimeOutShowsTheRightOptionUnlessTurnedOff) {
    struct Case {
        const char* name;
        bool timeout;
        const char* settings;
        bool revealed;
        // A localization key; the text expected on the screen is looked up from it.
        const char* verdict;
    };
    const Case cases[] = {
        {"wrong answer, default", false, "{}", true, "Wrong"},
        {"time-out, default", true, "{}", true, "Time's up!"},
        {"wrong answer, turned off", false, R"({"showRightAnswer": false})", false, "Wrong"},
        {"time-out, turned off", true, R"({"showRightAnswer": false})", false, "Time's up!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one set of settings, and the "{}" of the default cases names no value
        // that could replace one left from before.
        Engine::Settings::Clear();
        ASSERT_TRUE(Engine::Settings::LoadText(c.settings));
        ClearViews();
        auto* view = Play(1);
        ASSERT_NE(view, nullptr);
        const int right = RightOption();
        // Picked in the time-out rounds too, where it is the untouched wrong option that must stay
        // without a mark.
        const int wrong = WrongOption();
        if (c.timeout) {
            // Nothing is pressed, so it is the countdown running out that makes the view stop
            // taking input.
            ASSERT_TRUE(driver_->RunUntil([view] { return !view->IsInteractable(); }, 27));
        } else {
            ASSERT_TRUE(TapOption(wrong));
        }
        Seconds(0.5);  // within the transition to the next view
        auto* area = view->GetQuestionArea();
        EXPECT_EQ(area->CurrentState(), QuestionArea::State::Invalid);
        // A wrong answer and a time-out both end in State::Invalid; this flag is what tells them
        // apart.
        EXPECT_EQ(area->TimeUp(), c.timeout);
        std::string verdict;
        Brindle::SystemManager::Localization()->TryGetText(c.verdict, verdict);
        EXPECT_EQ(area->TextMessage()->text(), verdict);
        EXPECT_EQ(Button(view, right)->CurrentState(),
                  c.revealed ? OptionButton::State::Valid : OptionButton::State::Normal);
        EXPECT_EQ(Mark(Button(view, right)), c.revealed ? "check" : "");
        // The pressed wrong option carries its cross; untouched wrong ones nothing.
        EXPECT_EQ(Mark(Button(view, wrong)), c.timeout ? "" : "cross");
        // Showing the right option must not hold the game up: another view still has to take over
        // within the limit.
        ASSERT_TRUE(driver_->RunUntil([] { return TopView() != ViewType::Game; }, 3));
    }
}

TEST_F(AidsTest, ARightAnswerIsMarkedWithACheckAndTheCounterFillsOverTheLevel) {
    auto* view = Play(0);
    ASSERT_NE(view, nullptr);
    const int right = RightOption();
    ASSERT_TRUE(TapOption(right));
    EXPECT_EQ(Mark(Button(view, right)), "check");
    ASSERT_TRUE(driver_->RunUntil([] { return Game().CurrentQuestionIndex() == 1; }, 3));
    // The index alone does not say that the new question is ready, so the view must also take
    // input again before the marks are read.
    ASSERT_TRUE(driver_->RunUntil([view] { return view->IsInteractable(); }, 3));
    // The new question's options are unjudged again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Mark(Button(view, i)), "") << i;
    auto* counter = view->GetCorrectCountArea();
    ASSERT_NE(counter, nullptr);
    // One right answer fills the left bar to a third, and the right bar has not begun.
    EXPECT_NEAR(counter->ProgressLeft()->fillAmount(), 1.0f / 3.0f, 1e-5);
    EXPECT_NEAR(counter->ProgressRight()->fillAmount(), 0.0f, 1e-5);
}

TEST_F(AidsTest, AnItemTheGemsCannotPayToastsAndItsPriceIsGreyed) {
    struct Case {
        const char* name;
        bool hint;
        int gems;
        bool greyed;
        bool toast;
    };
    // Each price is tried one gem short and exactly met: 120 for the hint and 100 for the added
    // time.
    const Case cases[] = {
        {"hint, 119 gems", true, 119, true, true},
        {"hint, 120 gems", true, 120, false, false},
        {"add-time, 99 gems", false, 99, true, true},
        {"add-time, 100 gems", false, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearViews();
        auto* view = Play(2);
        ASSERT_NE(view, nullptr);
        // With an item in hand the button shows a count and no price, so both counts go to zero
        // before the balance is judged.
        Player().SetHintItemCount(0);
        Player().SetAddTimeItemCount(0);
        Player().SetGemBalance(c.gems);
        auto* item = c.hint ? view->HintButton() : view->AddTimeButton();
        EXPECT_EQ(item->PriceGreyed(), c.greyed);
        // Greyed as a whole, so that it reads at a glance.
        EXPECT_EQ(item->ImageBackground()->sprite()->name.find("button_grey") != std::string::npos, c.greyed);
        // Held items are shown as a count, never greyed by the balance.
        Player().SetHintItemCount(1);
        Player().SetAddTimeItemCount(1);
        EXPECT_FALSE(item->PriceGreyed());
        // Back to none, so that the tap below has to be paid with gems.
        Player().SetHintItemCount(0);
        Player().SetAddTimeItemCount(0);
        // The last case's toast is gone.
        ASSERT_TRUE(driver_->RunUntil([] { return Toasted().empty(); }, 4));
        ASSERT_TRUE(TapPart(c.hint ? GameTemplates::kHintButtonPath : GameTemplates::kAddTimeButtonPath));
        Frames(2);
        EXPECT_EQ(Toasted(), c.toast ? "Not enough gems." : "");
        if (c.toast) {
            // Clear of the items it is about and of the options.
            Seconds(0.5);
            auto* toast = Brindle::UI::Toast::Toast::Instance()->gameObject();
            // Along y the toast has to fit between the items and the options: its low edge beyond
            // the hint's upper edge, its high edge short of each option.
            const float toastLow = Bounds(toast).yMin(), toastHigh = Bounds(toast).yMax();
            EXPECT_GT(toastLow, Bounds(view->gameObject()->Find("PlayArea/Items/Hint")).yMax());
            for (int i = 0; i < 4; ++i) EXPECT_LT(toastHigh, Bounds(Button(view, i)->gameObject()).yMin()) << i;
            // A toast collapsed to no height would pass both checks above, so a least height is
            // asked for as well.
            EXPECT_GT(toastHigh - toastLow, 60);
        }
        // A refused purchase leaves the balance alone. The paying cases hold exactly the price, so
        // 120 - 120 and 100 - 100 both leave 0.
        EXPECT_EQ(Player().GemBalance(), c.toast ? c.gems : 0);
        // The price turns grey once the balance falls short.
        EXPECT_TRUE(item->PriceGreyed());
    }
}

TEST_F(AidsTest, RelaxedPlayHasNoCountdownAndNoAddTimeItemAndStillWins) {
    ASSERT_TRUE(Engine::Settings::LoadText(R"({"relaxed": true})"));
    ASSERT_TRUE(PlayAids::Relaxed());
    auto* view = Play(0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Relaxed());
    EXPECT_FALSE(view->GetTimer()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(view->AddTimeButton()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(view->HintButton()->gameObject()->activeInHierarchy());
    // T does nothing: the item is not there.
    const int held = Player().AddTimeItemCount();
    driver_->PressKey(Key::T);
    EXPECT_EQ(Player().AddTimeItemCount(), held);
    // Long past a countdown, the question still waits.
    ClearPlayed();
    // A timed question in this class is expected to end within 27 seconds, so 40 would be far too
    // long if a hidden countdown were still running.
    Seconds(40);
    EXPECT_EQ(TopView(), ViewType::Game);
    EXPECT_FALSE(view->GetTimer()->IsStart());
    // The record of sounds was emptied just before the wait, so a single tick during it would be
    // counted here.
    EXPECT_EQ(Played("Countdown"), 0);
    EXPECT_TRUE(view->IsInteractable());
    ASSERT_TRUE(AnswerAll());
    EXPECT_TRUE(driver_->RunUntil([] { return Top<WinViewController>() != nullptr; }, 3));
}

TEST_F(AidsTest, ThePlayersRelaxedChoiceOverridesTheSettingAndIsKept) {
    struct Case {
        const char* name;
        const char* settings;
        int preference;  // -1: none stored
        bool relaxed;
    };
    const Case cases[] = {
        {"nothing set", "{}", -1, false},
        {"setting on", R"({"relaxed": true})", -1, true},
        {"setting on, player chose off", R"({"relaxed": true})", 0, false},
        {"setting off, player chose on", R"({"relaxed": false})", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Settings::Clear();
        ASSERT_TRUE(Engine::Settings::LoadText(c.settings));
        // A choice left from an earlier round would override the setting under test, so it is
        // removed before the case stores its own.
        PlayAids::ClearRelaxedPreference();
        // -1 stores nothing and leaves the decision to the setting; 0 stores false, which is a
        // choice and not the absence of one.
        if (c.preference >= 0) PlayAids::SetRelaxedPreference(c.preference == 1);
        EXPECT_EQ(PlayAids::Relaxed(), c.relaxed);
    }
    // Stored: the next launch still plays relaxed.
    Engine::Settings::Clear();
    // The settings are empty at this point, so relaxed play after the relaunch can only come from
    // the stored choice.
    PlayAids::SetRelaxedPreference(true);
    Relaunch();
    EXPECT_TRUE(PlayAids::Relaxed());
    ClearViews();
    auto* view = Play(0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Relaxed());
}

TEST_F(AidsTest, KeysAnswerByTheLetterShownAndUseTheItems) {
    struct Case {
        Key key;
        int letter;  // the option pressed, by letter; -1: none
    };
    // A digit and a letter are two ways to the same option: Digit2 and B both press the one whose
    // index is 1.
    const Case cases[] = {
        {Key::Digit1, 0}, {Key::Digit2, 1}, {Key::Digit3, 2}, {Key::Digit4, 3},
        {Key::A, 0},      {Key::B, 1},      {Key::C, 2},      {Key::D, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        ClearViews();
        auto* view = Play(1);
        ASSERT_NE(view, nullptr);
        OptionButton* expected = nullptr;
        for (int i = 0; i < 4; ++i) {
            // The place i in the view need not be the letter, so Index() is compared. Options not
            // in use are passed over, and a letter without an option then fails the assertion
            // below.
            if (Button(view, i)->Enable() && Button(view, i)->Index() == c.letter) expected = Button(view, i);
        }
        ASSERT_NE(expected, nullptr);
        driver_->PressKey(c.key);
        // Whether the pressed option is the right one is left open; it is enough that it was
        // judged and that the question closed.
        EXPECT_NE(expected->CurrentState(), OptionButton::State::Normal);
        EXPECT_FALSE(view->IsInteractable());
    }

    // H removes a wrong option, T adds time; while the pause is open no key reaches the level.
    ClearViews();
    auto* view = Play(2);
    ASSERT_NE(view, nullptr);
    Seconds(2);
    driver_->PressKey(Key::H);
    int removed = 0;
    // Each comparison adds 0 or 1, so the sum is the number of options the hint took away.
    for (int i = 0; i < 4; ++i) removed += Button(view, i)->CurrentState() == OptionButton::State::Disabled;
    EXPECT_EQ(removed, 1);
    const float left = view->GetTimer()->Time();
    driver_->PressKey(Key::T);
    // A lower bound and not an exact sum, because the clock may run on between the two readings.
    EXPECT_GT(view->GetTimer()->Time(), left + 19);
    driver_->Back();
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Pause; }, 2));
    driver_->PressKey(Key::A);
    for (int i = 0; i < 4; ++i) {
        // Normal and Disabled are what the hint left behind. Any other state would mean that A
        // went through the pause popup to the level.
        EXPECT_TRUE(Button(view, i)->CurrentState() == OptionButton::State::Normal ||
                    Button(view, i)->CurrentState() == OptionButton::State::Disabled);
    }
    // Enter presses the popup's main button: resume.
    Seconds(1);
    driver_->PressKey(Key::Enter);
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game; }, 2));
    // On the game screen itself Enter and Space press nothing (not the video, not the ad).
    Seconds(1);
    // A pressed gem offer would change this number and a pressed popup button the top view, so
    // both are compared after the keys.
    const int gems = Player().GemBalance();
    driver_->PressKey(Key::Enter);
    driver_->PressKey(Key::Space);
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Game);
    EXPECT_EQ(Player().GemBalance(), gems);
    EXPECT_TRUE(view->IsInteractable());
}

TEST_F(AidsTest, EnterOrSpacePressesTheMainButtonOfTheResultScreens) {
    // Win: the next level.
    auto* win = Win(0);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Finish(win));
    // The key goes to the button named here. Checking it first separates a wrong main button from
    // a screen that merely failed to open.
    ASSERT_EQ(Engine::Button::ReachableMainButton(), win->LevelButton()->GetComponent<Engine::Button>());
    driver_->PressKey(Key::Space);
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game && Screen() != nullptr; }, 3));
    EXPECT_EQ(Game().CurrentLevelIndex(), 1);

    // Failure on a replayed level's first question: try again.
    ASSERT_TRUE(Lose(0, 0, ViewType::Failed, true));
    auto* failed = Top<Brindle::UI::Result::FailedViewController>();
    ASSERT_NE(failed, nullptr);
    // The key acts on a button that can be reached, so it is held back until the button can be
    // tapped.
    ASSERT_TRUE(driver_->RunUntil([failed] { return Engine::TestDriver::CanTap(failed->TryAgainButton()); }, 5));
    driver_->PressKey(Key::Enter);
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game && Screen() != nullptr; }, 3));
    // Trying again stays on level 0 and its first question, although the win above had already led
    // on to level 1.
    EXPECT_EQ(Game().CurrentLevelIndex(), 0);
    EXPECT_EQ(Game().CurrentQuestionIndex(), 0);
}

// Pictures of the aids, written to BRINDLE_SCREENSHOT_DIR (else the test's own folder).
TEST_F(AidsTest, Screenshots) {
    const auto dir = ShotDir();
    auto* view = Play(1);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(TapOption(WrongOption()));
    Seconds(0.5);
    EXPECT_TRUE(driver_->Screenshot((dir / "game-right-answer-shown.png").string()));

    ClearViews();
    // Loaded only now, so the first picture shows timed play and the level started next is the
    // relaxed one.
    ASSERT_TRUE(Engine::Settings::LoadText(R"({"relaxed": true})"));
    view = Play(2);
    ASSERT_NE(view, nullptr);
    Player().SetHintItemCount(0);
    // 90 gems are fewer than the 120 a hint costs, and none is held, so the tap below has to bring
    // up the toast.
    Player().SetGemBalance(90);
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "game-relaxed.png").string()));
    ASSERT_TRUE(TapPart(GameTemplates::kHintButtonPath));
    Seconds(0.5);
    EXPECT_TRUE(driver_->Screenshot((dir / "game-not-enough-gems.png").string()));
}

}  // namespace
}  // namespace PlayTesting
