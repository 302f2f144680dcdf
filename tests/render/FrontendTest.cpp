// Frontends: drawing only when something changed, screenshots, the letterbox.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Frontend.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Text.h"
#include "engine/testing/DemoScene.h"
#include "tests/support/EngineReset.h"

using namespace Engine;

namespace {

// Checks that frames are built and rasterised only when the scene changes, that screenshots show
// the design canvas with y up, and that redrawing part of a frame matches redrawing it whole.
// Tests fill the engine's global scene through Box, then either drive a RenderFrontend and read
// its counters and PNG output, or build a DrawList by hand and compare it or give it to a
// Rasterizer. The scene is shared state, so the fixture resets the engine both before and after a
// test. The letterbox test is plain arithmetic and needs no fixture.
class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetEngine(); }
    void TearDown() override { TestSupport::ResetEngine(); }

    // With zeros for the first and last arguments of Place, pos is the box's bottom-left corner in
    // canvas units. Boxes made later paint over earlier ones, so tests create the background
    // first.
    static Image* Box(Vec2 pos, Vec2 size, Color c) {
        auto* o = GameObject::Create("Box");
        o->transform().Place({0, 0}, size, pos, {0, 0});
        auto* img = o->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }

    // The path is fixed for a given name, so tests need different names, and the caller removes
    // the file.
    static std::string TempPng(const char* name) {
        return (std::filesystem::temp_directory_path() / (std::string("brindle-render-") + name + ".png")).string();
    }

    // A PNG read back, pixels by x from the left and y from the top.
    struct Png {
        SDL_Surface* s = nullptr;
        explicit Png(const std::string& path) {
            SDL_Surface* raw = IMG_Load(path.c_str());
            EXPECT_NE(raw, nullptr) << path;
            // RGBA32 is red, green, blue, alpha in memory order on any machine, which lets At read
            // plain bytes whatever format the PNG loaded as.
            if (raw) s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            if (raw) SDL_FreeSurface(raw);
        }
        ~Png() {
            if (s) SDL_FreeSurface(s);
        }
        int w() const { return s ? s->w : 0; }
        int h() const { return s ? s->h : 0; }
        // Outside the picture, or when loading failed, this gives all zeros. A check that a
        // channel is low would then pass by itself, so pair it with one that a channel is high.
        SDL_Color At(int x, int y) const {
            if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
            // Rows are pitch bytes apart, which may be more than four times the width.
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return {p[0], p[1], p[2], p[3]};
        }
    };
};

}  // namespace

TEST_F(FrontendTest, HeadlessBuildsWhenChangedAndRasterisesOnlyForScreenshots) {
    auto f = RenderFrontend::Create(true);
    ASSERT_TRUE(f);
    auto* box = Box({0, 0}, {100, 100}, Color{1, 0, 0});
    for (int i = 0; i < 10; ++i) f->Draw();
    EXPECT_EQ(f->BuildCount(), 1);  // nothing changed after the first frame
    EXPECT_EQ(f->RasterizeCount(), 0);

    std::string path = TempPng("headless");
    ASSERT_TRUE(f->SaveScreenshot(path));
    ASSERT_TRUE(f->SaveScreenshot(path));
    EXPECT_EQ(f->RasterizeCount(), 1);  // the same frame twice is drawn once

    box->SetColor(Color{0, 0, 1});
    f->Draw();
    EXPECT_EQ(f->BuildCount(), 2);
    ASSERT_TRUE(f->SaveScreenshot(path));
    EXPECT_EQ(f->RasterizeCount(), 2);
    std::filesystem::remove(path);
}

TEST_F(FrontendTest, WindowRasterisesOnlyWhenTheListChanged) {
    auto f = RenderFrontend::Create(false);
    ASSERT_TRUE(f) << "no window with the dummy video driver";
    auto* box = Box({0, 0}, {100, 100}, Color{1, 0, 0});
    f->Draw();
    // The first count is kept instead of assumed to be 1; the later checks only compare against
    // it.
    int first = f->RasterizeCount();
    EXPECT_GE(first, 1);
    f->Draw();
    f->Draw();
    EXPECT_EQ(f->RasterizeCount(), first);

    // Changed and changed back: the scene was touched but the list is the same.
    box->gameObject()->SetActive(false);
    box->gameObject()->SetActive(true);
    f->Draw();
    EXPECT_EQ(f->RasterizeCount(), first);

    box->SetColor(Color{0, 1, 0});
    f->Draw();
    EXPECT_EQ(f->RasterizeCount(), first + 1);
}

