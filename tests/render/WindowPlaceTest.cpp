// The window's remembered size and place, and the keys the window turns into game keys.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Frontend.h"
#include "engine/render/WindowPlace.h"
#include "tests/support/TestFolder.h"

using namespace Engine;

namespace {

// Gives each test an empty folder of its own and the path the place file would have in it. No file
// is created here, so a test begins in the state of a first run.
class WindowPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::FreshTestFolder("brindle-window");
        path = (dir / WindowPlaces::kFileName).string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read. Opening it also empties the file, and each call therefore replaces what the last
    // one wrote.
    void WriteText(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    std::filesystem::path dir;
    std::string path;
};

TEST_F(WindowPlaceTest, AMissingOrDamagedFileIsIgnoredAndAWrittenOneReadsBack) {
    // These values differ, field by field, from those in the texts below, so a read that fails
    // halfway but has already stored something shows up.
    WindowPlace place{7, 8, 9, 10, false};
    {
        Engine::LogCapture log;
        EXPECT_FALSE(WindowPlaces::TryRead(path, place));
        EXPECT_EQ(log.All(), "") << "no file is the first run, nothing to say";
    }
    struct Case {
        const char* name;
        const char* text;
    };
    // The last two rows need a range check before any narrowing. Cut down to 32 bits,
    // 18446744073709551615 would become -1 and -9223372036854775808 would become 0, both of which
    // look like ordinary positions.
    const Case damaged[] = {
        {"empty", ""},
        {"not JSON", "x=1 y=2"},
        {"cut short", R"({"x": 10, "y": 20, "width": 540)"},
        {"not an object", "[10, 20, 540, 960]"},
        {"a member missing", R"({"x": 10, "y": 20, "width": 540})"},
        {"a member of another kind", R"({"x": "10", "y": 20, "width": 540, "height": 960})"},
        {"a fraction", R"({"x": 10.5, "y": 20, "width": 540, "height": 960})"},
        {"too small", R"({"x": 10, "y": 20, "width": 20, "height": 960})"},
        {"too large", R"({"x": 10, "y": 20, "width": 540, "height": 99999})"},
        {"full screen not a bool", R"({"x": 10, "y": 20, "width": 540, "height": 960, "fullscreen": 1})"},
        {"x past 64 bits signed", R"({"x": 18446744073709551615, "y": 20, "width": 540, "height": 960})"},
        {"y far below", R"({"x": 10, "y": -9223372036854775808, "width": 540, "height": 960})"},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.name);
        WriteText(c.text);
        // A new capture for each row, so that one row's message can't satisfy the check of the
        // next.
        Engine::LogCapture log;
        EXPECT_FALSE(WindowPlaces::TryRead(path, place));
        EXPECT_EQ(place, (WindowPlace{7, 8, 9, 10, false}));  // untouched
        EXPECT_TRUE(log.Contains("Window place " + path + " is damaged")) << log.All();
    }
    std::filesystem::remove(path);
    // A folder under the file's name exists but can't be read as a file, so unlike a missing file
    // it has to be reported.
    std::filesystem::create_directory(path);
    {
        Engine::LogCapture log;
        EXPECT_FALSE(WindowPlaces::TryRead(path, place));
        EXPECT_TRUE(log.Contains("is damaged (it cannot be read)")) << log.All();
    }
    // The folder has to go first, or the file below couldn't be created under that name.
    std::filesystem::remove(path);
    // A negative x is valid, as displays may lie left of the main one, and without a full screen
    // member the flag reads as false.
    WriteText(R"({"x": -30, "y": 40, "width": 600, "height": 1000})");
    ASSERT_TRUE(WindowPlaces::TryRead(path, place));
    EXPECT_EQ(place, (WindowPlace{-30, 40, 600, 1000, false}));

    const WindowPlace written{120, 80, 720, 1280, true};
    ASSERT_TRUE(WindowPlaces::Write(path, written));
    // A successful write must leave nothing behind under the ".new" name.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    ASSERT_TRUE(WindowPlaces::TryRead(path, place));
    EXPECT_EQ(place, written);
    // A folder that is not there cannot take it.
    EXPECT_FALSE(WindowPlaces::Write((dir / "gone" / WindowPlaces::kFileName).string(), written));
}

