// The draw list: order, group opacity, masks.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "tests/support/EngineReset.h"

using namespace Engine;

namespace {

// Small scenes of image boxes are built in code and flattened by DrawList::Build into vertices,
// clip rectangles and batches, which are compared with values worked out by hand. Box anchors an
// object at the middle of its parent, or of the canvas when the parent is null, so positions are
// offsets from that centre. A list is a snapshot: after a change to the scene, Build has to run
// again before the list shows it. The scene is shared engine state, so the fixture resets it
// before and after each test.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetEngine(); }
    void TearDown() override { TestSupport::ResetEngine(); }

    static Image* Box(const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color c) {
        auto* o = GameObject::Create(name, parent);
        o->transform().Place({0.5f, 0.5f}, size, pos);
        auto* img = o->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
};

}  // namespace

TEST_F(DrawListTest, FollowsTheHierarchyInCanvasCoordinates) {
    auto* a = Box("A", nullptr, {0, 0}, {100, 100}, Color{1, 0, 0});
    Box("Child", a->gameObject(), {0, 0}, {10, 10}, Color{0, 1, 0});
    Box("B", nullptr, {200, 0}, {100, 100}, Color{0, 0, 1});
    auto* hidden = Box("Hidden", nullptr, {0, 0}, {100, 100}, Color{1, 1, 1});
    // An inactive object adds nothing: three boxes at four vertices each give the 12 below, and
    // vertices 0, 4 and 8 start A, Child and B.
    hidden->gameObject()->SetActive(false);

    DrawList list;
    list.Build();
    ASSERT_EQ(list.graphicCount, 3u);
    ASSERT_EQ(list.vertices.size(), 12u);
    // Parent, its child, then the next sibling; the canvas centre is (540, 960).
    EXPECT_EQ(list.vertices[0].color.r, 255);
    EXPECT_EQ(list.vertices[4].color.g, 255);
    EXPECT_EQ(list.vertices[8].color.b, 255);
    EXPECT_EQ(list.vertices[0].position, (Vec2{490, 910}));
    EXPECT_EQ(list.vertices[8].position, (Vec2{690, 910}));
    // Plain colours share one batch.
    EXPECT_EQ(list.batches.size(), 1u);
}

TEST_F(DrawListTest, GroupOpacityMultipliesDownTheTree) {
    auto* outer = Box("Outer", nullptr, {}, {100, 100}, Color{1, 1, 1, 1});
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = Box("Inner", outer->gameObject(), {}, {50, 50}, Color{1, 1, 1, 0.5f});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    // Inner's own colour, its group and the outer group multiply to 0.125, and 0.125 * 255 = 31.9
    // is stored as 32.
    innerGroup->SetAlpha(0.5f);

    DrawList list;
    list.Build();
    EXPECT_EQ(list.vertices[0].color.a, 128);  // 0.5
    EXPECT_EQ(list.vertices[4].color.a, 32);   // 0.5 * 0.5 * 0.5

    innerGroup->SetIgnoreParentGroups(true);
    list.Build();
    EXPECT_EQ(list.vertices[4].color.a, 64);  // 0.5 * 0.5, the outer group ignored

    // A group at zero hides its subtree entirely.
    outer->gameObject()->GetComponent<CanvasGroup>()->SetAlpha(0);
    // Inner has to follow its parent's group again, so that the outer zero enters its product too.
    innerGroup->SetIgnoreParentGroups(false);
    list.Build();
    EXPECT_EQ(list.graphicCount, 0u);
}

TEST_F(DrawListTest, MasksClipTheirChildrenAndNest) {
    auto* outer = Box("Outer", nullptr, {}, {400, 400}, Color::White());
    outer->gameObject()->AddComponent<Mask>();
    // Centred on (640, 1060), so it spans 440..840 by 860..1260. The outer box spans 340..740 by
    // 760..1160, which leaves an overlap of 300 by 300 from (440, 860).
    auto* inner = Box("Inner", outer->gameObject(), {100, 100}, {400, 400}, Color::White());
    inner->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Box("Leaf", inner->gameObject(), {}, {1000, 1000}, Color::White());
    Box("After", nullptr, {}, {10, 10}, Color::White());

    DrawList list;
    list.Build();
    ASSERT_EQ(list.graphicCount, 3u);  // the inner mask's own graphic is not shown
    ASSERT_EQ(list.clips.size(), 2u);
    EXPECT_EQ(list.clips[0], (Rect{340, 760, 400, 400}));
    // The inner mask spans 440..840 but the outer one ends at 740.
    EXPECT_EQ(list.clips[1], (Rect{440, 860, 300, 300}));
    // Outer, Leaf and After are equally white, but a change of clip ends a batch. Outer is not
    // clipped by its own mask, Leaf takes the nested clip, and After is outside both.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].clip, -1);
    EXPECT_EQ(list.batches[1].clip, 1);
    EXPECT_EQ(list.batches[2].clip, -1);
}

TEST_F(DrawListTest, EqualScenesGiveEqualLists) {
    auto* a = Box("A", nullptr, {}, {100, 100}, Color::White());
    DrawList first, second;
    first.Build();
    second.Build();
    EXPECT_TRUE(first == second);
    a->SetColor(Color{1, 1, 1, 0.5f});
    // Only the second list is rebuilt; the first still holds the opaque box, so the two must
    // differ.
    second.Build();
    EXPECT_FALSE(first == second);
}
