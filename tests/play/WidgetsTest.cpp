// The countdown widget on its own, and the text forms of the question and option widgets.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"
#include "engine/testing/TestDriver.h"
#include "game/UI/Game/OptionButton.h"
#include "game/UI/Game/QuestionArea.h"
#include "game/UI/Game/TextImageReplace.h"
#include "game/UI/Game/Timer.h"
#include "tests/support/EngineReset.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Game::Timer;

// Drives a hand-built countdown widget through simulated seconds, then checks text conversions
// that need no scene. The fixture gives the timer five segment images and a template for its
// numbers, and records each number it announces and each completion. Tests start the countdown
// with Restart, advance it through the driver, and compare the time left, the shown number and the
// segments' alpha.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        driver_ = std::make_unique<Engine::TestDriver>();
        auto* root = Engine::GameObject::Create("Timer");
        auto* time = Engine::GameObject::Create("Time", root);
        // Five segments share the 25 seconds set below, so each stands for 5 seconds.
        for (int i = 0; i < 5; ++i) Engine::GameObject::Create("Segment", time)->AddComponent<Engine::Image>();
        timer_ = root->AddComponent<Timer>();
        timer_->SetParts({.imageLight = Engine::GameObject::Create("Light", root), .imageTime = time});
        timer_->SetImageNumberTemplate([](Engine::GameObject* parent) {
            auto* n = Engine::GameObject::Create("Number", parent);
            n->AddComponent<Engine::Image>();
            return n;
        });
        // The listeners are added before Initialize and Restart so that no number is missed: the
        // first test expects the list to begin with 25.
        timer_->OnTimeNumberChanged().Add([this](std::int32_t n) { numbers_.push_back(n); });
        timer_->OnComplete().Add([this] { ++completions_; });
        timer_->SetTotalTime(25);
        timer_->Initialize();
    }
    void TearDown() override {
        TestSupport::ResetEngine();
        driver_.reset();
    }
    float Alpha(int i) const { return timer_->ImageTimes()[static_cast<std::size_t>(i)]->color().a; }

    std::unique_ptr<Engine::TestDriver> driver_;
    Timer* timer_ = nullptr;
    std::vector<std::int32_t> numbers_;
    int completions_ = 0;
};

TEST_F(TimerTest, SegmentsEmptyInOrderAndNumbersBelowSixPop) {
    EXPECT_EQ(timer_->TimeNumber(), 25);
    timer_->Restart();
    driver_->Seconds(7.5);
    // After 7.5 s the first segment's 5 s are gone, 2.5 of the second's 5 s are used, giving alpha
    // 0.5, and the third is untouched. The 17.5 s left show as 18, because the number rounds up.
    EXPECT_NEAR(Alpha(0), 0, 0.02);
    EXPECT_NEAR(Alpha(1), 0.5, 0.02);
    EXPECT_FLOAT_EQ(Alpha(2), 1);
    EXPECT_EQ(timer_->TimeNumber(), 18);
    ASSERT_NE(timer_->CurrentNumber(), nullptr);
    EXPECT_EQ(timer_->PoppingCount(), 0u);

    driver_->Seconds(13);  // 4.5 s left: 5 is popping
    EXPECT_EQ(timer_->TimeNumber(), 5);
    // A popping number is no longer the current one; it is counted among the popping numbers until
    // it has faded.
    EXPECT_EQ(timer_->CurrentNumber(), nullptr);
    EXPECT_EQ(timer_->PoppingCount(), 1u);
    driver_->Seconds(5);
    EXPECT_EQ(completions_, 1);
    EXPECT_FALSE(timer_->IsStart());
    // Every whole number from 25 down to 0 is announced exactly once, in order, although the
    // driver advanced in long stretches.
    std::vector<std::int32_t> expected;
    for (int n = 25; n >= 0; --n) expected.push_back(n);
    EXPECT_EQ(numbers_, expected);
    driver_->Seconds(2);
    EXPECT_EQ(timer_->PoppingCount(), 0u);  // each faded out in 1.5 s and went
}

