// Geometry of images: fills, slices, preserved aspect.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/testing/DemoScene.h"
#include "tests/support/EngineReset.h"

using namespace Engine;

namespace {

// An Image is put through its fill, slice and aspect settings, and the mesh from GetMesh is judged
// by its total area and its bounds. The two measures complement each other: bounds show where the
// shape lies, area shows whether it has gaps, overlaps or folds. The fixture gives every test a
// fresh 200 by 200 image around the local origin, so expected coordinates run from -100 to 100
// until a test resizes it. Tests change the image or its transform and then call GetMesh again to
// see the result.
float MeshArea(const Mesh& m) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             c = m.vertices[m.indices[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes winding irrelevant and
        // lets folded or overlapping triangles add to the sum instead of cancelling out.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

Rect MeshBounds(const Mesh& m) {
    // The limits start inside out so that the first vertex replaces all four. A mesh without
    // vertices would give a negative size, so callers pass one that has some.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : m.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        // Created after the reset, so both pointers belong to the scene of the current test.
        object = GameObject::Create("Image");
        object->transform().Place({0.5f, 0.5f}, {200, 200});
        image = object->AddComponent<Image>();
    }
    void TearDown() override { TestSupport::ResetEngine(); }
    GameObject* object = nullptr;
    Image* image = nullptr;
};

}  // namespace

TEST_F(ImageTest, LinearFillsCoverTheirShareFromTheOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect bounds;
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, 0.25f, {-100, -100, 50, 200}},
        {Image::FillMethod::Horizontal, Image::Right, 0.25f, {50, -100, 50, 200}},
        {Image::FillMethod::Vertical, Image::Bottom, 0.3f, {-100, -100, 200, 60}},
        {Image::FillMethod::Vertical, Image::Top, 0.3f, {-100, 40, 200, 60}},
        {Image::FillMethod::Horizontal, Image::Left, 1.0f, {-100, -100, 200, 200}},
    };
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        // A quarter of 200 is 50, so the left fill ends at -50 and the right one starts at 50. For
        // the top, 0.3 * 200 = 60 puts the lower edge at 40.
        Rect b = MeshBounds(image->GetMesh());
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3) << c.amount;
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3);
        EXPECT_NEAR(b.w, c.bounds.w, 1e-3);
        EXPECT_NEAR(b.h, c.bounds.h, 1e-3);
    }
}

TEST_F(ImageTest, RadialFillSweepsItsShareOfTheSquare) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(Image::Origin360Bottom);
    // On a square, eighths of the turn from a side's middle cover exactly eighths of the area.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.0f}) {
        // The first eighth turns 45 degrees, from the middle of a side to a corner: a triangle
        // with legs of 100 and area 5000, which is 40000 / 8.
        image->SetFillAmount(amount);
        EXPECT_NEAR(MeshArea(image->GetMesh()), 40000.0f * amount, 1.0f) << amount;
    }
    image->SetFillAmount(0);
    // Zero must give no triangles at all, not a sliver without area.
    EXPECT_TRUE(image->GetMesh().indices.empty());

    // A quarter from the bottom: clockwise covers the bottom-left, counter-clockwise the
    // bottom-right.
    image->SetFillAmount(0.25f);
    // The sweep turns about the local origin, so a quarter has two edges on the axes and its
    // bounds end at 0 there.
    Rect cw = MeshBounds(image->GetMesh());
    EXPECT_NEAR(cw.xMax(), 0, 1e-3);
    EXPECT_NEAR(cw.yMax(), 0, 1e-3);
    image->SetFillClockwise(false);
    Rect ccw = MeshBounds(image->GetMesh());
    EXPECT_NEAR(ccw.xMin(), 0, 1e-3);
    EXPECT_NEAR(ccw.yMax(), 0, 1e-3);
    // From the top, clockwise: the top-right quarter.
    image->SetFillClockwise(true);
    image->SetFillOrigin(Image::Origin360Top);
    Rect top = MeshBounds(image->GetMesh());
    EXPECT_NEAR(top.xMin(), 0, 1e-3);
    EXPECT_NEAR(top.yMin(), 0, 1e-3);
}

TEST_F(ImageTest, FillAmountIsClampedAndRectangleChangesRebuildTheMesh) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(3);
    EXPECT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(0.5f);
    EXPECT_NEAR(MeshBounds(image->GetMesh()).w, 100, 1e-3);
    // Nothing is set on the image itself; the mesh has to notice that its rectangle changed. Half
    // of 400 is 200.
    object->transform().SetSizeDelta({400, 200});
    EXPECT_NEAR(MeshBounds(image->GetMesh()).w, 200, 1e-3);
}

TEST_F(ImageTest, SlicedKeepsCornersAndStretchesTheMiddle) {
    auto sprite = DemoScene::RoundedRectSprite(64, 20);  // borders of 22
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    object->transform().SetSizeDelta({300, 100});
    const Mesh& m = image->GetMesh();
    // Nine pieces of two triangles, six indices a piece.
    ASSERT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(MeshArea(m), 300.0f * 100.0f, 1.0f);
    // The bottom-left piece is exactly the border size and samples the sprite's corner.
    const UIVertex& bl = m.vertices[0];
    const UIVertex& tr = m.vertices[2];
    EXPECT_NEAR(bl.position.x, -150, 1e-3);
    EXPECT_NEAR(tr.position.x - bl.position.x, 22, 1e-3);
    EXPECT_NEAR(tr.position.y - bl.position.y, 22, 1e-3);
    EXPECT_NEAR(tr.uv.x, 22.0f / 64.0f, 1e-4);
    // Smaller than its borders: they shrink evenly, nothing turns inside out.
    object->transform().SetSizeDelta({20, 20});
    // Borders of 22 on both sides do not fit in 20, so they become 10 each. Left at 22, the middle
    // would be -24 wide, and the absolute areas would sum to 68 * 68 = 4624 instead of 400.
    EXPECT_NEAR(MeshArea(image->GetMesh()), 400.0f, 0.5f);
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
    auto img = std::make_shared<ImageData>();
    img->w = 80;
    img->h = 40;
    img->rgba.assign(80 * 40 * 4, 255);
    image->SetSprite(Sprite::FromImage(img));
    image->SetNativeSize();
    // One sprite pixel is one canvas unit here.
    EXPECT_EQ(object->transform().size(), (Vec2{80, 40}));
    EXPECT_EQ(image->preferredWidth(), 80);
    object->transform().SetSizeDelta({200, 200});
    image->SetPreserveAspect(true);
    // The sprite is twice as wide as high, so width is the limit in a square: 200 by 100, centred,
    // from y -50 to 50.
    Rect b = MeshBounds(image->GetMesh());
    EXPECT_NEAR(b.w, 200, 1e-3);
    EXPECT_NEAR(b.h, 100, 1e-3);
    EXPECT_NEAR(b.y, -50, 1e-3);
}
