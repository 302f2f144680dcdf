/*
 * Checks where the layout components put children and what sizes they report, mostly through
 * tables of cases. A test builds a small tree of objects with Make, adds groups and elements, and
 * then either calls ForceRebuild for an immediate layout or runs Frames so that the engine's own
 * layout phase does it. Results are read with BoxInParent, which gives left, top, width and height
 * with top growing downwards from the parent's upper edge. Sizes flow up from the children as
 * minimum, preferred and flexible values, and positions flow back down from the group.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiTestSupport.h"

namespace UiTest {
namespace {

struct ChildSpec {
    // Used as it stands when the group does not control that axis; it then also counts as the
    // preferred size. Cases with control often give 1 here, so that a size not taken from the
    // element is obvious.
    Vec2 size;               // the child's own rectangle
    // A negative value means not set, which leaves the decision to other layout components. The
    // tables fill these fields by position, in the order width, height, ignore, active.
    float minW = -1, prefW = -1, flexW = -1;
    float minH = -1, prefH = -1, flexH = -1;
    bool ignore = false;
    bool active = true;
};

struct GroupCase {
    std::string name;
    bool vertical;
    Padding padding;
    float spacing;
    TextAnchor alignment;
    // Control lets the group set a child's size from its minimum, preferred and flexible values;
    // without it the child keeps its own. Expand shares surplus space among the children even if
    // none asks for it. Reverse places the last child first.
    bool controlW, controlH, expandW, expandH, reverse;
    Vec2 groupSize;
    std::vector<ChildSpec> children;
    // Needs one entry per child in the same order, because the test indexes both lists together.
    std::vector<std::optional<Box>> expected;  // nullopt: not laid out (skipped child)
};

// Lets the test framework print a case by name in messages instead of dumping its raw bytes.
std::ostream& operator<<(std::ostream& os, const GroupCase& c) { return os << c.name; }

class LayoutGroupCases : public SceneTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(LayoutGroupCases, PlacesChildren) {
    const GroupCase& c = GetParam();
    GameObject* group = Make("Group", nullptr, c.groupSize);
    // The row and the column share this base class, so the settings below are written once for
    // both directions.
    HorizontalOrVerticalLayoutGroup* g;
    if (c.vertical) g = group->AddComponent<VerticalLayoutGroup>();
    else g = group->AddComponent<HorizontalLayoutGroup>();
    g->SetPadding(c.padding);
    g->SetSpacing(c.spacing);
    g->SetChildAlignment(c.alignment);
    g->SetChildControlWidth(c.controlW);
    g->SetChildControlHeight(c.controlH);
    g->SetChildForceExpandWidth(c.expandW);
    g->SetChildForceExpandHeight(c.expandH);
    g->SetReverseArrangement(c.reverse);
    std::vector<GameObject*> children;
    for (std::size_t i = 0; i < c.children.size(); ++i) {
        const ChildSpec& s = c.children[i];
        GameObject* child = Make(("Child" + std::to_string(i)).c_str(), group, s.size);
        // An off-centre pivot and a stretched anchor must not confuse the placement.
        child->transform().SetPivot({0.25f, 0.75f});
        // Added only when the case sets something, so that plain children are measured by their
        // rectangle with no LayoutElement involved.
        if (s.minW >= 0 || s.prefW >= 0 || s.flexW >= 0 || s.minH >= 0 || s.prefH >= 0 || s.flexH >= 0 || s.ignore) {
            auto* e = child->AddComponent<LayoutElement>();
            e->SetMinWidth(s.minW);
            e->SetPreferredWidth(s.prefW);
            e->SetFlexibleWidth(s.flexW);
            e->SetMinHeight(s.minH);
            e->SetPreferredHeight(s.prefH);
            e->SetFlexibleHeight(s.flexH);
            e->SetIgnoreLayout(s.ignore);
        }
        child->SetActive(s.active);
        children.push_back(child);
    }
    // An unlikely position given to the children that should be skipped. It has to be set before
    // the rebuild; finding it unchanged afterwards proves that the group did not move them.
    Vec2 untouched{-123, 456};
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!c.expected[i]) children[i]->transform().SetAnchoredPosition(untouched);
    }

    // Lays out at once, without running a frame.
    LayoutRebuilder::ForceRebuild(group->transform());

    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        if (!c.expected[i]) {
            EXPECT_EQ(children[i]->transform().anchoredPosition(), untouched);
            continue;
        }
        Box b = BoxInParent(children[i]);
        EXPECT_NEAR(b.left, c.expected[i]->left, 0.01f);
        EXPECT_NEAR(b.top, c.expected[i]->top, 0.01f);
        EXPECT_NEAR(b.width, c.expected[i]->width, 0.01f);
        EXPECT_NEAR(b.height, c.expected[i]->height, 0.01f);
    }
}

// Order is left, right, top, bottom. Four different numbers make a swapped side visible: the first
// child of the case using it starts at left 10, top 30.
const Padding kPad{10, 20, 30, 40};

// Centred: the block is 50 + 10 + 100 = 160 high, so it starts at (400 - 160) / 2 = 120. Expanded:
// 400 less 20 padding and 10 spacing leaves 370; the preferred sizes need 150, and the surplus of
// 220 adds 110 to each, giving 160 and 210. By weight: a surplus of 500 is split 1 to 2.
// Shrinking: 150 lies half way between the minimum total of 100 and the preferred 200, so both get
// 75. With room for 60, both stay at 50 and overflow.
INSTANTIATE_TEST_SUITE_P(
    Groups, LayoutGroupCases,
    ::testing::Values(
        GroupCase{"VerticalKeepsSizesAndStacksFromTop", true, kPad, 5, TextAnchor::UpperLeft,
                  false, false, false, false, false, {400, 400},
                  {{{100, 50}}, {{200, 80}}},
                  {Box{10, 30, 100, 50}, Box{10, 85, 200, 80}}},
        GroupCase{"VerticalMiddleCenterCentresTheBlockAndEachChild", true, {}, 10, TextAnchor::MiddleCenter,
                  false, false, false, false, false, {400, 400},
                  {{{100, 50}}, {{200, 100}}},
                  {Box{150, 120, 100, 50}, Box{100, 180, 200, 100}}},
        GroupCase{"VerticalLowerRight", true, {}, 10, TextAnchor::LowerRight,
                  false, false, false, false, false, {400, 400},
                  {{{100, 50}}, {{200, 100}}},
                  {Box{300, 240, 100, 50}, Box{200, 300, 200, 100}}},
        GroupCase{"VerticalReversedPutsTheLastChildOnTop", true, {}, 0, TextAnchor::UpperLeft,
                  false, false, false, false, true, {400, 400},
                  {{{100, 50}}, {{100, 80}}},
                  {Box{0, 80, 100, 50}, Box{0, 0, 100, 80}}},
        GroupCase{"VerticalControlledSizesShareSurplusWhenExpanded", true, Padding::All(10), 10, TextAnchor::UpperLeft,
                  true, true, false, true, false, {400, 400},
                  {{{1, 1}, -1, 80, -1, -1, 50, -1}, {{1, 1}, -1, 80, -1, -1, 100, -1}},
                  {Box{10, 10, 80, 160}, Box{10, 180, 80, 210}}},
        GroupCase{"VerticalControlledWidthExpandsToInnerWidth", true, Padding::All(10), 0, TextAnchor::UpperLeft,
                  true, true, true, false, false, {400, 400},
                  {{{1, 1}, -1, 80, -1, -1, 50, -1}},
                  {Box{10, 10, 380, 50}}},
        GroupCase{"VerticalSkipsIgnoredAndInactiveChildren", true, {}, 10, TextAnchor::UpperLeft,
                  false, false, false, false, false, {400, 400},
                  {{{100, 50}}, {{100, 50}, -1, -1, -1, -1, -1, -1, true}, {{100, 50}, -1, -1, -1, -1, -1, -1, false, false},
                   {{100, 30}}},
                  {Box{0, 0, 100, 50}, std::nullopt, std::nullopt, Box{0, 60, 100, 30}}},
        GroupCase{"HorizontalFlexibleSharesByWeight", false, {}, 0, TextAnchor::UpperLeft,
                  true, false, false, false, false, {700, 100},
                  {{{1, 40}, -1, 100, 1}, {{1, 40}, -1, 100, 2}},
                  {Box{0, 0, 100 + 500.0f / 3, 40}, Box{100 + 500.0f / 3, 0, 100 + 1000.0f / 3, 40}}},
        GroupCase{"HorizontalShrinksFromPreferredTowardsMinimum", false, {}, 0, TextAnchor::UpperLeft,
                  true, false, false, false, false, {150, 100},
                  {{{1, 40}, 50, 100}, {{1, 40}, 50, 100}},
                  {Box{0, 0, 75, 40}, Box{75, 0, 75, 40}}},
        GroupCase{"HorizontalNeverBelowMinimum", false, {}, 0, TextAnchor::UpperLeft,
                  true, false, false, false, false, {60, 100},
                  {{{1, 40}, 50, 100}, {{1, 40}, 50, 100}},
                  {Box{0, 0, 50, 40}, Box{50, 0, 50, 40}}},
        GroupCase{"HorizontalControlledHeightCapsAtPreferredUnlessFlexible", false, Padding::All(10), 20,
                  TextAnchor::MiddleCenter, true, true, false, false, false, {500, 200},
                  {{{1, 1}, -1, 100, -1, -1, 60, -1}, {{1, 1}, -1, 100, -1, -1, 60, 1}},
                  {Box{140, 70, 100, 60}, Box{260, 10, 100, 180}}},
        GroupCase{"HorizontalSpacingAndLeftPadding", false, {30, 0, 0, 0}, 15, TextAnchor::UpperCenter,
                  false, false, false, false, false, {500, 200},
                  {{{100, 20}}, {{50, 40}}},
                  {Box{30 + (470 - 165) * 0.5f, 0, 100, 20}, Box{30 + (470 - 165) * 0.5f + 115, 0, 50, 40}}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

using LayoutTest = SceneTest;

// Along the stacking axis sizes add up: 40 + 10 + 60 plus 10 padding is 120. Across it the widest
// child counts: 150 plus 10 is 160. The group's own 10 by 10 rectangle plays no part.
TEST_F(LayoutTest, GroupReportsPreferredSizeOfItsChildren) {
    GameObject* group = Make("Group", nullptr, {10, 10});
    auto* g = group->AddComponent<VerticalLayoutGroup>();
    g->SetPadding(Padding::All(5));
    g->SetSpacing(10);
    Make("A", group, {100, 40});
    Make("B", group, {150, 60});
    LayoutRebuilder::ForceRebuild(group->transform());
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*group), 160);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*group), 120);
}

TEST_F(LayoutTest, LayoutElementOutranksTheGroupOnItsObject) {
    GameObject* outer = Make("Outer", nullptr, {500, 1000});
    auto* og = outer->AddComponent<VerticalLayoutGroup>();
    og->SetChildControlHeight(true);
    og->SetChildControlWidth(true);
    GameObject* inner = Make("Inner", outer, {10, 10});
    // This row reports 100 + 10 + 100 = 210 as its preferred width and the tallest child, 40, as
    // its height. The outer column sizes it from these numbers and not from its 10 by 10
    // rectangle.
    inner->AddComponent<HorizontalLayoutGroup>()->SetSpacing(10);
    Make("A", inner, {100, 40});
    Make("B", inner, {100, 40});
    GameObject* second = Make("Second", outer, {10, 10});
    second->AddComponent<HorizontalLayoutGroup>();
    Make("C", second, {100, 40});
    // The row alone would ask for a height of 40. The element on the same object wins for the
    // value it sets, so the column gives it 300.
    second->AddComponent<LayoutElement>()->SetPreferredHeight(300);

    LayoutRebuilder::ForceRebuild(outer->transform());

    Box a = BoxInParent(inner);
    EXPECT_FLOAT_EQ(a.width, 210);  // the nested row's preferred width
    EXPECT_FLOAT_EQ(a.height, 40);
    Box b = BoxInParent(second);
    // Directly below the 40 high first row, as the column has no spacing.
    EXPECT_FLOAT_EQ(b.top, 40);
    EXPECT_FLOAT_EQ(b.height, 300);
}

TEST_F(LayoutTest, LayoutElementPriorityAndUnsetValues) {
    GameObject* o = Make("O", nullptr, {10, 10});
    // Two elements on one object compete value by value. This one keeps the default priority and
    // supplies what the other leaves unset.
    auto* low = o->AddComponent<LayoutElement>();
    low->SetPreferredWidth(200);
    low->SetMinWidth(20);
    auto* high = o->AddComponent<LayoutElement>();
    high->SetLayoutPriority(5);
    high->SetPreferredWidth(80);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*o), 80);  // the higher priority decides
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(*o), 20);        // it has no opinion on the minimum
    // The element with priority 5 still decides, but its 10 is raised to the minimum of 20 that
    // comes from the other element.
    high->SetPreferredWidth(10);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*o), 20);  // preferred never below minimum
    // A disabled component drops out of the comparison, so the lower priority's 200 counts again.
    // Flexible height was set by neither and reads as 0.
    high->SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*o), 200);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleHeight(*o), 0);
}

struct FitCase {
    const char* name;
    ContentSizeFitter::FitMode horizontal, vertical;
    // An axis left unconstrained keeps the size the object was created with, as the 333 in the
    // last case shows.
    Vec2 expected;
};

class ContentSizeFitterCases : public SceneTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ContentSizeFitterCases, SizesToTheGroup) {
    const FitCase& c = GetParam();
    // The pivot sits at the middle of the top edge, so position().y is the height of that edge.
    // Resizing about this pivot grows or shrinks the object downwards.
    GameObject* content = Make("Content", nullptr, {333, 444}, {0.5f, 1});
    auto* g = content->AddComponent<VerticalLayoutGroup>();
    g->SetPadding({10, 10, 20, 30});
    g->SetSpacing(5);
    g->SetChildControlHeight(true);
    g->SetChildControlWidth(true);
    for (int i = 0; i < 3; ++i) {
        auto* e = Make("Row", content, {1, 1})->AddComponent<LayoutElement>();
        // Minimum and preferred sizes differ on both axes, so that mixing up the two fit modes
        // gives a different result.
        e->SetMinHeight(40);
        e->SetPreferredHeight(100);
        e->SetMinWidth(50);
        e->SetPreferredWidth(200);
    }
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(c.horizontal);
    fitter->SetVerticalFit(c.vertical);
    // Read before the rebuild, since the fitter resizes the object during it.
    float top = content->transform().position().y;

    LayoutRebuilder::ForceRebuild(content->transform());

    EXPECT_FLOAT_EQ(content->transform().width(), c.expected.x);
    EXPECT_FLOAT_EQ(content->transform().height(), c.expected.y);
    EXPECT_FLOAT_EQ(content->transform().position().y, top);  // the top pivot stays put
}

// Heights are top 20 plus bottom 30, three rows, and two gaps of 5: 50 + 300 + 10 = 360 with
// preferred rows of 100, and 50 + 120 + 10 = 180 with minimum rows of 40. Widths are one row plus
// 20 padding: 220 or 70.
INSTANTIATE_TEST_SUITE_P(
    Fits, ContentSizeFitterCases,
    ::testing::Values(FitCase{"Preferred", ContentSizeFitter::FitMode::PreferredSize,
                              ContentSizeFitter::FitMode::PreferredSize, {220, 20 + 30 + 300 + 10}},
                      FitCase{"Minimum", ContentSizeFitter::FitMode::MinSize, ContentSizeFitter::FitMode::MinSize,
                              {70, 20 + 30 + 120 + 10}},
                      FitCase{"VerticalOnly", ContentSizeFitter::FitMode::Unconstrained,
                              ContentSizeFitter::FitMode::PreferredSize, {333, 360}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, NestedFitterInsideGroupFollowsItsGrowingChild) {
    // A column whose rows size themselves to their content: growing a row's content moves
    // the rows below it after one frame, without any explicit rebuild.
    GameObject* column = Make("Column", nullptr, {400, 1000});
    auto* cg = column->AddComponent<VerticalLayoutGroup>();
    cg->SetChildControlHeight(true);
    cg->SetChildControlWidth(true);
    cg->SetChildForceExpandWidth(true);
    GameObject* row1 = Make("Row1", column, {1, 1});
    // This inner group does not control its item, so the item's rectangle sets the row's preferred
    // height. The column then applies that height because it controls its rows.
    row1->AddComponent<VerticalLayoutGroup>();
    GameObject* item = Make("Item", row1, {100, 50});
    GameObject* row2 = Make("Row2", column, {1, 1});
    row2->AddComponent<LayoutElement>()->SetPreferredHeight(70);
    Frames(1);
    EXPECT_FLOAT_EQ(BoxInParent(row2).top, 50);
    // Forced expansion gives the row the column's full width, though its content is only 100 wide.
    EXPECT_FLOAT_EQ(BoxInParent(row1).width, 400);

    // Changing the item's rectangle is enough to trigger a new layout. The change has to travel up
    // two levels: the row's preferred height becomes 120, and the column then moves the second row
    // to 120.
    item->transform().SetSizeDelta({100, 120});
    Frames(1);
    EXPECT_FLOAT_EQ(BoxInParent(row1).height, 120);
    EXPECT_FLOAT_EQ(BoxInParent(row2).top, 120);
}

TEST_F(LayoutTest, RebuildsInTheLayoutPhaseAfterChanges) {
    GameObject* group = Make("Group", nullptr, {400, 1000});
    auto* g = group->AddComponent<VerticalLayoutGroup>();
    g->SetChildControlHeight(true);
    auto* e1 = Make("A", group, {100, 1})->AddComponent<LayoutElement>();
    e1->SetPreferredHeight(100);
    // Has neither an element nor a group, so under height control its preferred height is 0 and
    // its own 30 is lost. That is why a child placed after it later gets the same top.
    GameObject* b = Make("B", group, {100, 30});
    Frames(1);
    EXPECT_FLOAT_EQ(BoxInParent(b).top, 100);

    // A property change is seen in the next layout phase, not before.
    e1->SetPreferredHeight(150);
    // Still the old position: setting the property only requests a layout, and the request is
    // served within the next frame.
    EXPECT_FLOAT_EQ(BoxInParent(b).top, 100);
    Frames(1);
    EXPECT_FLOAT_EQ(BoxInParent(b).top, 150);

    // So are a new child, a deactivated child and a change of the group's own properties.
    GameObject* c = Make("C", group, {100, 30});
    Frames(1);
    EXPECT_FLOAT_EQ(BoxInParent(c).top, 150);
    // Deactivating the first child takes its 150 out of the stack, so the others move up to the
    // top.
    e1->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(BoxInParent(b).top, 0);
    EXPECT_FLOAT_EQ(BoxInParent(c).top, 0);  // B is not height-controlled: 0 preferred
    // Uncontrolled, B keeps the zero height it was last given.
    g->SetChildControlHeight(false);
    g->SetSpacing(10);
    // The group's changed settings request a layout as well. The new spacing is all that separates
    // the two: 0 + 0 + 10 = 10.
    Frames(1);
    EXPECT_FLOAT_EQ(BoxInParent(c).top, 10);
}

TEST_F(LayoutTest, ResizedParentRelaysOutAStretchedChildGroup) {
    // The outer group resizes a child whose own group must then lay out its children
    // anew within the same frame.
    GameObject* outer = Make("Outer", nullptr, {300, 1000});
    auto* og = outer->AddComponent<VerticalLayoutGroup>();
    og->SetChildControlWidth(true);
    og->SetChildForceExpandWidth(true);
    GameObject* holder = Make("Holder", outer, {300, 100});
    // Sits between the outer group and the leaf as a child that no group places. It is stretched
    // over its parent, so its width changes only as a consequence of the holder's.
    GameObject* inner = GameObject::Create("Inner", holder);
    inner->transform().Stretch();
    auto* ig = inner->AddComponent<HorizontalLayoutGroup>();
    ig->SetChildAlignment(TextAnchor::UpperRight);
    GameObject* leaf = Make("Leaf", inner, {50, 50});
    Frames(1);
    // Aligned to the right edge: 300 - 50 = 250. After the outer object grows to 500 the leaf
    // belongs at 500 - 50 = 450, which needs the holder's new width before the inner group places
    // its child.
    EXPECT_FLOAT_EQ(BoxInParent(leaf).left, 250);
    outer->transform().SetSizeDelta({500, 1000});
    Frames(1);
    EXPECT_FLOAT_EQ(BoxInParent(leaf).left, 450);
}

struct GridCase {
    std::string name;
    GridLayoutGroup::Constraint constraint;
    // Number of columns or rows for the fixed constraints. The flexible case passes 1 and still
    // gets three columns, so it has no effect there.
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    // Lists just the cells that tell the arrangements apart; those not named here are not
    // compared.
    std::vector<std::pair<int, Vec2>> expected;  // child → (left, top)
    Vec2 preferred;
};

std::ostream& operator<<(std::ostream& os, const GridCase& c) { return os << c.name; }

class GridCases : public SceneTest, public ::testing::WithParamInterface<GridCase> {};

// Five 100 × 50 cells with 10 × 20 spacing and padding 5 in a 400 × 300 grid.
TEST_P(GridCases, PlacesCells) {
    const GridCase& c = GetParam();
    GameObject* grid = Make("Grid", nullptr, {400, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 20});
    g->SetPadding(Padding::All(5));
    g->SetConstraint(c.constraint);
    g->SetConstraintCount(c.count);
    g->SetStartCorner(c.corner);
    g->SetStartAxis(c.axis);
    g->SetChildAlignment(c.alignment);
    std::vector<GameObject*> cells;
    // Children start at 1 by 1, so the 100 by 50 checked below can only come from the grid's cell
    // size.
    for (int i = 0; i < 5; ++i) cells.push_back(Make("Cell", grid, {1, 1}));
    LayoutRebuilder::ForceRebuild(grid->transform());
    for (auto& [index, pos] : c.expected) {
        SCOPED_TRACE("cell " + std::to_string(index));
        Box b = BoxInParent(cells[static_cast<std::size_t>(index)]);
        EXPECT_NEAR(b.left, pos.x, 0.01f);
        EXPECT_NEAR(b.top, pos.y, 0.01f);
        EXPECT_NEAR(b.width, 100, 0.01f);
        EXPECT_NEAR(b.height, 50, 0.01f);
    }
    // The preferred size depends on the cells and the constraint, not on the 400 by 300 rectangle
    // used for placing.
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(*grid), c.preferred.x, 0.01f);
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(*grid), c.preferred.y, 0.01f);
}

using C = GridLayoutGroup::Corner;
using A = GridLayoutGroup::Axis;
using K = GridLayoutGroup::Constraint;

// Steps from cell to cell are 110 across and 70 down. With two fixed columns, cell 4 is in the
// third row at top 5 + 2 * 70 = 145, and the preferred size is 10 + 210 by 10 + 190. Starting from
// the upper right swaps the columns inside the block, which itself stays aligned left: cell 0 is
// at 115, not at the grid's right edge. Filling columns first with two rows puts cell 2 at the top
// of the second column. Centring adds half the free space: 5 + 90 = 95 and 5 + 50 = 55.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridCases,
    ::testing::Values(
        // Three columns fit in 390: rows of 3 and 2; preferred is a 3 × 3 square's width.
        GridCase{"FlexibleFillsRows", K::Flexible, 1, C::UpperLeft, A::Horizontal, TextAnchor::UpperLeft,
                 {{0, {5, 5}}, {2, {225, 5}}, {4, {115, 75}}}, {10 + 300 + 20, 10 + 100 + 20}},
        GridCase{"FixedColumns", K::FixedColumnCount, 2, C::UpperLeft, A::Horizontal, TextAnchor::UpperLeft,
                 {{1, {115, 5}}, {4, {5, 145}}}, {220, 200}},
        GridCase{"FromTheUpperRight", K::FixedColumnCount, 2, C::UpperRight, A::Horizontal, TextAnchor::UpperLeft,
                 {{0, {115, 5}}, {1, {5, 5}}, {4, {115, 145}}}, {220, 200}},
        GridCase{"ColumnsFirstWithFixedRows", K::FixedRowCount, 2, C::UpperLeft, A::Vertical, TextAnchor::UpperLeft,
                 {{1, {5, 75}}, {2, {115, 5}}, {4, {225, 5}}}, {10 + 300 + 20, 10 + 100 + 20}},
        GridCase{"CentredBlock", K::FixedColumnCount, 2, C::UpperLeft, A::Horizontal, TextAnchor::MiddleCenter,
                 {{0, {5 + (390 - 210) * 0.5f, 5 + (290 - 190) * 0.5f}}}, {220, 200}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

}  // namespace
}  // namespace UiTest
