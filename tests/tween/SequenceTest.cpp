/*
 * Checks that a sequence places tweens, intervals and callbacks on one timeline and drives them as
 * a unit. A table of cases covers placement: each builds a sequence from the same two tweens, then
 * compares their values at chosen moments. The tests after it cover ownership of parts, callback
 * order, loops, easing, rewinding, killing and nesting. Time moves through the fixture's Step in
 * frames of 0.125 s, so expected values follow from counting frames, and callbacks write to the
 * fixture's log to show their order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "tests/tween/TweenFixture.h"

using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
using ::testing::ElementsAre;

namespace {

using Value = TweenedValue;

}  // namespace

using SequenceTest = TweenFixture;

// ---- Timeline placement ----------------------------------------------------------------

struct Sample {
    int frames;  // of 0.125 s since the previous sample
    // Values a and b should have once those frames have run.
    float a;
    float b;
};

// One row of the placement table: how to build the sequence, how long it should last and what to
// see along the way.
struct PlacementCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Builds a sequence over two tweens: a (0 → 1 in 1 s) and b (0 → 1 in 0.5 s).
    std::function<void(Sequence&, Tween, Tween)> build;
    // Length of the finished timeline in seconds, read before the first frame.
    float duration;
    std::vector<Sample> samples;
    // Where b rests after the sequence is over. It differs from 1 when b's loops bring it back.
    float bEnd = 1.0f;
};

class SequencePlacementTest : public TweenFixture, public ::testing::WithParamInterface<PlacementCase> {};

// Samples build on each other: frames count from the previous sample, so {4, ...}, {6, ...} looks
// at 0.5 s and 1.25 s.
TEST_P(SequencePlacementTest, PartsStartWhereTheyWerePut) {
    const auto& c = GetParam();
    Value a, b;
    Sequence s = Sequence::Create();
    // Both tweens are handed over before any frame runs, so neither gets a chance to move by
    // itself.
    c.build(s, a.To(1.0f, 1.0f), b.To(1.0f, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), c.duration);
    for (const auto& sample : c.samples) {
        Step(sample.frames);
        EXPECT_FLOAT_EQ(a.v, sample.a) << "at " << s.Elapsed();
        EXPECT_FLOAT_EQ(b.v, sample.b) << "at " << s.Elapsed();
    }
    // Five seconds more, longer than the longest case (2 s), so the sequence must have ended.
    Step(40);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, c.bEnd);
    EXPECT_FALSE(s.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Placement, SequencePlacementTest,
    ::testing::Values(
        PlacementCase{"AppendAppend", [](Sequence& s, Tween a, Tween b) { s.Append(a).Append(b); }, 1.5f,
                      {{4, 0.5f, 0.0f}, {6, 1.0f, 0.5f}}},
        PlacementCase{"AppendJoin", [](Sequence& s, Tween a, Tween b) { s.Append(a).Join(b); }, 1.0f,
                      {{2, 0.25f, 0.5f}, {2, 0.5f, 1.0f}}},
        PlacementCase{"JoinAfterInsertStartsWithTheInserted",
                      [](Sequence& s, Tween a, Tween b) { s.AppendInterval(2.0f).Insert(0.5f, a).Join(b); }, 2.0f,
                      {{4, 0.0f, 0.0f}, {2, 0.25f, 0.5f}}},
        PlacementCase{"InsertOverlapping", [](Sequence& s, Tween a, Tween b) { s.Append(a).Insert(0.75f, b); },
                      1.25f, {{6, 0.75f, 0.0f}, {2, 1.0f, 0.5f}}},
        PlacementCase{"AppendInterval",
                      [](Sequence& s, Tween a, Tween b) { s.Append(a).AppendInterval(0.5f).Append(b); }, 2.0f,
                      {{10, 1.0f, 0.0f}, {4, 1.0f, 0.5f}}},
        PlacementCase{"PrependMovesTheRestLater", [](Sequence& s, Tween a, Tween b) { s.Append(a).Prepend(b); },
                      1.5f, {{2, 0.0f, 0.5f}, {2, 0.0f, 1.0f}, {4, 0.5f, 1.0f}}},
        PlacementCase{"PrependInterval",
                      [](Sequence& s, Tween a, Tween b) { s.Append(a).Join(b).PrependInterval(0.5f); }, 1.5f,
                      {{4, 0.0f, 0.0f}, {2, 0.25f, 0.5f}}},
        PlacementCase{"PartDelayCountsInItsSpan",
                      [](Sequence& s, Tween a, Tween b) {
                          // A delay of 0.25 s plus 0.5 s of motion lets a start at 0.75 s, which
                          // makes 1.75 s in total.
                          b.SetDelay(0.25f);
                          s.Append(b).Append(a);
                      },
                      1.75f, {{2, 0.0f, 0.0f}, {2, 0.0f, 0.5f}, {4, 0.25f, 1.0f}}},
        PlacementCase{"PartLoopsCountInItsSpan",
                      [](Sequence& s, Tween a, Tween b) {
                          // Two passes of 0.5 s fill the first second. The second pass runs
                          // backwards, so b is at 0.5 after 0.75 s and ends at 0, which the case's
                          // last field states.
                          b.SetLoops(2, LoopType::Yoyo);
                          s.Append(b).Append(a);
                      },
                      2.0f, {{6, 0.0f, 0.5f}, {4, 0.25f, 0.0f}}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Ownership, callbacks ----------------------------------------------------------------

TEST_F(SequenceTest, APartNoLongerRunsOnItsOwn) {
    Value a;
    Tween part = a.To(1.0f, 1.0f);
    Sequence s = Sequence::Create().AppendInterval(1.0f).Append(part);
    // The sequence counts as one active tween; the part it took over is no longer counted.
    EXPECT_EQ(Engine::TweenSystem::ActiveCount(), 1u);
    // Half a second in, the timeline is still inside the interval, so the part must not have
    // moved.
    Step(4);
    EXPECT_EQ(a.v, 0.0f);
    part.Kill();  // parts are controlled through their sequence
    part.Complete();
    EXPECT_EQ(a.v, 0.0f);
    EXPECT_TRUE(part.IsActive());
    // Now at 1.5 s, half a second into the part: the calls on its handle changed nothing.
    Step(8);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    s.Kill();
    EXPECT_FALSE(part.IsActive());
}

TEST_F(SequenceTest, CallbacksRunAtTheirTimeAndBeforeTheEnd) {
    Value a;
    Sequence s = Sequence::Create();
    // A callback takes no time, so the tween appended next also starts at zero.
    s.InsertCallback(0.0f, [&] { log.push_back("start"); })
        .Append(a.To(1.0f, 0.5f).OnComplete([&] { log.push_back("a done"); }))
        .AppendCallback([&] { log.push_back("after a"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); });
    Step(1);
    EXPECT_THAT(log, ElementsAre("start"));
    // At 0.5 s a part's own completion comes before the callback placed at the same moment.
    Step(3);
    EXPECT_THAT(log, ElementsAre("start", "a done", "after a"));
    // The last callback sits exactly at the end of the timeline and still runs before OnComplete.
    Step(4);
    EXPECT_THAT(log, ElementsAre("start", "a done", "after a", "end", "complete"));
}

TEST_F(SequenceTest, CallbackAtTheStartRunsOnceForEveryRestartLoop) {
    int calls = 0;
    Sequence s = Sequence::Create().AppendCallback([&] { ++calls; }).AppendInterval(0.5f).SetLoops(3);
    // Twelve frames are the three loops of 0.5 s. The end of the last loop must not count as a
    // fourth start.
    Step(12);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChainedTweensOfOneValueStartWhereThePreviousEnded) {
    Value scale;
    scale.v = 1.0f;
    // Both tweens are made while the value is 1.0. The second has to read its start when its turn
    // comes: from 1.2 it passes 1.1 halfway, whereas a start read here would leave it at 1.0
    // throughout.
    Sequence s = Sequence::Create().Append(scale.To(1.2f, 0.5f)).Append(scale.To(1.0f, 0.5f));
    Step(4);
    EXPECT_FLOAT_EQ(scale.v, 1.2f);
    Step(2);
    EXPECT_FLOAT_EQ(scale.v, 1.1f);
    s.Rewind();  // parts go back in reverse order, so the first part's start wins
    EXPECT_FLOAT_EQ(scale.v, 1.0f);
}

TEST_F(SequenceTest, EndlessRestartAndYoyoLoops) {
    Value r, y;
    Sequence restart = Sequence::Create().Append(r.To(1.0f, 0.5f)).AppendInterval(0.5f).SetLoops(-1);
    Sequence yoyo = Sequence::Create().Append(y.To(1.0f, 1.0f)).SetLoops(-1, LoopType::Yoyo);
    // The restarting loop lasts 1 s with its interval, so it is 0.25 s into its second round and r
    // is 0.5. The yoyo is a quarter of the way back, at 0.75.
    Step(10);  // 1.25 s
    EXPECT_FLOAT_EQ(r.v, 0.5f);
    EXPECT_FLOAT_EQ(y.v, 0.75f);
    // Ten seconds are a whole number of rounds and an even number of yoyo passes, so both values
    // repeat.
    Step(80);  // 11.25 s
    EXPECT_FLOAT_EQ(r.v, 0.5f);
    EXPECT_FLOAT_EQ(y.v, 0.75f);
    EXPECT_TRUE(restart.IsActive());
    EXPECT_TRUE(yoyo.IsActive());
}

TEST_F(SequenceTest, TheSequenceEaseBendsItsTimeline) {
    Value a, b;
    Sequence::Create().Append(a.To(1.0f, 0.5f)).Append(b.To(1.0f, 0.5f)).SetEase(Engine::Ease::InQuad);
    // InQuad turns 0.5 into 0.25, so the 1 s timeline stands at 0.25 s, halfway through a.
    Step(4);  // half the time, a quarter of the timeline
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    EXPECT_EQ(b.v, 0.0f);
    Step(4);
    EXPECT_EQ(b.v, 1.0f);
}

TEST_F(SequenceTest, CompleteOnASequenceThatNeverPlayed) {
    Value a, b;
    Sequence s = Sequence::Create().SetAutoPlay(false);
    s.Append(a.To(1.0f, 1.0f).OnComplete([&] { log.push_back("a done"); }))
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(b.To(2.0f, 1.0f))
        .OnComplete([&] { log.push_back("complete"); });
    // Without auto-play, frames pass and nothing moves.
    Step(4);
    EXPECT_EQ(a.v, 0.0f);
    // Jumping to the end still runs the callbacks on the way, in timeline order, with the
    // sequence's own last.
    s.Complete();
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 2.0f);
    EXPECT_THAT(log, ElementsAre("a done", "callback", "complete"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillStopsEveryPartWithoutCompleting) {
    Value a, b;
    Tween pa = a.To(1.0f, 1.0f).OnKill([&] { log.push_back("a killed"); });
    Sequence s = Sequence::Create().Append(pa).Join(b.To(1.0f, 1.0f));
    s.OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("killed"); });
    Step(4);
    // The part's OnKill comes before the sequence's, and neither OnComplete nor further movement
    // follows.
    s.Kill();
    Step(8);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_FALSE(pa.IsActive());
    EXPECT_THAT(log, ElementsAre("a killed", "killed"));
}

TEST_F(SequenceTest, RestartReplaysFromTheStartWithTheDelay) {
    Value a;
    Sequence s = Sequence::Create().Append(a.To(1.0f, 1.0f)).SetDelay(0.5f);
    // One second: 0.5 s of delay, then half of the tween.
    Step(8);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    // The value returns at once, before the next frame, and the delay has to be waited out again.
    s.Restart();
    EXPECT_EQ(a.v, 0.0f);
    Step(4);
    EXPECT_EQ(a.v, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(a.v, 0.25f);
}

TEST_F(SequenceTest, PartsAddedAfterTheStartAreIgnored) {
    // Must exist before the late Append, so that its warning is caught.
    Engine::LogCapture logged;
    Value a, b;
    Sequence s = Sequence::Create().Append(a.To(1.0f, 1.0f));
    Step(1);
    Tween late = b.To(1.0f, 0.25f);
    s.Append(late);
    EXPECT_TRUE(logged.Contains("ignored"));
    // Two frames are the 0.25 s the refused tween needs. The sequence neither drives it nor grows
    // by it.
    Step(2);
    EXPECT_FLOAT_EQ(b.v, 1.0f);  // it ran on its own
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceTest, NestedSequenceRunsAsOnePart) {
    Value a, b;
    Sequence inner = Sequence::Create().Append(a.To(1.0f, 0.5f)).Append(b.To(1.0f, 0.5f));
    Sequence outer = Sequence::Create().AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Yoyo);
    // Passing false leaves the loops out: 0.5 s of interval plus 1 s of inner sequence, for one
    // pass.
    EXPECT_FLOAT_EQ(outer.Duration(false), 1.5f);
    Step(10);  // 1.25 s: b halfway
    EXPECT_FLOAT_EQ(a.v, 1.0f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    // On the way back, 1.75 s mirrors to 3 - 1.75 = 1.25 s, the same point as before.
    Step(4);  // 1.75 s: backwards, b halfway back
    EXPECT_FLOAT_EQ(a.v, 1.0f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    // 2.25 s mirrors to 0.75 s, which is 0.25 s into the inner sequence: a is at 0.5 and b has not
    // begun.
    Step(4);  // 2.25 s: a halfway back
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    EXPECT_EQ(b.v, 0.0f);
    Step(10);
    EXPECT_EQ(a.v, 0.0f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, CallbackInsideASequenceKillsIt) {
    Value a, b;
    // Declared before it is built because the callback captures it by reference and needs the
    // finished handle when it runs.
    Sequence s;
    s = Sequence::Create()
            .Append(a.To(1.0f, 0.5f))
            .AppendCallback([&] { s.Kill(); })
            .Append(b.To(1.0f, 0.5f))
            .OnComplete([&] { log.push_back("complete"); });
    // Long enough for b to finish, had the callback at 0.5 s not ended the sequence. The kill
    // takes effect within that same update: b never starts and OnComplete stays silent.
    Step(8);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 0.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(log.empty());
}
