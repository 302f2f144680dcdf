// The lessons and the rate prompt on the game screen, with the real content, as a new
// player meets them.
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "game/Storage/StorageSystem.h"
#include "game/UI/View/GuideViewController.h"
#include "game/UI/View/GuideViewTemplate.h"
#include "game/UI/View/RateViewController.h"
#include "game/UI/View/RateViewTemplate.h"
#include "tests/play/PlayFixture.h"

namespace PlayTesting {
namespace {

using Brindle::Strategy::Guide::GuideType;
using Brindle::UI::View::GuideViewController;
using Brindle::UI::View::RateViewController;

class LessonAndRateTest : public PlayTest {
protected:
    static Brindle::Strategy::Guide::GuideManager& Guides() { return Brindle::SystemManager::Strategy()->Guide(); }
    // The lessons recorded as done, in the order in which they were recorded.
    static std::vector<GuideType> Done() { return Brindle::SystemManager::Storage()->UserData().Guide().GuideComplted(); }
    template <typename T>
    static T* Top() {
        return dynamic_cast<T*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }
    // A lesson up and fully shown: its OK can be tapped.
    static GuideViewController* ShownLesson() {
        // Null also while a lesson is still opening and its OK can't be tapped yet, so null
        // doesn't prove that no lesson is on its way.
        auto* lesson = Top<GuideViewController>();
        return lesson && Engine::TestDriver::CanTap(lesson->gameObject()->Find(Brindle::UI::View::GuideViewTemplate::kOkButtonPath))
                   ? lesson
                   : nullptr;
    }
};

// Plays the first three levels to the end, closing each lesson as it comes and answering each
// question correctly. Each lesson is noted with its level and question, so a missing, extra,
// repeated or misplaced one makes the final comparison fail.
TEST_F(LessonAndRateTest, ANewPlayerMeetsEveryLessonInOrderWithTheCountdownWaiting) {
    using Seen = std::tuple<int, int, GuideType>;
    std::vector<Seen> seen;
    for (int level = 0; level < 3; ++level) {
        auto* view = Play(level);
        ASSERT_NE(view, nullptr);
        bool won = false;
        auto listener = Game().OnGameStop().Add([&](bool w) { won = w; });
        // A step closes one lesson or answers one question. The limit of 20 keeps a level that
        // never ends from hanging the test.
        for (int step = 0; step < 20 && !won; ++step) {
            // Waits for whichever comes first: the win, a lesson that can be closed, or a game
            // screen that takes input with nothing over it.
            ASSERT_TRUE(driver_->RunUntil([&] { return won || ShownLesson() || (view->IsInteractable() && TopView() == ViewType::Game); }, 5));
            if (won) break;
            if (auto* lesson = ShownLesson()) {
                seen.emplace_back(level, Game().CurrentQuestionIndex(), lesson->GuideType());
                EXPECT_FALSE(view->GetTimer()->IsStart()) << "the countdown waits for the lesson";
                ASSERT_TRUE(driver_->Tap(lesson->gameObject()->Find(Brindle::UI::View::GuideViewTemplate::kOkButtonPath)));
                Seconds(0.5);
                // Back to the wait without answering, because a question can have more than one
                // lesson: the first question of level 0 brings QuestionAndOptions and then Time.
                continue;
            }
            // A question with no lesson due: its countdown runs, then it is answered.
            Seconds(0.3);
            // A lesson can still come up during that short wait. It then has to be handled by the
            // next step, before the countdown is checked.
            if (ShownLesson()) continue;
            EXPECT_TRUE(view->GetTimer()->IsStart()) << "level " << level << " question " << Game().CurrentQuestionIndex();
            const int asked = Game().CurrentQuestionIndex();
            ASSERT_TRUE(TapOption(RightOption()));
            // The last right answer ends the level and need not change the index, so the win ends
            // the wait too.
            driver_->RunUntil([&] { return won || Game().CurrentQuestionIndex() != asked; }, 3);
        }
        // The listener writes to `won`, a local of this pass, so it is removed before `won` goes
        // out of scope.
        Game().OnGameStop().Remove(listener);
        ASSERT_TRUE(won) << "level " << level;
    }
    EXPECT_EQ(seen, (std::vector<Seen>{{0, 0, GuideType::QuestionAndOptions},
                                        {0, 0, GuideType::Time},
                                        {0, 1, GuideType::Question},
                                        {1, 0, GuideType::HintItem},
                                        {2, 0, GuideType::AddTimeItem}}));
    // The stored list must have the same order as the lessons were met, with no entry twice.
    EXPECT_EQ(Done(), (std::vector<GuideType>{GuideType::QuestionAndOptions, GuideType::Time, GuideType::Question,
                                              GuideType::HintItem, GuideType::AddTimeItem}));
}

// Goes through three stages on the same stored data: a lesson that can't be shown, one that is cut
// off while opening, and one that was fully shown but never closed. Just the last may be recorded.
TEST_F(LessonAndRateTest, ALessonCountsAsDoneOnlyOnceItWasSeen) {
    // No lesson popup at all: nothing is recorded, and the countdown does not wait for it.
    Engine::Templates::Unregister(Brindle::UI::View::GuideViewTemplate::kPath);
    auto* view = Play(0, 0);
    ASSERT_NE(view, nullptr);
    Seconds(1);
    EXPECT_EQ(TopView(), ViewType::Game);
    EXPECT_TRUE(view->GetTimer()->IsStart());
    EXPECT_TRUE(Done().empty());

    // Quit while the lesson is still coming up: it is due again at the next start.
    Brindle::UI::View::GuideViewTemplate::Register();
    // The template is registered again before this start, so the lesson that could not open above
    // can open now.
    Relaunch();
    ASSERT_NE(Play(0, 0), nullptr);
    // Waits just until the lesson is the top view, not until its OK can be tapped. The check below
    // has to fall into that gap.
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Guide; }, 2));
    EXPECT_TRUE(Done().empty());
    Relaunch();
    ASSERT_NE(Play(0, 0), nullptr);
    ASSERT_TRUE(driver_->RunUntil([] { return ShownLesson() != nullptr; }, 2));
    EXPECT_EQ(ShownLesson()->GuideType(), GuideType::QuestionAndOptions);
    // Seen: done, even though the game ends before it is closed.
    EXPECT_EQ(Done(), std::vector<GuideType>{GuideType::QuestionAndOptions});
    // The OK was never tapped, so after this start the record can come only from what was saved
    // when the lesson was shown.
    Relaunch();
    EXPECT_EQ(Done(), std::vector<GuideType>{GuideType::QuestionAndOptions});
}