TEST_F(FrontendTest, ScreenshotIsTheDesignCanvasWithYUp) {
    auto f = RenderFrontend::Create(true);
    ASSERT_TRUE(f);
    Box({0, 0}, {1080, 1920}, Color{0, 0, 1});
    Box({0, 0}, {100, 100}, Color{1, 0, 0});               // bottom-left corner
    Box({500, 900}, {100, 100}, Color{0, 1, 0, 0.5f});     // half-transparent over blue
    auto* o = GameObject::Create("Label");
    // The label covers x 240 to 840 and y 1620 to 1820, clear of the pixels probed below.
    o->transform().Place({0.5f, 1}, {600, 200}, {0, -100}, {0.5f, 1});
    o->AddComponent<Text>()->SetText("□ △ √");
    f->Draw();
    std::string path = TempPng("canvas");
    ASSERT_TRUE(f->SaveScreenshot(path));
    Png png(path);
    // PNG rows count from the top, so row 1870 is canvas y 50, inside the red box. Row 50 below is
    // canvas y 1870, where only blue lies; an upside-down picture would swap the two.
    SDL_Color corner = png.At(50, 1870);
    EXPECT_EQ(png.w(), 1080);
    EXPECT_EQ(png.h(), 1920);
    EXPECT_GT(corner.r, 240);
    EXPECT_LT(corner.b, 20);
    SDL_Color top = png.At(50, 50);
    EXPECT_GT(top.b, 240);
    SDL_Color mixed = png.At(550, 1920 - 950);
    // Half of 255 is 127.5 for both green and blue, and the tolerance of 3 absorbs rounding.
    EXPECT_NEAR(mixed.g, 128, 3);
    EXPECT_NEAR(mixed.b, 127, 3);
    std::filesystem::remove(path);
}

TEST_F(FrontendTest, SlicedPiecesMeetWithoutSeamsAndRotatedImagesDraw) {
    auto f = RenderFrontend::Create(true);
    ASSERT_TRUE(f);
    Box({0, 0}, {1080, 1920}, Color{0, 0, 1});
    // Fractional place and size: every piece's edges fall between pixels.
    auto* sliced = Box({100.3f, 1000.6f}, {83.7f, 61.4f}, Color::White());
    sliced->SetSprite(DemoScene::RoundedRectSprite(96, 24));
    sliced->SetType(Image::Type::Sliced);
    auto* turned = Box({600, 1000}, {200, 40}, Color{1, 0, 0});
    // Moving the pivot to the middle makes (600, 1000) the bar's centre instead of its bottom-left
    // corner.
    turned->transform().SetPivot({0.5f, 0.5f});
    turned->transform().SetRotation(90);
    std::string path = TempPng("seams");
    // No Draw comes first: the screenshot has to build the frame by itself.
    ASSERT_TRUE(f->SaveScreenshot(path));
    Png png(path);
    // Across the middle of the sliced box, inside its rounded corners: white all the way.
    int row = 1920 - static_cast<int>(1000.6f + 61.4f / 2);
    // The box spans x 100.3 to 184. The backdrop has no red, so a gap between pieces would show as
    // a dip in this channel.
    for (int x = 105; x <= 178; ++x) {
        SDL_Color c = png.At(x, row);
        ASSERT_GT(c.r, 245) << "x " << x;
    }
    int col = static_cast<int>(100.3f + 83.7f / 2);
    for (int y = 1920 - 1058; y <= 1920 - 1004; ++y) {
        SDL_Color c = png.At(col, y);
        ASSERT_GT(c.g, 245) << "y " << y;
    }
    // The bar turned upright about its centre (600, 1000) now spans 900..1100 upwards.
    EXPECT_GT(png.At(600, 1920 - 1080).r, 240);
    // Unturned, the bar would reach from x 500 to 700 and this pixel would be red.
    EXPECT_LT(png.At(680, 1920 - 1000).r, 20);
    std::filesystem::remove(path);
}

TEST_F(FrontendTest, ScreenshotToAnUnwritablePathFails) {
    auto f = RenderFrontend::Create(true);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->SaveScreenshot("/nonexistent-dir/x.png"));
}

