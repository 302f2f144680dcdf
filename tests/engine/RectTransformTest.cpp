/*
 * Checks how anchors, pivot, size delta and the parent's rotation and scale combine into a size
 * and a world position. The expected numbers rest on a root area of 1080 by 1920 with its origin
 * at the lower left.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"

using namespace Engine;

namespace {

class RectTransformTest : public EngineTest {};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(RectTransformTest, StretchedChildFillsParentAndPointAnchorUsesSizeDelta) {
    auto* panel = GameObject::Create("Panel");
    panel->transform().Stretch();
    EXPECT_EQ(panel->transform().size(), (Vec2{1080, 1920}));
    ExpectNear(panel->transform().position(), {540, 960});

    auto* button = GameObject::Create("Button", panel);
    // The anchor is the bottom middle of the panel, (540, 0), and the offset (0, 150) lifts the
    // pivot to (540, 150).
    button->transform().Place({0.5f, 0}, {200, 100}, {0, 150});
    EXPECT_EQ(button->transform().size(), (Vec2{200, 100}));
    ExpectNear(button->transform().position(), {540, 150});

    // Stretch horizontally with margins.
    auto* bar = GameObject::Create("Bar", panel);
    bar->transform().SetAnchors({0, 1}, {1, 1});
    bar->transform().SetPivot({0.5f, 1});
    // Between x anchors 0 and 1 the delta is a margin: 1080 - 40 = 1040. The y anchors coincide,
    // so 120 is the height itself.
    bar->transform().SetSizeDelta({-40, 120});
    EXPECT_EQ(bar->transform().size(), (Vec2{1040, 120}));
    ExpectNear(bar->transform().position(), {540, 1920});
}

TEST_F(RectTransformTest, WorldPositionAndScaleThroughRotatedScaledParent) {
    auto* parent = GameObject::Create("Parent");
    parent->transform().Place({0, 0}, {100, 100}, {500, 500});
    parent->transform().SetRotation(90);
    parent->transform().SetLocalScale(2);
    auto* child = GameObject::Create("Child", parent);
    child->transform().Place({0.5f, 0.5f}, {10, 10}, {10, 0});
    // 10 to the right in the parent, rotated 90° and doubled: 20 up in the world.
    ExpectNear(child->transform().position(), {500, 520});
    EXPECT_FLOAT_EQ(child->transform().lossyScale().x, 2);

    // Setting goes the other way: the world offset (-20, 0) is halved and turned back by 90°,
    // which gives (0, 10) in the parent.
    child->transform().SetPosition({480, 500});
    ExpectNear(child->transform().position(), {480, 500});
    ExpectNear(child->transform().anchoredPosition(), {0, 10});
}

TEST_F(RectTransformTest, SetWidthRespectsAnchors) {
    auto* a = GameObject::Create("A");
    a->transform().SetAnchors({0, 0}, {0.5f, 1});
    a->transform().SetWidth(300);
    EXPECT_FLOAT_EQ(a->transform().width(), 300);
    // The anchors span half of 1080, so the delta is what 300 lacks: -240.
    EXPECT_FLOAT_EQ(a->transform().sizeDelta().x, 300 - 540);
}

}  // namespace
