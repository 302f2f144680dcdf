/*
 * Checks that a follower object is placed at the weighted position of its sources, in world space
 * and after the frame's layout. The fixture puts the follower under a holder that is moved and
 * scaled by 2, so mixing up local and world coordinates gives a wrong result. Each test changes
 * sources or settings, runs one frame for the constraint to act, and compares world positions.
 */
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PositionConstraint.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiTestSupport.h"

namespace UiTest {
namespace {

class PositionConstraintTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The follower sits in a scaled, moved parent so world and local differ.
        GameObject* holder = Make("Holder", nullptr, {200, 200});
        holder->transform().SetAnchoredPosition({-100, 50});
        holder->transform().SetLocalScale(2);
        follower = Make("Follower", holder, {10, 10});
        constraint = follower->AddComponent<PositionConstraint>();
        a = Make("A", nullptr, {10, 10});
        b = Make("B", nullptr, {10, 10});
        a->transform().SetPosition({100, 200});
        b->transform().SetPosition({500, 600});
    }
    Vec2 World() const { return follower->transform().position(); }

    GameObject* follower = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    PositionConstraint* constraint = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(PositionConstraintTest, FollowsASourceWithAnOffsetInWorldSpace) {
    constraint->AddSource(a);
    constraint->SetTranslationOffset({10, -20});
    Frames(1);
    ExpectNear(World(), {110, 180});
    a->transform().SetPosition({300, 300});
    Frames(1);
    ExpectNear(World(), {310, 280});
}

TEST_F(PositionConstraintTest, WeightedSourcesAndBlendWeight) {
    constraint->AddSource(a, 1);
    constraint->AddSource(b, 3);
    Frames(1);
    // The weights are relative: (1 × 100 + 3 × 500) / 4 = 400 and (1 × 200 + 3 × 600) / 4 = 500.
    ExpectNear(World(), {400, 500});

    // The rest position is taken from the constraint, so this checks the blend from there and not
    // the rest value itself.
    Vec2 rest = constraint->restPosition();
    constraint->SetWeight(0.5f);
    Frames(1);
    ExpectNear(World(), Vec2::Lerp(rest, {400, 500}, 0.5f));
}

TEST_F(PositionConstraintTest, InactiveFrozenAxisAndDestroyedSource) {
    Vec2 start = World();
    constraint->AddSource(a);
    constraint->SetConstraintActive(false);
    Frames(1);
    ExpectNear(World(), start);

    constraint->SetConstraintActive(true);
    constraint->SetAffectY(false);
    Frames(1);
    ExpectNear(World(), {100, start.y});

    // Gone before the next frame, and the fixture's pointer must not be used afterwards. Y is
    // switched on again below, so a remembered source position would show up as a move in y.
    GameObject::DestroyImmediate(a);
    constraint->SetAffectY(true);
    Frames(1);
    ExpectNear(World(), {100, start.y});  // no source left: stays
}

TEST_F(PositionConstraintTest, SeesTheLayoutOfTheSameFrame) {
    GameObject* column = Make("Column", nullptr, {300, 1000});
    auto* g = column->AddComponent<VerticalLayoutGroup>();
    g->SetChildControlHeight(true);
    auto* first = Make("First", column, {300, 1})->AddComponent<LayoutElement>();
    first->SetPreferredHeight(100);
    GameObject* target = Make("Target", column, {300, 1});
    target->AddComponent<LayoutElement>()->SetPreferredHeight(50);
    constraint->AddSource(target);
    Frames(1);
    ExpectNear(World(), target->transform().position());
    // The target's centre drops from 1460 − 100 − 25 = 1335 to 1460 − 400 − 25 = 1035. A
    // constraint that ran before layout would still be at 1335 when this frame ends.
    first->SetPreferredHeight(400);  // moves the target in the next layout phase
    Frames(1);
    ExpectNear(World(), target->transform().position());
    // A fixed number as well, since the comparison above would also pass if neither object had
    // moved.
    EXPECT_NEAR(target->transform().position().y, 960 + 500 - 400 - 25, 0.01f);
}

}  // namespace
}  // namespace UiTest