TEST(LetterboxTest, FitsTheCanvasAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    } cases[] = {
        {540, 960, 0.5f, 0, 0},
        {1080, 1920, 1, 0, 0},
        {1000, 960, 0.5f, 230, 0},    // wide: bars left and right
        {540, 1200, 0.5f, 0, 120},    // tall: bars above and below
    };
    for (const Case& c : cases) {
        // The smaller of the two ratios wins. For 1000 by 960, 960 / 1920 gives 0.5; the canvas is
        // then 540 wide, and the 460 left over splits into 230 a side.
        Letterbox b = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(b.scale, c.scale);
        EXPECT_FLOAT_EQ(b.offsetX, c.ox);
        EXPECT_FLOAT_EQ(b.offsetY, c.oy);
        Vec2 p{123, 456};
        Vec2 back = b.ToCanvas(b.ToPixel(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // The top-left pixel of the canvas is canvas (0, 1920).
    Vec2 tl = Letterbox::Fit(1000, 960).ToCanvas({230, 0});
    // The round trip above would also pass if both directions forgot to flip y; this fixed point
    // settles which way is up.
    EXPECT_NEAR(tl.x, 0, 1e-3);
    EXPECT_NEAR(tl.y, 1920, 1e-3);
}

// A frame drawn again only where it changed (over the kept last frame) is the frame drawn whole.
TEST_F(FrontendTest, KeptFrameDrawnAgainInPartIsTheWholeFrame) {
    constexpr int kW = 270, kH = 480;  // a quarter of the canvas: pictures are scaled
    auto surface = [] {
        return SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    };
    SDL_Surface* keptOut = surface();
    SDL_Surface* wholeOut = surface();
    SDL_Renderer* keptRenderer = SDL_CreateSoftwareRenderer(keptOut);
    SDL_Renderer* wholeRenderer = SDL_CreateSoftwareRenderer(wholeOut);
    ASSERT_TRUE(keptRenderer && wholeRenderer);
    {
        // The inner block ends the rasterizers before the renderers they draw with are destroyed.
        Rasterizer kept(keptRenderer), whole(wholeRenderer);
        kept.SetRetained(true);
        Box({0, 0}, {1080, 1920}, Color{0.1f, 0.2f, 0.6f});
        auto* fading = Box({300, 900}, {120, 120}, Color{1, 1, 0.2f});
        auto* moving = Box({600, 400}, {200, 90}, Color{1, 1, 1, 0.5f});
        DrawList list;
        list.Build();
        // Gives the kept rasterizer a last frame to build on before the first step.
        kept.Render(list, kW, kH);
        const struct Step {
            const char* what;
            std::function<void()> change;
            // Whether less than the full frame should be redrawn. "Nothing" counts as partial,
            // since an empty area is smaller than the frame.
            bool partial;
        } steps[] = {
            {"a fade", [&] { fading->SetColor(Color{1, 1, 0.2f, 0.4f}); }, true},
            {"a move", [&] { moving->transform().SetAnchoredPosition({640, 420}); }, true},
            {"nothing", [] {}, true},
            {"a new box", [] { Box({100, 100}, {50, 50}, Color{1, 0, 0}); }, false},
        };
        for (const Step& step : steps) {
            // Changes add up: each step starts from the scene the previous one left.
            step.change();
            list.Build();
            kept.Render(list, kW, kH);
            const auto drawn = kept.lastDrawn();
            EXPECT_EQ(step.partial, drawn.w * drawn.h < kW * kH) << step.what;
            whole.Render(list, kW, kH);
            // Compares exact bytes, so a single stale pixel at the edge of the redrawn part fails.
            ASSERT_EQ(0, std::memcmp(keptOut->pixels, wholeOut->pixels, static_cast<std::size_t>(keptOut->pitch) * kH))
                << "after " << step.what;
        }
    }
    // Each renderer draws into its surface, so renderers go first.
    SDL_DestroyRenderer(keptRenderer);
    SDL_DestroyRenderer(wholeRenderer);
    SDL_FreeSurface(keptOut);
    SDL_FreeSurface(wholeOut);
}

TEST_F(FrontendTest, ChangedAreaCoversWhatDiffersOrAsksForAWholeFrame) {
    Box({0, 0}, {1080, 1920}, Color{0.1f, 0.2f, 0.6f});
    auto* box = Box({100, 200}, {50, 40}, Color{1, 1, 1});
    DrawList before, after;
    before.Build();
    Rect area;

    after.Build();
    // True means the area can be relied on, even when it is empty; false asks for a whole frame.
    ASSERT_TRUE(DrawList::ChangedArea(before, after, area));
    EXPECT_FALSE(area.w > 0 && area.h > 0) << "nothing changed";

    box->SetColor(Color{1, 1, 1, 0.5f});
    after.Build();
    ASSERT_TRUE(DrawList::ChangedArea(before, after, area));
    EXPECT_EQ(area, (Rect{100, 200, 50, 40})) << "just the faded box";

    box->transform().SetAnchoredPosition({300, 200});
    after.Build();
    ASSERT_TRUE(DrawList::ChangedArea(before, after, area));
    // The union of x 100 to 150 and 300 to 350 is 250 wide. The list before is never rebuilt, so
    // each comparison is with the original scene.
    EXPECT_EQ(area, (Rect{100, 200, 250, 40})) << "where it was and where it is";

    Box({500, 500}, {10, 10}, Color{1, 0, 0});
    after.Build();
    EXPECT_FALSE(DrawList::ChangedArea(before, after, area)) << "another make-up: all of it";
}