TEST(WindowPlaceVisibility, APlaceCountsOnlyWhenADisplayShowsItsTopStrip) {
    // Two displays side by side: the first covers x from 0 to 1920 and y from 0 to 1080, the
    // second x from 1920 to 3200 and y from 0 to 1024.
    const std::vector<DisplayBounds> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowPlace place;
        bool visible;
    };
    // The top strip decides because a window is dragged by its title. At y 900 the strip is on the
    // display although the bottom hangs off; at y -20 it is above it. At x -520 a window 540 wide
    // shows just 20 pixels, too few to count.
    const Case cases[] = {
        {"inside the first", {100, 100, 540, 960}, true},
        {"on the second", {2000, 50, 540, 960}, true},
        {"hanging off the bottom", {100, 900, 540, 960}, true},
        {"title above the top", {100, -20, 540, 960}, false},
        {"right of every display", {3300, 100, 540, 960}, false},
        {"only a sliver on the left", {-520, 100, 540, 960}, false},
        {"below every display", {100, 1100, 540, 960}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlaces::IsVisible(c.place, two), c.visible);
    }
    EXPECT_FALSE(WindowPlaces::IsVisible({100, 100, 540, 960}, {}));
}

// A remembered window larger than its display, or hanging off it, is made to fit the
// display that shows its title strip.
TEST(WindowPlaceFit, AWindowIsNoLargerThanItsDisplayAndLiesOnIt) {
    const std::vector<DisplayBounds> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowPlace place;
        WindowPlace fitted;
    };
    // The size is cut to the display first, then the window is moved back just far enough. At y
    // 900 with height 960 it moves to 1080 - 960 = 120, and at x 1800 with width 540 to 1920 - 540
    // = 1380. The full screen flag passes through unchanged.
    const Case cases[] = {
        {"fits already", {100, 100, 540, 960}, {100, 100, 540, 960}},
        {"the largest size allowed", {0, 0, 16384, 16384, false}, {0, 0, 1920, 1080, false}},
        {"too tall on the second", {2000, 10, 540, 4000, true}, {2000, 0, 540, 1024, true}},
        {"hanging off the bottom", {100, 900, 540, 960}, {100, 120, 540, 960}},
        {"hanging off the right", {1800, 100, 540, 960}, {1380, 100, 540, 960}},
        {"on no display: left alone", {5000, 5000, 540, 960}, {5000, 5000, 540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlaces::FitToDisplay(c.place, two), c.fitted);
    }
}

TEST(KeyMapping, TheWindowsKeysBecomeTheGamesKeys) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // Several codes may lead to one key: the keypad's Enter, 1 and 4 count the same as those on
    // the main keys.
    const Case cases[] = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Back}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_SPACE, Key::Space},   {SDLK_F11, Key::F11},      {SDLK_1, Key::Digit1},     {SDLK_KP_1, Key::Digit1},
        {SDLK_2, Key::Digit2},      {SDLK_3, Key::Digit3},     {SDLK_4, Key::Digit4},     {SDLK_KP_4, Key::Digit4},
        {SDLK_a, Key::A},           {SDLK_b, Key::B},          {SDLK_c, Key::C},          {SDLK_d, Key::D},
        {SDLK_h, Key::H},           {SDLK_t, Key::T},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        // F1 is not the expected key of any row, so a mapping that reports success without storing
        // a key fails the comparison.
        Key key = Key::F1;
        ASSERT_TRUE(RenderFrontend::MapKey(c.code, key));
        EXPECT_EQ(key, c.key);
    }
    Key key = Key::F1;
    // The digits stop at 4 and only some letters are mapped, so neighbours such as 5 and e must be
    // refused.
    for (SDL_Keycode unused : {SDLK_5, SDLK_e, SDLK_F12, SDLK_TAB}) EXPECT_FALSE(RenderFrontend::MapKey(unused, key));
}

}  // namespace