// Each case makes one particular lesson due. The cases for levels 1 and 2 start with an empty
// list, so those lessons do not depend on the earlier ones.
TEST_F(LessonAndRateTest, ALessonSitsBesideWhatItLiftsAndPutsItBack) {
    struct Case {
        int level;
        int question;
        std::vector<GuideType> before;
        GuideType lesson;
    };
    const std::vector<Case> cases = {
        {0, 0, {}, GuideType::QuestionAndOptions},
        {0, 0, {GuideType::QuestionAndOptions}, GuideType::Time},
        {0, 1, {GuideType::QuestionAndOptions, GuideType::Time}, GuideType::Question},
        {1, 0, {}, GuideType::HintItem},
        {2, 0, {}, GuideType::AddTimeItem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.lesson));
        // Set before the level is played, since the list decides which lesson comes up with the
        // question.
        Brindle::SystemManager::Storage()->UserData().Guide().SetGuideComplted(c.before);
        auto* view = Play(c.level, c.question);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(driver_->RunUntil([] { return ShownLesson() != nullptr; }, 2));
        auto* lesson = ShownLesson();
        ASSERT_EQ(lesson->GuideType(), c.lesson);
        // The list is kept in a local of its own, because it is needed again after the lesson has
        // closed.
        const auto lifted = lesson->LiftedElements();
        ASSERT_FALSE(lifted.empty());
        std::vector<Engine::Rect> places;
        const Engine::Rect box = lesson->Box()->transform().WorldBounds();
        const Engine::Rect screen = lesson->gameObject()->transform().WorldBounds();
        for (auto* element : lifted) {
            const Engine::Rect r = element->transform().WorldBounds();
            places.push_back(r);
            // Two rectangles are apart if one lies wholly below, above, left or right of the
            // other. Touching counts as apart: an element whose top is at 100 and a box whose
            // bottom is at 100 do not overlap.
            const bool apart = r.yMax() <= box.yMin() || r.yMin() >= box.yMax() || r.xMax() <= box.xMin() ||
                               r.xMin() >= box.xMax();
            EXPECT_TRUE(apart) << element->Path() << " lies under the box";
            // Lifted above the dimming, so it takes taps.
            EXPECT_TRUE(element->IsChildOf(lesson->gameObject())) << element->Path();
        }
        // Just the height is checked here: the box must not run off the bottom or the top of the
        // screen.
        EXPECT_GE(box.yMin(), screen.yMin());
        EXPECT_LE(box.yMax(), screen.yMax());
        ASSERT_TRUE(driver_->Tap(lesson->gameObject()->Find(Brindle::UI::View::GuideViewTemplate::kOkButtonPath)));
        Seconds(0.5);
        // Back where they were, in their place on the game screen.
        for (std::size_t i = 0; i < lifted.size(); ++i) {
            EXPECT_TRUE(lifted[i]->IsChildOf(view->gameObject())) << lifted[i]->Path();
            // The places were noted while the elements were lifted, so this also shows that they
            // did not jump when the lesson closed.
            EXPECT_EQ(lifted[i]->transform().WorldBounds(), places[i]) << lifted[i]->Path();
        }
    }
}