TEST_F(TimerTest, PausedResumesWhereItStoodAndStoppedWaitsForAReset) {
    timer_->Restart();
    driver_->Seconds(5);
    // Pause(false) can be undone by Restart. The 3 seconds spent paused do not count, so 5 + 1
    // seconds of running leave 19.
    timer_->Pause(false);
    const float value = timer_->Value();
    driver_->Seconds(3);
    EXPECT_FLOAT_EQ(timer_->Value(), value);
    timer_->Restart();
    driver_->Seconds(1);
    EXPECT_NEAR(timer_->Time(), 19, 0.05);

    // Pause(true) makes Restart do nothing until ResetTimer, which also puts the full 25 seconds
    // back.
    timer_->Pause(true);
    timer_->Restart();
    EXPECT_FALSE(timer_->IsStart());
    driver_->Seconds(1);
    EXPECT_NEAR(timer_->Time(), 19, 0.05);
    timer_->ResetTimer();
    timer_->Restart();
    EXPECT_TRUE(timer_->IsStart());
    EXPECT_FLOAT_EQ(timer_->Time(), 25);
}

TEST_F(TimerTest, AddedTimeRefillsEverySegment) {
    timer_->Restart();
    driver_->Seconds(12.6);
    EXPECT_NEAR(timer_->Time(), 12.4, 0.02);
    // What the add-time item does.
    timer_->Clear();
    // The total is taken from the time left, so this must come before SetValue(1) refills the
    // timer: 12.4 + 20 = 32.4. AddTime(20) below does not add a second 20 to that.
    timer_->SetTotalTime(timer_->Time() + 20);
    timer_->SetValue(1);
    timer_->AddTime(20);
    // Brings the number and segments up to date at once, as no frame runs before the checks. 32.4
    // rounds up to 33.
    timer_->ForceUpdate();
    EXPECT_NEAR(timer_->TotalTime(), 32.4, 0.02);
    EXPECT_NEAR(timer_->Time(), 32.4, 0.02);
    EXPECT_EQ(timer_->TimeNumber(), 33);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Alpha(i), 1);
    // No Restart is needed: the countdown was running and goes on from the new time.
    driver_->Seconds(1);
    EXPECT_NEAR(timer_->Time(), 31.4, 0.05);
}

// A placeholder becomes four underscores whatever its number, so {0} and {12} look alike.
TEST(QuestionTextTest, BlanksPartsAndSymbolsAreShownAsPlayShowsThem) {
    using Brindle::UI::Game::OptionButton;
    using Brindle::UI::Game::QuestionArea;
    using Brindle::UI::Game::TextImageReplace;
    // An equation's spaces do not break; other lines keep theirs.
    EXPECT_EQ(QuestionArea::DisplayText("{0} + 3 = {12}"), "____\u00A0+\u00A03\u00A0=\u00A0____");
    EXPECT_EQ(QuestionArea::DisplayText("Which number comes next?\n2, 4, {0}"), "Which number comes next?\n2, 4, ____");
    // Spaces are handled line by line: the first line has equals signs and gets non-breaking
    // spaces, while the second has none and keeps ordinary ones.
    EXPECT_EQ(QuestionArea::DisplayText("x = 2, y = 3\n4x + y"), "x\u00A0=\u00A02,\u00A0y\u00A0=\u00A03\n4x + y");
    EXPECT_EQ(OptionButton::DisplayText("2|3"), "2, 3");
    // The index counts from zero, so 1 is the second option.
    EXPECT_EQ(OptionButton::Letter(1), "B:");
    // Strip drops the colour tags and the spaces inside and outside them, but keeps the square and
    // the multiplication sign.
    EXPECT_EQ(TextImageReplace::Strip("1<color=#FFFFFF00> \u25A1 </color>\u00D7 3"), U"1\u25A1\u00D73");
}

}  // namespace
}  // namespace PlayTesting
