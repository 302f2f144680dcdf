// The add-time and hint items on the game screen: paid by count, by gems, or not at all.
#include "PlayFixture.h"
#include "game/UI/View/GuideViewController.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Game::OptionButton;

// The item tests start with the lessons already done, because a tap on an item whose lesson is
// still open brings up that lesson instead of using the item. The test about lessons clears the
// records again for itself.
class ItemsTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // This has to follow the base SetUp: the guide is reached through the system manager,
        // which is there only once the game has booted.
        CompleteGameLessons();
    }
    // Counts the four option buttons that a hint has disabled; each comparison adds 0 or 1. The
    // view must not be null.
    static int Removed(GameViewController* view) {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += view->GetOptionButton(i)->CurrentState() == OptionButton::State::Disabled;
        return n;
    }
};

// The cases share one launch, so each sets its own count and gems after opening the level. They
// sit on the edges of the price: 100 gems buy added time and leave 0, while 99 buy nothing and
// stay 99. A held item is used first and leaves the gems alone, as with 2 held and 300 gems: 1 and
// 300 remain.
TEST_F(ItemsTest, ItemsArePaidByCountThenByGems) {
    struct Case {
        const char* name;
        bool hint;
        int held;
        int gems;
        bool used;
        int heldAfter;
        int gemsAfter;
    };
    const Case cases[] = {
        {"add-time held", false, 2, 300, true, 1, 300},
        {"add-time for 100 gems", false, 0, 100, true, 0, 0},
        {"add-time with 99 gems", false, 0, 99, false, 0, 99},
        {"hint held", true, 1, 300, true, 0, 300},
        {"hint for 120 gems", true, 0, 120, true, 0, 0},
        {"hint with 99 gems", true, 0, 99, false, 0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = Play();
        ASSERT_NE(view, nullptr);
        if (c.hint) Player().SetHintItemCount(c.held);
        else Player().SetAddTimeItemCount(c.held);
        Player().SetGemBalance(c.gems);
        auto* button = c.hint ? view->HintButton() : view->AddTimeButton();
        // With items in hand the button shows a multiplication sign and the count; with none it
        // shows the price in gems, 120 for a hint and 100 for added time. The values were set with
        // the screen already open, so the button has to follow them.
        EXPECT_EQ(button->CountText(), c.held > 0 ? "\u00D7" + std::to_string(c.held) : (c.hint ? "120" : "100"));
        EXPECT_EQ(button->GemIconShown(), c.held == 0);
        // Some of the time must run off first, so that adding 20 seconds can be told apart from
        // refilling the countdown.
        Seconds(2);
        const float left = view->GetTimer()->Time();
        ClearPlayed();
        // The tap lands even when the player cannot pay. A refusal shows only in what follows: no
        // sound, no item or gem taken, no effect.
        ASSERT_TRUE(TapPart(c.hint ? GameTemplates::kHintButtonPath : GameTemplates::kAddTimeButtonPath));
        EXPECT_EQ(Played("ItemHint"), c.used ? 1 : 0);
        EXPECT_EQ(c.hint ? Player().HintItemCount() : Player().AddTimeItemCount(), c.heldAfter);
        EXPECT_EQ(Player().GemBalance(), c.gemsAfter);
        if (c.hint) {
            EXPECT_EQ(Removed(view), c.used ? 1 : 0);
        } else {
            const float expected = c.used ? left + 20 : left;
            EXPECT_NEAR(view->GetTimer()->Time(), expected, 0.05f);
            // The total moves along with the time left. With 25 seconds at the start and about 23
            // left, both become about 43, not 43 out of 45, so the ring is full again and each
            // segment is opaque.
            if (c.used) {
                EXPECT_NEAR(view->GetTimer()->TotalTime(), expected, 0.05f);
                EXPECT_EQ(view->GetTimer()->TimeNumber(), static_cast<int>(std::ceil(expected)));
                for (auto& segment : view->GetTimer()->ImageTimes()) EXPECT_FLOAT_EQ(segment->color().a, 1);
            }
        }
        EXPECT_EQ(button->CountText(), c.heldAfter > 0 ? "\u00D7" + std::to_string(c.heldAfter) : (c.hint ? "120" : "100"));
    }
}

// Needs a question with four real options, since "{Empty}" marks a placeholder: three wrong ones
// then give exactly three hints something to remove.
TEST_F(ItemsTest, HintsRemoveWrongOptionsUntilOnlyTheAnswerIsLeft) {
    int level = 0;
    int question = 0;
    ASSERT_TRUE(FindQuestion(
        [](const Brindle::Core::Question& q) {
            for (auto& o : q.options) {
                if (o.text == "{Empty}") return false;
            }
            return q.options.size() == 4;
        },
        level, question));
    // Play sets the unlocked level but not the unlocked question, so the question found is stored
    // here.
    Data().SetUnlockQuestion(question);
    auto* view = Play(level, question);
    ASSERT_NE(view, nullptr);
    Player().SetHintItemCount(5);
    for (int used = 1; used <= 3; ++used) {
        SCOPED_TRACE(used);
        ASSERT_TRUE(TapPart(GameTemplates::kHintButtonPath));
        Frames(1);
        EXPECT_EQ(Removed(view), used);
        // The third hint leaves only the answer, so the button goes dead although two of the five
        // hints are still held. The tap after the loop therefore fails and costs nothing: 5 - 3 =
        // 2.
        EXPECT_EQ(view->HintButton()->Interactable(), used < 3);
        for (int i = 0; i < 4; ++i) {
            auto* b = view->GetOptionButton(i);
            if (b->Option().isAnswer) {
                EXPECT_TRUE(b->Enable());
            }
            // A removed option takes no touch.
            if (!b->Enable()) {
                EXPECT_FALSE(Engine::TestDriver::CanTap(b->gameObject()));
            }
        }
    }
    EXPECT_FALSE(TapPart(GameTemplates::kHintButtonPath));
    EXPECT_EQ(Player().HintItemCount(), 2);

    if (question + 1 < Game().QuestionCount()) {
        // The next question unfolds every option and makes the hint usable again.
        ASSERT_TRUE(TapOption(RightOption()));
        Seconds(2);
        EXPECT_TRUE(view->HintButton()->Interactable());
        for (int i = 0; i < 4; ++i) {
            auto* b = view->GetOptionButton(i);
            // The next question may have fewer than four options, and its placeholders are not
            // expected to be enabled. The vertical scale is checked as well, since an enabled
            // option could still be folded flat.
            if (!b->IsPlaceholder()) {
                EXPECT_TRUE(b->Enable()) << i;
                EXPECT_FLOAT_EQ(b->transform().localScale().y, 1) << i;
            }
        }
    }
}

TEST_F(ItemsTest, AnItemBeforeItsLessonShowsTheLessonInstead) {
    // Wipes what SetUp completed, then completes only the two lessons that would otherwise come up
    // before the hint is tapped.
    Brindle::SystemManager::Storage()->UserData().Guide().GuideComplted().clear();
    Brindle::SystemManager::Strategy()->Guide().GuideComplete(Brindle::Strategy::Guide::GuideType::QuestionAndOptions);
    Brindle::SystemManager::Strategy()->Guide().GuideComplete(Brindle::Strategy::Guide::GuideType::Time);
    auto* view = Play();
    ASSERT_NE(view, nullptr);
    int clicks = 0;
    Game().OnClickHint().Add([&] { ++clicks; }, this);
    ASSERT_TRUE(TapPart(GameTemplates::kHintButtonPath));
    // The click is reported even when it only opens the lesson, so the event alone does not mean
    // that an item was used; the count stays at 2.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Player().HintItemCount(), 2);
    EXPECT_EQ(Removed(view), 0);
    ASSERT_EQ(TopView(), ViewType::Guide);
    auto* lesson = dynamic_cast<Brindle::UI::View::GuideViewController*>(
        Brindle::SystemManager::UI()->View().CurrentViewElementController());
    ASSERT_NE(lesson, nullptr);
    ASSERT_EQ(lesson->LiftedElements().size(), 1u);
    Seconds(0.5);
    EXPECT_TRUE(Brindle::SystemManager::Strategy()->Guide().IsGuideComplete(Brindle::Strategy::Guide::GuideType::HintItem));
    // The lesson was seen (and counts as done): a tap on the lifted item uses it and ends
    // the lesson.
    ASSERT_TRUE(driver_->Tap(lesson->LiftedElements()[0]->Find("Button")));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Player().HintItemCount(), 1);
    EXPECT_EQ(Removed(view), 1);
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Game);
    // Back in its place on the game screen.
    EXPECT_TRUE(TapPart(GameTemplates::kHintButtonPath));
    EXPECT_EQ(Player().HintItemCount(), 0);
    // The handler writes to a local variable by reference, so it must be gone before the test
    // returns.
    Game().OnClickHint().RemoveOwner(this);
}