// Levels count from 0, so Play(2) is the third level and must stay without the prompt, while
// Play(3) is the fourth.
TEST_F(LessonAndRateTest, TheRatePromptComesOnceFromTheFourthLevel) {
    // With the lessons done, none can come up in place of the prompt or hold the countdown.
    CompleteGameLessons();
    auto* view = Play(2);
    ASSERT_NE(view, nullptr);
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Game);
    EXPECT_FALSE(Brindle::SystemManager::Strategy()->Rate().IsRateShown());

    view = Play(3);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TopView(), ViewType::Rate);
    // Counted as soon as it is opened.
    EXPECT_TRUE(Brindle::SystemManager::Strategy()->Rate().IsRateShown());
    // The countdown waits for the prompt as it does for a lesson, and starts once the prompt is
    // closed.
    EXPECT_FALSE(view->GetTimer()->IsStart());
    Seconds(0.5);
    ASSERT_TRUE(driver_->Tap(Top<RateViewController>()->gameObject()->Find(Brindle::UI::View::RateViewTemplate::kLaterButtonPath)));
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Game);
    EXPECT_TRUE(view->GetTimer()->IsStart());

    // Once in the same session and once after a restart: the first shows that the prompt does not
    // return on the next level, the second that this was saved.
    ASSERT_NE(Play(4), nullptr);
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Game);
    Relaunch();
    ASSERT_NE(Play(5), nullptr);
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Game);
}

TEST_F(LessonAndRateTest, TheStarsDecideWhatTheRateButtonDoes) {
    CompleteGameLessons();
    std::vector<std::string> opened;
    // The hook collects the addresses in a local list, so no browser opens. It is taken out again
    // at the end of the test, before that list is gone.
    Engine::Platform::SetOpenUrlHook([&](const std::string& url) { opened.push_back(url); });
    ASSERT_NE(Play(3), nullptr);
    Seconds(0.5);
    auto* rate = Top<RateViewController>();
    ASSERT_NE(rate, nullptr);
    auto part = [rate](const std::string& path) { return rate->gameObject()->Find(path); };
    // Counts the lit stars by adding each star's state as 0 or 1.
    auto lit = [rate] {
        int n = 0;
        for (int i = 0; i < RateViewController::kStarCount; ++i) n += rate->IsStarLit(i);
        return n;
    };
    const std::string ratePath = Brindle::UI::View::RateViewTemplate::kRateButtonPath;
    auto* row = part(Brindle::UI::View::RateViewTemplate::kStarsPath);

    // No star: the stars shake; a second tap during the shake changes nothing.
    ASSERT_TRUE(driver_->Tap(part(ratePath)));
    EXPECT_TRUE(rate->IsPlaying());
    // A few frames in, the row has to be away from its resting place at x = 0.
    driver_->Frames(3);
    const float during = row->transform().anchoredPosition().x;
    EXPECT_NE(during, 0);
    ASSERT_TRUE(driver_->Tap(part(ratePath)));
    EXPECT_TRUE(rate->IsPlaying());
    Seconds(0.5);
    EXPECT_FALSE(rate->IsPlaying());
    // A second shake that took the shifted place for the resting one would leave the row off 0
    // here.
    EXPECT_FLOAT_EQ(row->transform().anchoredPosition().x, 0);
    EXPECT_EQ(TopView(), ViewType::Rate);

    // Stars count from 0, so tapping star 2 lights stars 0 to 2, three in all. Tapping star 0
    // afterwards must put the other two out again.
    ASSERT_TRUE(driver_->Tap(part(Brindle::UI::View::RateViewTemplate::StarPath(2))));
    EXPECT_EQ(lit(), 3);
    ASSERT_TRUE(driver_->Tap(part(Brindle::UI::View::RateViewTemplate::StarPath(0))));
    EXPECT_EQ(lit(), 1);
    EXPECT_TRUE(rate->IsStarLit(0));

    // Five stars: this game's page; the prompt stays.
    ASSERT_TRUE(driver_->Tap(part(Brindle::UI::View::RateViewTemplate::StarPath(4))));
    ASSERT_TRUE(driver_->Tap(part(ratePath)));
    // The package id is a string literal that the preprocessor joins to the address. Comparing the
    // whole list also shows that the page was opened exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=" BRINDLE_PACKAGE_ID});
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Rate);

    // Fewer: it closes.
    ASSERT_TRUE(driver_->Tap(part(Brindle::UI::View::RateViewTemplate::StarPath(1))));
    ASSERT_TRUE(driver_->Tap(part(ratePath)));
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Game);
    // Still just the page from the five stars: two stars opened nothing.
    EXPECT_EQ(opened.size(), 1u);
    Engine::Platform::SetOpenUrlHook(nullptr);
}

}  // namespace
}  // namespace PlayTesting
