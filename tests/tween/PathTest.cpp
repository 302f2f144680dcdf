/*
 * Checks how a cubic curve becomes a polyline and how tweens then travel along it. The first group
 * samples curves directly and asks for points by their share of the line's length, including
 * shares outside 0 to 1. The second group plays such paths through the tween fixture, whose Step
 * takes frames of 0.125 s, so eight frames make one second.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/tween/TweenFixture.h"

using Engine::BezierPath;
using Engine::Tween;
using Engine::Vec2;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A gem's flight: both control points at the bend C.
const Vec2 kStart{100, 200};
// Used for both control points, which pulls the flight well away from the straight chord.
const Vec2 kBend{400, 900};
const Vec2 kEnd{900, 1700};

}  // namespace

TEST(BezierPathTest, SampledPathKeepsItsEndsAndFollowsTheCurve) {
    const BezierPath path = BezierPath::Cubic(kBend, kBend, kEnd, 10);
    const Engine::PolylinePath line = path.Sample(kStart);
    // Ten pieces have eleven corners, since both ends are counted.
    ASSERT_EQ(line.Points().size(), 11u);
    EXPECT_EQ(line.PointAt(0.0f), kStart);
    EXPECT_EQ(line.PointAt(1.0f), kEnd);
    // Every sample lies on the curve.
    for (std::size_t i = 0; i < line.Points().size(); ++i) {
        // Samples are spaced evenly in the curve's parameter (i / 10), not in distance, so
        // neighbouring corners may lie unequally far apart.
        ExpectNear(line.Points()[i], BezierPath::Evaluate(kStart, path.Segments()[0], static_cast<float>(i) / 10.0f));
    }
    // Curved: longer than the chord.
    EXPECT_GT(line.Length(), Vec2::Distance(kStart, kEnd));
}

TEST(BezierPathTest, MidpointOfASymmetricCurveIsTheCurveMiddle) {
    // Control points placed symmetrically: half the length is reached at u = 0.5.
    const Vec2 s{0, 0}, e{100, 0}, c{50, 40};
    // An even number of pieces puts a corner exactly at u = 0.5. An odd number would put the
    // middle of the line on a chord, below the curve's top.
    const Engine::PolylinePath line = BezierPath::Cubic(c, c, e, 10).Sample(s);
    const Vec2 middle = BezierPath::Evaluate(s, {c, c, e}, 0.5f);
    ExpectNear(middle, Vec2{50, 30});  // (s + 3c + 3c + e) / 8
    ExpectNear(line.PointAt(0.5f), middle);
}

TEST(BezierPathTest, StraightPathMovesAtConstantSpeed) {
    // The curve is y = 100u³, which is at 12.5 for u = 0.5, while half the line's length is at 50.
    const Engine::PolylinePath line = BezierPath::Cubic({0, 0}, {0, 0}, {0, 100}, 10).Sample({0, 0});
    // Control points bunched at the start: the curve itself is not uniform, the path is.
    ExpectNear(line.PointAt(0.25f), Vec2{0, 25}, 0.01f);
    ExpectNear(line.PointAt(0.5f), Vec2{0, 50}, 0.01f);
}

TEST(BezierPathTest, OvershootContinuesAlongTheEnds) {
    // The line is 20 long, so 1.1 means 22: two units past the last point in the last piece's
    // direction. Likewise -0.1 goes two units back from the first.
    const Engine::PolylinePath line(std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}});
    ExpectNear(line.PointAt(1.1f), Vec2{10, 12});
    ExpectNear(line.PointAt(-0.1f), Vec2{-2, 0});
}

TEST(BezierPathTest, DegeneratePaths) {
    EXPECT_EQ(Engine::PolylinePath().PointAt(0.5f), Vec2{});
    // Two equal points give a length of zero, which must not end up as a divisor.
    const Engine::PolylinePath point(std::vector<Vec2>{{3, 4}, {3, 4}});
    EXPECT_EQ(point.PointAt(0.5f), (Vec2{3, 4}));
}

using PathTweenTest = TweenFixture;

TEST_F(PathTweenTest, TweenAlongPathStartsAtTheTargetAndEndsAtTheEnd) {
    Vec2 p = kStart;
    const BezierPath path = BezierPath::Cubic(kBend, kBend, kEnd, 10);
    const Vec2 half = path.Sample(kStart).PointAt(0.5f);
    Tween t = Tween::Along([&] { return p; }, [&](Vec2 v) { p = v; }, path, 1.0f);
    // Four frames are 0.5 s of the 1 s flight: half the time covers half the length.
    Step(4);
    ExpectNear(p, half);
    Step(4);
    EXPECT_EQ(p, kEnd);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(PathTweenTest, FixedStartOverridesTheTargetPosition) {
    Vec2 p{-500, -500};
    // Start, bends and end coincide, so the path is a single point. Had the tween started from p,
    // the first frame would still show a position far from kEnd.
    Tween::Along([&] { return p; }, [&](Vec2 v) { p = v; }, BezierPath::Cubic(kEnd, kEnd, kEnd).SetStart(kEnd), 1.0f);
    Step(1);
    ExpectNear(p, kEnd);
}

TEST_F(PathTweenTest, GemFlightOnAnObjectLandsOnTheTarget) {
    Engine::GameObject* gem = Engine::GameObject::Create("Gem");
    gem->transform().SetPosition(kStart);
    float alpha = 0.0f;
    bool landed = false;
    // The flight takes four frames and the joined fade one, both from time zero. The fade is
    // therefore over after the first step, while landing has to wait for the fourth frame.
    Engine::Sequence::Create()
        .Append(Engine::TweenPath(gem->transform(), BezierPath::Cubic(kBend, kBend, kEnd, 10), 0.5f)
                    .SetEase(Engine::Ease::InOutSine)
                    .OnComplete([&] { landed = true; }))
        .Join(Engine::TweenOpacity([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.125f));
    Step(1);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_FALSE(landed);
    Step(3);
    EXPECT_TRUE(landed);
    ExpectNear(gem->transform().position(), kEnd, 0.01f);
}
