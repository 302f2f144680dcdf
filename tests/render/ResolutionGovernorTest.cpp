// The canvas's pixel ratio following the time of drawn frames (the browser's canvas).
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ResolutionGovernor.h"

using Engine::ResolutionGovernor;

namespace {

constexpr double kFast = 1.0 / 60;
constexpr double kSlow = 0.1;

// Feeds `count` frames of `seconds` each; the ratios it changed to, in order.
std::vector<double> Feed(ResolutionGovernor& g, int count, double seconds) {
    std::vector<double> changes;
    for (int i = 0; i < count; ++i) {
        if (g.NoteDrawnFrame(seconds)) changes.push_back(g.Ratio());
    }
    return changes;
}

TEST(ResolutionGovernorTest, SlowFramesStepDownToTheFloorAndNoFurther) {
    ResolutionGovernor g(2.77, 1.5);
    const auto changes = Feed(g, 200, kSlow);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 2.77 * 0.75, 1e-9);
    EXPECT_NEAR(changes[1], 2.77 * 0.75 * 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(changes[2], 1.5);
}

TEST(ResolutionGovernorTest, WhatCountsAsTooSlow) {
    struct Case {
        const char* name;
        double full, floor;
        int slowEvery;  // one slow frame in this many (0: none)
        double seconds;
        bool steps;
    };
    const Case cases[] = {
        {"a spike now and then (2 in 20)", 2.77, 1.5, 10, kSlow, false},
        {"more than that (4 in 20)", 2.77, 1.5, 5, kSlow, true},
        {"a stall of the page is no frame", 2.77, 1.5, 1, 2.0, false},
        {"on time, give or take", 2.77, 1.5, 1, 0.02, false},
        {"a device below the floor keeps its own", 1.25, 1.5, 1, kSlow, false},
    };
    for (const auto& c : cases) {
        ResolutionGovernor g(c.full, c.floor);
        bool changed = false;
        for (int i = 0; i < 200; ++i) {
            const bool slow = c.slowEvery > 0 && i % c.slowEvery == 0;
            changed |= g.NoteDrawnFrame(slow ? c.seconds : kFast);
        }
        EXPECT_EQ(changed, c.steps) << c.name;
        if (!c.steps) {
            EXPECT_DOUBLE_EQ(g.Ratio(), c.full) << c.name;
        }
    }
}

TEST(ResolutionGovernorTest, HeadroomStepsBackUpToTheDevicesOwn) {
    ResolutionGovernor g(2.77, 1.5);
    Feed(g, 200, kSlow);
    ASSERT_DOUBLE_EQ(g.Ratio(), 1.5);
    // Nothing before the hold is over.
    EXPECT_TRUE(Feed(g, ResolutionGovernor::kFirstHold - 1, kFast).empty());
    const auto up = Feed(g, 1 + 2 * ResolutionGovernor::kFirstHold + 10, kFast);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_NEAR(up[0], 2.0, 1e-9);
    // 2.67 is within a few per cent of the device's 2.77: the device's, not a blur of it.
    EXPECT_DOUBLE_EQ(up[1], 2.77);
}

TEST(ResolutionGovernorTest, AStepUpThatDoesNotHoldWaitsLongerEachTime) {
    ResolutionGovernor g(2.0, 1.5);
    Feed(g, 50, kSlow);
    ASSERT_DOUBLE_EQ(g.Ratio(), 1.5);
    int hold = g.Hold();
    for (int round = 0; round < 8; ++round) {
        // Fast at 1.5, too slow at 2.
        EXPECT_TRUE(Feed(g, hold - 1, kFast).empty());
        ASSERT_EQ(Feed(g, 1, kFast).size(), 1u);
        ASSERT_DOUBLE_EQ(g.Ratio(), 2.0);
        Feed(g, ResolutionGovernor::kOverLimit, kSlow);
        ASSERT_DOUBLE_EQ(g.Ratio(), 1.5);
        EXPECT_EQ(g.Hold(), std::min(hold * 2, ResolutionGovernor::kLongestHold));
        hold = g.Hold();
    }
    EXPECT_EQ(hold, ResolutionGovernor::kLongestHold);
    // One that holds brings the wait back to the first.
    Feed(g, hold, kFast);
    ASSERT_DOUBLE_EQ(g.Ratio(), 2.0);
    Feed(g, 2 * ResolutionGovernor::kWindow, kFast);
    EXPECT_EQ(g.Hold(), ResolutionGovernor::kFirstHold);
}

}  // namespace
