/*
 * Checks how anchors, pivot, size delta, rotation and scale turn into sizes and world positions,
 * against values worked out by hand for a root of 1080 by 1920. An object made without a parent is
 * laid out in that root, a child in its parent's rectangle. One test takes its expected values
 * from a second object instead, built after the change, to show that geometry kept from an earlier
 * read is not out of date.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"

using namespace Engine;

namespace {

class RectTransformTest : public EngineTest {};

// World positions pass through rotations and scales in floating point, so they are compared to a
// thousandth and not exactly.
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
    // The anchor is the middle of the panel's bottom edge, (540, 0); the offset of (0, 150) leads
    // to (540, 150).
    button->transform().Place({0.5f, 0}, {200, 100}, {0, 150});
    EXPECT_EQ(button->transform().size(), (Vec2{200, 100}));
    ExpectNear(button->transform().position(), {540, 150});

    // Stretch horizontally with margins.
    auto* bar = GameObject::Create("Bar", panel);
    bar->transform().SetAnchors({0, 1}, {1, 1});
    bar->transform().SetPivot({0.5f, 1});
    // On a stretched axis the delta is added to the parent's length: 1080 - 40 = 1040. Vertically
    // both anchors are at 1, so 120 is the height itself, and the pivot at the top puts the
    // position at 1920.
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

    // The way back from world to anchored position: (480, 500) is (-20, 0) from the parent. Turned
    // back by 90° that is (0, 20), and halved for the scale (0, 10).
    child->transform().SetPosition({480, 500});
    ExpectNear(child->transform().position(), {480, 500});
    ExpectNear(child->transform().anchoredPosition(), {0, 10});
}

// Rectangles and matrices are kept between changes: each kind of change to an ancestor
// (or a move to another parent) must still reach a grandchild read before it.
TEST_F(RectTransformTest, KeptGeometryFollowsEveryChangeAboveIt) {
    // Plain function pointers suffice because the lambdas capture nothing; the objects they change
    // are handed in.
    struct Case {
        const char* change;
        void (*apply)(GameObject* outer, GameObject* other);
    } cases[] = {
        {"size", [](GameObject* o, GameObject*) { o->transform().SetSizeDelta({400, 300}); }},
        {"anchors", [](GameObject* o, GameObject*) { o->transform().SetAnchors({0, 0}, {0.5f, 0.5f}); }},
        {"pivot", [](GameObject* o, GameObject*) { o->transform().SetPivot({0, 0}); }},
        {"position", [](GameObject* o, GameObject*) { o->transform().SetAnchoredPosition({30, -20}); }},
        {"scale", [](GameObject* o, GameObject*) { o->transform().SetLocalScale(2); }},
        {"rotation", [](GameObject* o, GameObject*) { o->transform().SetRotation(90); }},
        {"parent", [](GameObject* o, GameObject* other) { o->child(0)->SetParent(other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto* outer = GameObject::Create("Outer");
        outer->transform().Place({0.5f, 0.5f}, {200, 100});
        auto* other = GameObject::Create("Other");
        other->transform().Place({0, 0}, {600, 500}, {300, 250});
        auto* middle = GameObject::Create("Middle", outer);
        middle->transform().Stretch();
        auto* inner = GameObject::Create("Inner", middle);
        inner->transform().SetAnchors({0, 0}, {1, 1});
        inner->transform().SetSizeDelta({-20, -20});
        Vec2 corners[4];
        inner->transform().GetWorldCorners(corners);  // kept from here on
        const Vec2 sizeBefore = inner->transform().size();
        const Vec2 cornerBefore = corners[2];

        c.apply(outer, other);
        // What a fresh object in the same place reports is what the kept one must report.
        auto* twin = GameObject::Create("Twin", inner->parent());
        twin->transform().SetAnchors({0, 0}, {1, 1});
        twin->transform().SetSizeDelta({-20, -20});
        Vec2 expected[4];
        twin->transform().GetWorldCorners(expected);
        inner->transform().GetWorldCorners(corners);
        ExpectNear(inner->transform().size(), twin->transform().size());
        for (int i = 0; i < 4; ++i) ExpectNear(corners[i], expected[i]);
        // Makes sure the change really reached the inner object. Without this, a change with no
        // effect would leave both objects equal and the case would prove nothing.
        EXPECT_TRUE(inner->transform().size() != sizeBefore || !(corners[2] == cornerBefore));
        GameObject::DestroyImmediate(outer);
        // Both are destroyed because the "parent" case has moved the middle object, and the inner
        // one with it, from the first tree to the second.
        GameObject::DestroyImmediate(other);
    }
}

TEST_F(RectTransformTest, SetWidthRespectsAnchors) {
    auto* a = GameObject::Create("A");
    a->transform().SetAnchors({0, 0}, {0.5f, 1});
    a->transform().SetWidth(300);
    EXPECT_FLOAT_EQ(a->transform().width(), 300);
    // The anchors span half of 1080, which is 540, so a width of 300 needs a delta of -240.
    EXPECT_FLOAT_EQ(a->transform().sizeDelta().x, 300 - 540);
}

}  // namespace
