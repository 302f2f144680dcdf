/*
 * Drives the tween engine by hand and compares tweened values, handle state and callback order at
 * exactly known times. In the tests on the fixture a tween writes through a lambda or a transform,
 * Step feeds fixed frame times to TweenSystem, and the expected number follows from frames times
 * 0.125 s. Callbacks append words to the shared log, so one comparison proves both which callbacks
 * ran and in what order. The system owns the running tweens and a Tween is a handle that may
 * outlive its tween, which is why many tests end by asking the handle whether it is still active.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/tween/TweenFixture.h"

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using ::testing::ElementsAre;

namespace {

using Value = TweenedValue;

}  // namespace

// ---- Eases -----------------------------------------------------------------------------

struct EaseCase {
    Ease ease;
    // Expected result at progress 0.5. The Back curves leave the range 0 to 1 here, so a clamp on
    // the result instead of on the progress would fail the test.
    float atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The ends are compared exactly because a finished tween has to land on its target without
// rounding error. The middle gets a tolerance, since the table holds rounded decimals such as
// 0.7071068 for the sine of 45 degrees.
TEST_P(EaseTest, EndsExactlyAndPassesThroughTheKnownMiddle) {
    const auto c = GetParam();
    EXPECT_EQ(Engine::EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Engine::EaseValue(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Engine::EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Progress outside [0, 1] is clamped.
    EXPECT_EQ(Engine::EaseValue(c.ease, -1.0f), 0.0f);
    EXPECT_EQ(Engine::EaseValue(c.ease, 2.0f), 1.0f);
}

// The middles follow from the formulas: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it as 1
// - 0.25 = 0.75. InSine and OutSine likewise add up to 1, as do InBack and OutBack, and the
// symmetric InOut curves pass through 0.5.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.2928932f},
                                           EaseCase{Ease::OutSine, 0.7071068f}, EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
                                           EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f}));

using TweenTest = TweenFixture;

TEST_F(TweenTest, OutBackOvershootsBeforeSettlingAtTheEnd) {
    Value x;
    x.To(1.0f, 1.0f).SetEase(Ease::OutBack);
    // Sixteen frames of 1/16 s make up the whole second. The peak is collected after each frame
    // because the final value alone would not reveal the overshoot. Frame 8 already samples about
    // 1.0877, well above the 1.05 asked for.
    float highest = 0.0f;
    for (int i = 0; i < 16; ++i) {
        Step(1, 0.0625f);
        highest = std::max(highest, x.v);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(x.v, 1.0f);
}

// ---- Playing, completing, discarding ---------------------------------------------------

TEST_F(TweenTest, PlaysFromTheNextUpdateAndIsDiscardedWhenComplete) {
    Value x;
    // No ease is set, so the halves and quarters expected here and in later tests also rely on the
    // default ease being linear.
    Tween t = x.To(1.0f, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(x.v, 0.0f);  // nothing happens before an update
    Step(4);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.5f);
    Step(4);
    EXPECT_FLOAT_EQ(x.v, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // The count drops within the same update that completes the tween; no extra frame is needed to
    // remove it.
    EXPECT_EQ(Engine::TweenSystem::ActiveCount(), 0u);
}

TEST_F(TweenTest, OperationsOnADiscardedOrEmptyHandleDoNothing) {
    Value x;
    Tween t = x.To(1.0f, 0.25f).OnComplete([&] { log.push_back("complete"); });
    Step(2);
    ASSERT_FALSE(t.IsActive());
    // A marker value: if one of the calls below still reached the old tween, its setter would
    // overwrite the 5. The log check at the end likewise shows that Complete raises no second
    // callback.
    x.v = 5.0f;
    t.Rewind();
    t.Restart();
    t.Play();
    t.Complete();
    t.Kill();
    Step(4);
    EXPECT_EQ(x.v, 5.0f);
    EXPECT_THAT(log, ElementsAre("complete"));

    Tween empty;
    // A default-constructed handle never had a tween, which IsEmpty reports. Getters on it return
    // neutral values such as a zero duration.
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.IsActive());
    empty.Play();
    empty.Kill();
    EXPECT_EQ(empty.Duration(), 0.0f);
}

TEST_F(TweenTest, CompleteOnATweenThatNeverPlayedJumpsToTheEnd) {
    Value x;
    Tween t = x.To(3.0f, 1.0f).SetAutoPlay(false).SetDelay(2.0f);
    t.OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
    Step(3);
    EXPECT_EQ(x.v, 0.0f);  // not playing
    // Complete skips both the untouched 2 s delay and the full duration, and runs its callbacks
    // before it returns. That is why the value and the log can be checked without another Step,
    // with "complete" ahead of "kill".
    t.Complete();
    EXPECT_EQ(x.v, 3.0f);
    EXPECT_THAT(log, ElementsAre("complete", "kill"));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenEndsItsCurrentLoop) {
    Value x;
    Tween t = x.To(1.0f, 1.0f).SetLoops(-1, LoopType::Restart);
    Step(10);  // 1.25 s: a quarter into the second loop
    EXPECT_FLOAT_EQ(x.v, 0.25f);
    // An endless tween has no last loop to jump to, so the end of the loop in progress is used:
    // the value goes from 0.25 to 1 and the tween is then discarded.
    t.Complete();
    EXPECT_FLOAT_EQ(x.v, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWithoutCompleting) {
    Value x;
    Tween t = x.To(1.0f, 1.0f);
    t.OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
    Step(4);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Step(8);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    // The second Kill finds nothing to stop, so the log still holds a single "kill". The value
    // stays at the 0.5 reached after four frames.
    t.Kill();
    EXPECT_THAT(log, ElementsAre("kill"));
}

TEST_F(TweenTest, CallbacksRunInOrder) {
    Value x;
    Tween t = x.To(1.0f, 0.25f).SetLoops(2);
    t.OnPlay([&] { log.push_back("play"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    // One loop is two frames. Frame 1 logs play and update, frame 2 step and update, frame 3
    // update, and frame 4 update, step, complete and kill. In the last frame the update comes
    // before the step, because there is no next loop to show.
    Step(4);
    // The second frame lands exactly on the loop's end: the step completes, and the update
    // shows the start of the next loop.
    EXPECT_THAT(log, ElementsAre("play", "update", "step", "update", "update", "update", "step", "complete",
                                 "kill"));
}

TEST_F(TweenTest, CallbacksOfOneKindAllRunInTheOrderAdded) {
    Value x;
    // One frame of 0.125 s is the whole duration, so both callbacks fire in the same completion.
    // Adding a second one extends the list and does not replace the first.
    x.To(1.0f, 0.125f).OnComplete([&] { log.push_back("a"); }).OnComplete([&] { log.push_back("b"); });
    Step(1);
    EXPECT_THAT(log, ElementsAre("a", "b"));
}

// ---- Delay, pause, rewind, restart -------------------------------------------------------

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
    Value x;
    Tween t = x.To(2.0f, 1.0f).SetDelay(0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(t.ElapsedDelay(), 0.25f);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    x.v = 1.0f;  // moved by someone else during the delay
    // These two frames use up the delay exactly and leave no time for the tween itself. The start
    // value is read now, as 1, so the next half second gives 1 + (2 - 1) * 0.5 = 1.5.
    Step(2);
    EXPECT_FLOAT_EQ(x.v, 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(x.v, 1.5f);  // halfway from 1, not from 0
    // Delay reports the configured length, even after the delay has run out, and Elapsed leaves it
    // out.
    EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenTest, PausedTweenHoldsAndResumes) {
    Value x;
    Tween t = x.To(1.0f, 1.0f);
    t.OnPlay([&] { log.push_back("play"); }).OnPause([&] { log.push_back("pause"); });
    Step(2);
    t.TogglePause();
    EXPECT_FALSE(t.IsPlaying());
    // Paused frames add no time: two frames before and two after the pause make 0.5 s, hence 0.5
    // at the end. Resuming raises OnPlay again, so "play" appears twice in the log.
    Step(4);
    EXPECT_FLOAT_EQ(x.v, 0.25f);
    t.TogglePause();
    EXPECT_TRUE(t.IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_THAT(log, ElementsAre("play", "pause", "play"));
}

TEST_F(TweenTest, PauseRightAfterCreationKeepsItFromRunning) {
    Value x;
    Tween t = x.To(1.0f, 1.0f);
    // A new tween plays by itself from the next update. Pausing before that update cancels the
    // automatic start, and it then waits for Play.
    t.Pause();
    Step(4);
    EXPECT_EQ(x.v, 0.0f);
    t.Play();
    Step(4);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
}

TEST_F(TweenTest, RewindGoesBackToTheStartIncludingTheDelayAndStops) {
    Value x;
    Tween t = x.To(1.0f, 1.0f).SetDelay(0.25f);
    t.OnRewind([&] { log.push_back("rewind"); });
    // Six frames are 0.75 s, of which 0.25 s is delay, which leaves the tween half way. Rewind
    // then writes the start value at once, resets the delay too and pauses, but keeps the tween
    // alive for a later Play.
    Step(6);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    t.Rewind();
    EXPECT_EQ(x.v, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Step(4);
    EXPECT_EQ(x.v, 0.0f);
    t.Play();
    Step(2);  // the delay again
    EXPECT_EQ(x.v, 0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_THAT(log, ElementsAre("rewind"));
}

TEST_F(TweenTest, RewindOfAFreshTweenKeepsValuesAndKeepsItFromPlaying) {
    Value x;
    // Not zero, so that a rewind which wrote a default start value would show. No start has been
    // captured yet, so Rewind has nothing to restore, though it still raises OnRewind and cancels
    // the automatic start.
    x.v = 0.25f;
    Tween t = x.To(1.0f, 1.0f);
    t.OnRewind([&] { log.push_back("rewind"); });
    t.Rewind();
    Step(4);
    EXPECT_EQ(x.v, 0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();  // plays from the values the target has now
    x.v = 0.5f;
    Step(8);
    EXPECT_FLOAT_EQ(x.v, 1.0f);
    EXPECT_THAT(log, ElementsAre("rewind"));
}

TEST_F(TweenTest, RestartPlaysAgainFromTheStartIncludingTheDelay) {
    Value x;
    Tween t = x.To(1.0f, 1.0f).SetDelay(0.25f).SetAutoPlay(false);
    t.OnPlay([&] { log.push_back("play"); });
    // Restart also starts a tween that was created without automatic play. The delay counts, so
    // six frames give 0.75 - 0.25 = 0.5 s of progress.
    t.Restart();
    Step(6);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    t.Restart();
    // The start value is back immediately, before another update. Two frames of delay follow, then
    // two frames of progress to 0.25.
    EXPECT_EQ(x.v, 0.0f);
    Step(2);
    EXPECT_EQ(x.v, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(x.v, 0.25f);
    EXPECT_THAT(log, ElementsAre("play"));  // it never stopped playing in between
}

// ---- Loops -----------------------------------------------------------------------------

struct LoopCase {
    // Becomes part of the generated test name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    int loops;
    LoopType type;
    int frames;  // of 0.125 s, one loop is 1 s
    float value;
    bool active;
    // Compared with the number of OnStepComplete calls, which also works once the tween has been
    // discarded. The handle's own CompletedLoops is asked only while the tween is still active.
    int completedLoops;
};

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAfterSomeTime) {
    const auto c = GetParam();
    Value x;
    int steps = 0;
    Tween t = x.To(1.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Step(c.frames);
    EXPECT_FLOAT_EQ(x.v, c.value);
    EXPECT_EQ(t.IsActive(), c.active);
    EXPECT_EQ(steps, c.completedLoops);
    if (c.active) {
        EXPECT_EQ(t.CompletedLoops(), c.completedLoops);
    }
}

// YoyoBackwards runs 10 * 0.125 = 1.25 s; its second loop goes from 1 to 0, so a quarter into it
// the value is 0.75. The endless cases run 84 frames, or 10.5 s: ten loops are done and the
// eleventh, a forward one for Yoyo as well, is half way. An even number of Yoyo loops ends at the
// start value, an odd number at the target.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"RestartSecondLoop", 2, LoopType::Restart, 10, 0.25f, true, 1},
                      LoopCase{"RestartEnd", 2, LoopType::Restart, 16, 1.0f, false, 2},
                      LoopCase{"YoyoBackwards", 2, LoopType::Yoyo, 10, 0.75f, true, 1},
                      LoopCase{"YoyoEvenEndsAtStart", 2, LoopType::Yoyo, 16, 0.0f, false, 2},
                      LoopCase{"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, 24, 1.0f, false, 3},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 84, 0.5f, true, 10},
                      LoopCase{"EndlessRestart", -1, LoopType::Restart, 84, 0.5f, true, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, OneLongFrameCrossesSeveralLoops) {
    Value x;
    int steps = 0;
    Tween t = x.To(1.0f, 0.25f).SetLoops(4, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Step(1, 0.625f);  // two and a half loops
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_EQ(steps, 2);
    // Far more time than is left. The surplus is dropped, the two remaining loops still raise
    // their step callbacks, and four Yoyo loops finish back at 0.
    Step(1, 10.0f);
    EXPECT_EQ(x.v, 0.0f);
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(t.IsActive());
}

// ---- Value kinds -----------------------------------------------------------------------

TEST_F(TweenTest, ByMovesRelativeToTheStartValue) {
    Value x;
    x.v = 2.0f;
    // The returned handle is dropped on purpose: the system keeps the tween running without it.
    // The target is 2 + 3 = 5, whereas an absolute tween would stop at 3.
    Tween::By([&] { return x.v; }, [&](float v) { x.v = v; }, 3.0f, 1.0f);
    Step(8);
    EXPECT_FLOAT_EQ(x.v, 5.0f);
}

TEST_F(TweenTest, VectorsAndColoursBlendPerComponent) {
    Engine::Vec2 p{0, 10};
    Engine::Color c{0, 0, 0, 0};
    // Components move independently: x goes from 0 to 4 and y from 10 to 20, so half time gives 2
    // and 15. For the colour below, alpha is blended like the other channels.
    Tween::To([&] { return p; }, [&](Engine::Vec2 v) { p = v; }, Engine::Vec2{4, 20}, 1.0f);
    Engine::TweenColor([&] { return c; }, [&](Engine::Color v) { c = v; }, Engine::Color{1, 0.5f, 0, 1}, 1.0f);
    Step(4);
    EXPECT_EQ(p, (Engine::Vec2{2, 15}));
    EXPECT_EQ(c, (Engine::Color{0.5f, 0.25f, 0, 0.5f}));
}

struct AngleCase {
    float from;
    float to;
    Engine::RotateMode mode;
    // The raw angle that is reached, not brought back into 0 to 360, so 370 and 10 count as
    // different results.
    float end;
    float half;
};

class TweenAngleTest : public TweenFixture, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(TweenAngleTest, RotatesTheExpectedWay) {
    const auto c = GetParam();
    Engine::GameObject* o = Engine::GameObject::Create("Light");
    o->transform().SetRotation(c.from);
    Engine::TweenRotate(o->transform(), c.to, 1.0f, c.mode);
    Step(4);
    // The half-way angle reveals the direction of travel, which the end angle alone may hide.
    EXPECT_NEAR(o->transform().rotation(), c.half, 1e-4f);
    Step(4);
    EXPECT_NEAR(o->transform().rotation(), c.end, 1e-4f);
}

// Shortest replaces the target by the equivalent angle nearest to the start: from 350, the target
// 10 becomes 370, a turn of 20 through 360. From 0, the target 810 becomes 90 as two full turns
// fall away. Beyond360 takes the number literally, so 350 to 10 turns back by 340 and passes 180
// half way.
INSTANTIATE_TEST_SUITE_P(Rotation, TweenAngleTest,
                         ::testing::Values(AngleCase{350, 10, Engine::RotateMode::Shortest, 370, 360},
                                           AngleCase{10, 350, Engine::RotateMode::Shortest, -10, 0},
                                           AngleCase{0, -10, Engine::RotateMode::Shortest, -10, -5},
                                           AngleCase{0, 720 + 90, Engine::RotateMode::Shortest, 90, 45},
                                           AngleCase{0, 360, Engine::RotateMode::Beyond360, 360, 180},
                                           AngleCase{0, -360, Engine::RotateMode::Beyond360, -360, -180},
                                           AngleCase{350, 10, Engine::RotateMode::Beyond360, 10, 180}));

TEST_F(TweenTest, ScaleAndAnchoredPositionShortcuts) {
    Engine::GameObject* o = Engine::GameObject::Create("Box");
    Engine::TweenScale(o->transform(), 0.0f, 1.0f);
    Engine::TweenAnchorPos(o->transform(), Engine::Vec2{100, 160}, 1.0f);
    // Two scale tweens share one object without overlapping: the delay ends when the first has
    // reached 0, and that 0 becomes the start value. This one then needs 0.5 s, so twelve frames
    // in total bring the scale back to 1.
    Engine::TweenScale(o->transform(), Engine::Vec3{1, 1, 1}, 0.5f).SetDelay(1.0f);
    Step(4);
    EXPECT_EQ(o->transform().localScale(), (Engine::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(o->transform().anchoredPosition(), (Engine::Vec2{50, 80}));
    Step(8);
    EXPECT_EQ(o->transform().localScale(), (Engine::Vec3{1, 1, 1}));
}

// ---- Time, links, routines --------------------------------------------------------------

TEST_F(TweenTest, UnscaledTweensFollowRealTime) {
    Value scaled, unscaled;
    scaled.To(1.0f, 1.0f);
    unscaled.To(1.0f, 1.0f).SetUpdate(true);
    // The first argument is scaled time and the second real time. SetUpdate(true) makes a tween
    // follow the second, so it moves while the other one stands still.
    Engine::TweenSystem::Update(0.0f, 0.5f);  // time scale 0
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.v, 0.5f);
}

TEST_F(TweenTest, TheMainLoopAdvancesTweensInItsTweenPhase) {
    Engine::Time::Reset(Engine::ClockMode::FixedStep);
    Value x;
    x.To(1.0f, 1.0f);
    // Thirty frames are expected to cover half a second, so a fixed frame counts as 1/60 s. That
    // has no exact binary form, hence the tolerance.
    for (int i = 0; i < 30; ++i) Engine::Application::Frame();
    EXPECT_NEAR(x.v, 0.5f, 1e-4f);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsTarget) {
    Value x;
    auto token = std::make_shared<int>(0);
    Tween t = x.To(1.0f, 1.0f).SetLink(std::weak_ptr<const void>(token)).OnKill([&] { log.push_back("kill"); });
    Step(4);
    // Drops the sole owner, so the weak link expires. The next update notices this, kills the
    // tween with its OnKill callback and writes no further value, leaving 0.5.
    token.reset();
    Step(4);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_THAT(log, ElementsAre("kill"));
}

TEST_F(TweenTest, ShortcutTweenIsKilledWhenItsObjectIsDestroyed) {
    Engine::GameObject* o = Engine::GameObject::Create("Gem");
    Tween t = Engine::TweenScale(o->transform(), 2.0f, 1.0f);
    Step(4);
    Engine::GameObject::DestroyImmediate(o);
    Step(1);  // must not touch the destroyed object (the sanitizer build would catch it)
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, HandleClearedInsideItsOwnCallback) {
    Value x;
    auto holder = std::make_unique<Tween>();
    *holder = x.To(1.0f, 0.25f).OnKill([&] { *holder = Tween{}; });
    // Kill has to finish correctly after the callback has emptied the very handle it was called
    // on, so it cannot rely on that handle's contents once callbacks have run.
    holder->Kill();  // the handle the call came through is cleared during the call
    EXPECT_TRUE(holder->IsEmpty());
    Step(2);
    EXPECT_EQ(x.v, 0.0f);
}

namespace {
// The handle is taken by value and so lives in the coroutine frame across the waits. The log is a
// reference and has to outlive the routine.
Engine::Routine WaitFor(Tween t, std::vector<std::string>& log) {
    log.push_back("waiting");
    co_await t.WaitForCompletion();
    log.push_back("resumed");
    co_await t;  // already over: no wait
    log.push_back("again");
}
}  // namespace

TEST_F(TweenTest, RoutineWaitsForCompletionOrKill) {
    Engine::Time::Reset(Engine::ClockMode::FixedStep);
    // Advances the clock and the routines but no tweens; those move through the fixture's Step,
    // which keeps the order of the two under the test's control.
    auto frame = [] {
        Engine::Time::BeginFrame();
        Engine::Routines::Step();
    };
    for (bool kill : {false, true}) {
        log.clear();
        Value x;
        Tween t = x.To(1.0f, 0.5f);
        Engine::Routines::Start(nullptr, WaitFor(t, log));
        for (int i = 0; i < 2; ++i) {
            frame();
            Step(1);
        }
        EXPECT_THAT(log, ElementsAre("waiting")) << "kill " << kill;
        if (kill) {
            t.Kill();
        } else {
            Step(2);
        }
        // A single frame yields both remaining words: the first wait ends because the tween is
        // over, and awaiting a finished tween does not suspend. Killing at 0.25 s and completing
        // at 0.5 s both wake the routine.
        frame();
        EXPECT_THAT(log, ElementsAre("waiting", "resumed", "again")) << "kill " << kill;
    }
}

// ---- Callbacks that change other tweens ------------------------------------------------

TEST_F(TweenTest, CallbackKillsAnotherTweenDuringTheUpdate) {
    // The victim is updated after the killer in the same frame, and before it in the next.
    Value a, b, c;
    // Declared ahead of the killer because its callback captures them by reference, while
    // victimLater is assigned afterwards. Tweens update in the order they were created: b, a, c.
    Tween victimLater, victimEarlier;
    victimEarlier = b.To(1.0f, 1.0f).OnKill([&] { log.push_back("b killed"); });
    Tween killer = a.To(1.0f, 0.5f).OnComplete([&] {
        victimLater.Kill();
        victimEarlier.Kill();
    });
    victimLater = c.To(1.0f, 1.0f).OnKill([&] { log.push_back("c killed"); });
    // The killer completes in frame 4. By then b has had four updates and stands at 0.5, while c
    // has had three and keeps 0.375. The log follows the order of the Kill calls, not of creation.
    Step(4);
    EXPECT_FALSE(killer.IsActive());
    EXPECT_FALSE(victimLater.IsActive());
    EXPECT_FALSE(victimEarlier.IsActive());
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_FLOAT_EQ(c.v, 0.375f);  // killed before its update in that frame
    Step(8);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_FLOAT_EQ(c.v, 0.375f);
    EXPECT_THAT(log, ElementsAre("c killed", "b killed"));
}

TEST_F(TweenTest, CallbacksMayCompleteOthersKillThemselvesAndStartNewTweens) {
    Value a, b, c;
    Tween other = b.To(1.0f, 10.0f);
    Tween started;
    Tween self;
    self = a.To(1.0f, 1.0f).OnUpdate([&] {
        // Frame 1 gives 0.125 and returns; frame 2 gives exactly 0.25 and goes on. The handle self
        // is captured by reference, since it is assigned only after the callback has been
        // registered.
        if (a.v < 0.25f) return;
        other.Complete();
        self.Kill();
        started = c.To(1.0f, 0.25f);
    });
    Step(2);
    EXPECT_FLOAT_EQ(b.v, 1.0f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(c.v, 0.0f);  // created during the update: starts with the next one
    Step(1);
    EXPECT_FLOAT_EQ(c.v, 0.5f);
    Step(1);
    EXPECT_FALSE(started.IsActive());
}

TEST_F(TweenTest, RewindInsideOnCompleteKeepsTheTween) {
    Value x;
    int completions = 0;
    Tween t;
    t = x.To(1.0f, 0.25f).OnComplete([&] {
        // Restarting from within the completion callback stops the tween from being discarded and
        // puts the value back to 0 at once. After the second completion nothing restarts it, so it
        // goes away.
        if (++completions == 1) t.Restart();
    });
    Step(2);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(x.v, 0.0f);
    Step(2);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillAllEndsEverything) {
    Value a, b;
    a.To(1.0f, 1.0f);
    b.To(1.0f, 1.0f).SetLoops(-1);
    EXPECT_EQ(Engine::TweenSystem::ActiveCount(), 2u);
    // The return value is the number of tweens ended, and the endless one is counted too.
    EXPECT_EQ(Engine::TweenSystem::KillAll(), 2u);
    EXPECT_EQ(Engine::TweenSystem::ActiveCount(), 0u);
}