TEST_F(ItemsTest, ItemsDoNothingWhileInputIsBlocked) {
    auto* view = Play();
    ASSERT_NE(view, nullptr);
    // The item taps follow the answer directly, while the change to the next question is still
    // running. Both counts stay at the two that a new player holds.
    ASSERT_TRUE(TapOption(RightOption()));
    // The transition blocks the play area.
    EXPECT_FALSE(TapPart(GameTemplates::kAddTimeButtonPath));
    EXPECT_FALSE(TapPart(GameTemplates::kHintButtonPath));
    EXPECT_EQ(Player().AddTimeItemCount(), 2);
    EXPECT_EQ(Player().HintItemCount(), 2);
}

// Added time in the last seconds shows the new number alone: the old one neither comes back
// over it nor ticks again.
TEST_F(ItemsTest, AddTimeInTheLastSecondsShowsOnlyTheNewNumber) {
    // The count is not refilled between rounds: a new player holds two items, so the later rounds
    // have to be paid with gems.
    for (float left : {8.5f, 4.5f, 2.5f, 0.6f}) {
        SCOPED_TRACE(left);
        auto* view = Play();
        ASSERT_NE(view, nullptr);
        auto* timer = view->GetTimer();
        // A question runs 25 seconds, so 20.5 seconds pass to leave 4.5. Adding 20 makes 24.5,
        // shown rounded up as 25.
        Seconds(25 - left);
        ASSERT_NEAR(timer->Time(), left, 0.05f);
        auto* button = Part(GameTemplates::kAddTimeButtonPath);
        driver_->PressOn(button);
        // Cleared between press and release, so that a tick heard before the item is used does not
        // count.
        ClearPlayed();
        driver_->Release();
        EXPECT_EQ(Played("ItemHint"), 1);
        EXPECT_EQ(Played("Countdown"), 0);
        EXPECT_EQ(timer->TimeNumber(), static_cast<int>(std::ceil(left + 20)));
        EXPECT_EQ(timer->PoppingCount(), 0u);
        ASSERT_NE(timer->CurrentNumber(), nullptr);
        int numbers = 0;
        for (std::size_t i = 0; i < timer->gameObject()->childCount(); ++i) {
            auto* child = timer->gameObject()->child(i);
            // A replaced number may still be among the children while it waits to be destroyed, so
            // it is left out.
            numbers += child->name() == "Number" && !child->IsDestroying();
        }
        EXPECT_EQ(numbers, 1);
        // Long enough for the old countdown to have ticked again: from 4.5 it would have passed 4
        // and 3.
        Seconds(1.6);
        EXPECT_EQ(Played("Countdown"), 0);
        EXPECT_EQ(timer->PoppingCount(), 0u);
    }
}

}  // namespace
}  // namespace PlayTesting
