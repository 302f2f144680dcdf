// Frontends: drawing only when something changed, screenshots, the letterbox.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Frontend.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Text.h"

using namespace Engine;

namespace {

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::Clear(); }
    void TearDown() override { Scene::Clear(); }

    static Image* Box(Vec2 pos, Vec2 size, Color c) {
        auto* o = GameObject::Create("Box");
        o->transform().Place({0, 0}, size, pos, {0, 0});
        auto* img = o->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }

    static std::string TempPng(const char* name) {
        return (std::filesystem::temp_directory_path() / (std::string("brindle-render-") + name + ".png")).string();
    }

    // RGBA of a pixel (x from the left, y from the top) of a PNG.
    static SDL_Color PixelOf(const std::string& path, int x, int y, int* w = nullptr, int* h = nullptr) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        EXPECT_NE(raw, nullptr);
        if (!raw) return {};
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (w) *w = s->w;
        if (h) *h = s->h;
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        SDL_Color c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return c;
    }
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
    o->transform().Place({0.5f, 1}, {600, 200}, {0, -100}, {0.5f, 1});
    o->AddComponent<Text>()->SetText("□ △ √");
    f->Draw();
    std::string path = TempPng("canvas");
    ASSERT_TRUE(f->SaveScreenshot(path));
    int w = 0, h = 0;
    SDL_Color corner = PixelOf(path, 50, 1870, &w, &h);
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    EXPECT_GT(corner.r, 240);
    EXPECT_LT(corner.b, 20);
    SDL_Color top = PixelOf(path, 50, 50);
    EXPECT_GT(top.b, 240);
    SDL_Color mixed = PixelOf(path, 550, 1920 - 950);
    EXPECT_NEAR(mixed.g, 128, 3);
    EXPECT_NEAR(mixed.b, 127, 3);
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
    EXPECT_NEAR(tl.x, 0, 1e-3);
    EXPECT_NEAR(tl.y, 1920, 1e-3);
}
