/*
 * Covers how resources are found, read and decoded: path lookup by kind and extension, synchronous
 * and asynchronous loads, fonts, pictures, sprite atlases, templates and files fetched from a
 * host. The fixture points the resource directory at a folder inside a temporary one, and tests
 * fill it with small files or pictures encoded on the spot. Asynchronous work passes from a
 * worker, or from the network, to the main thread, so the tests let the workers finish first and
 * then drain the queue. Several tests count log lines or server requests, since a failed or
 * repeated load should be reported or fetched only once.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/render/Fonts.h"
#include "engine/resources/Images.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/Templates.h"
#include "tests/services/TempDir.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/EngineReset.h"

using namespace Engine;
using ServicesTest::TempDir;

namespace {

// A w×h picture whose pixel (x, y) is (x, y, 7, 255).
ImageData Gradient(int w, int h) {
    ImageData img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are added from top to bottom, so pixel (x, y) starts at byte (y * w + x) * 4. A
            // coordinate has one byte, so positions stay distinct only up to 256 a side; the tests
            // use at most 40 by 30.
            img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
        }
    return img;
}

// The surface borrows the picture's pixels without a copy, so img must outlive it. SDL wants a
// non-const pointer, but saving only reads through it.
std::vector<std::uint8_t> EncodePng(const ImageData& img) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()), img.w, img.h, 32,
                                                        img.w * 4, SDL_PIXELFORMAT_RGBA32);
    // The memory stream cannot grow, so the buffer has to hold the whole file. 64 KiB is ample
    // here: the largest test picture has 40 * 30 * 4 = 4800 bytes of raw pixels.
    std::vector<std::uint8_t> out(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 keeps the stream open, because its position is needed next.
    IMG_SavePNG_RW(s, rw, 0);
    // After writing, the stream position is the length of the file; the rest of the buffer is cut
    // off.
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// Lossless encoding lets tests compare pixels exactly. Full opacity in the gradient matters too,
// since WebP may change the colour of fully transparent pixels even in this mode.
std::vector<std::uint8_t> EncodeWebPLossless(const ImageData& img) {
    std::uint8_t* data = nullptr;
    std::size_t size = WebPEncodeLosslessRGBA(img.rgba.data(), img.w, img.h, img.w * 4, &data);
    std::vector<std::uint8_t> out(data, data + size);
    // The encoder allocated the buffer, so it goes back through the library's own function once
    // the bytes are copied.
    WebPFree(data);
    return out;
}

// The resource directory is a subfolder, "res", and not the temporary root, so a test can place a
// file beside it and check that no path reaches out to it. Put() writes below that folder.
class ResourcesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        Paths::SetResourcesDir(dir.File("res"));
    }
    void TearDown() override { TestSupport::ResetEngine(); }
    TempDir dir;
    void Put(const std::string& rel, const std::string& content) { dir.Write("res/" + rel, content); }
    void Put(const std::string& rel, const std::vector<std::uint8_t>& content) { dir.Write("res/" + rel, content); }
};

}  // namespace

TEST_F(ResourcesFixture, DataPathsResolveToTheFileOrTheFirstKnownExtension) {
    Put("Brindle/Levels/English/Level.bytes", "cipher");
    Put("Brindle/Texts/English.txt", "text");
    Put("Brindle/Configs/Config.json", "{}");
    Put("Brindle/Raw", "raw");
    Put("Brindle/Both", "exact");
    Put("Brindle/Both.txt", "extension");
    Put("Brindle/Order.json", "json");
    Put("Brindle/Order.bytes", "bytes");
    Put("Brindle/Dir/Inner.txt", "x");

    // An exact file name wins over an added extension, so "Both" reads "exact" and not
    // "extension". Among the extensions .bytes comes before .json, whatever the order in which the
    // files were written.
    struct Case {
        const char* path;
        bool found;
        const char* text;
    } cases[] = {
        {"Brindle/Levels/English/Level", true, "cipher"},
        {"Brindle/Levels/English/Level.bytes", true, "cipher"},
        {"Brindle/Texts/English", true, "text"},
        {"Brindle/Configs/Config", true, "{}"},
        {"Brindle/Raw", true, "raw"},
        {"Brindle/Both", true, "exact"},
        {"Brindle/Order", true, "bytes"},
        {"Brindle/Dir", false, ""},  // a directory is not a resource
        {"Brindle/Missing", false, ""},
        {"brindle/raw", false, ""},  // case matters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A failed load must leave the caller's string alone, which an empty start value could not
        // show.
        std::string text = "untouched";
        EXPECT_EQ(Resources::TryLoadText(c.path, text), c.found);
        EXPECT_EQ(text, c.found ? c.text : "untouched");
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(Resources::TryLoadBytes(c.path, bytes), c.found);
        if (c.found) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text);
        }
        EXPECT_EQ(Resources::Exists(c.path), c.found);
    }
}

TEST_F(ResourcesFixture, OtherKindsUseTheirOwnExtensions) {
    Put("S/Icon.png", "p");
    Put("S/Click.wav", "w");
    Put("S/Music.ogg", "o");
    Put("S/Music.wav", "w");
    Put("S/Font.otf", "f");
    Put("S/Atlas.png", "p");
    Put("S/Atlas.atlas.json", "{}");
    Put("S/NoManifest.png", "p");
    // The kind decides which extensions are tried: "S/Icon" is found as a sprite but not as audio,
    // and .ogg is preferred to .wav. An atlas needs its manifest beside the picture; without one
    // the same picture still resolves as a sprite.
    struct Case {
        const char* path;
        ResourceKind kind;
        const char* file;  // empty: not found
    } cases[] = {
        {"S/Icon", ResourceKind::Sprite, "S/Icon.png"},
        {"S/Icon", ResourceKind::Audio, ""},
        {"S/Click", ResourceKind::Audio, "S/Click.wav"},
        {"S/Music", ResourceKind::Audio, "S/Music.ogg"},
        {"S/Font", ResourceKind::Font, "S/Font.otf"},
        {"S/Atlas", ResourceKind::Atlas, "S/Atlas.png"},
        {"S/NoManifest", ResourceKind::Atlas, ""},
        {"S/NoManifest", ResourceKind::Sprite, "S/NoManifest.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.file);
        std::string file;
        bool found = Resources::TryResolve(c.path, c.kind, file);
        // The first character of an empty string is the terminating zero, so an empty file name
        // stands for "not found".
        EXPECT_EQ(found, *c.file != 0);
        if (found) {
            EXPECT_EQ(file, dir.File("res/") + c.file);
        }
    }
    // Exists() takes no kind and also finds a file that is there only as audio.
    EXPECT_TRUE(Resources::Exists("S/Click"));

    LogCapture log;
    // Drops what was resolved before, so the lookups and the log count below start fresh.
    Fonts::Clear();
    EXPECT_EQ(Fonts::ResolveFile("S/Font"), dir.File("res/S/Font.otf"));
    EXPECT_EQ(Fonts::ResolveFile("S/NoFont"), Fonts::kSystemFallbackFile);
    // Asked a second time on purpose: the fallback must come back again without a second log line.
    EXPECT_EQ(Fonts::ResolveFile("S/NoFont"), Fonts::kSystemFallbackFile);
    EXPECT_EQ(log.Count("font 'S/NoFont' not found; using the fallback font"), 1);
    Fonts::Clear();
}

// Without --resources: a build tree's folder beside the executable, then an installed game's
// share folder beside its bin folder, then the build's compiled-in folder.
TEST(ResourcesDirDiscovery, BesideTheExecutableThenTheSharedFolderThenTheFallback) {
    struct Case {
        const char* name;
        std::vector<std::string> folders;  // made under the temporary root
        std::string expected;              // relative to it, or "fallback"
    };
    const std::vector<Case> cases = {
        {"build tree", {"build/resources"}, "build/resources"},
        {"installed", {"prefix/bin", "prefix/share/brindle"}, "prefix/share/brindle"},
        {"build tree wins", {"prefix/bin/resources", "prefix/share/brindle"}, "prefix/bin/resources"},
        {"nothing found", {"prefix/bin", "prefix/share/other"}, "fallback"},
    };
    for (const auto& c : cases) {
        // A new root for each case, so that folders made for one cannot be found by the next.
        TempDir dir;
        for (const auto& f : c.folders) std::filesystem::create_directories(dir.File(f));
        // Calling rfind() with position 0 tests for a prefix. "build/resources" gives "build" as
        // the executable's folder, while the other rows start with "prefix" and give "prefix/bin".
        const std::string exeDir = dir.File(c.folders.front().rfind("build", 0) == 0 ? "build" : "prefix/bin");
        // The fallback is handed through as it was given, so it is not placed below the temporary
        // root like the other results.
        const std::string expected = c.expected == "fallback" ? "fallback" : dir.File(c.expected);
        EXPECT_EQ(Paths::FindResourcesDir(exeDir, "fallback"), expected) << c.name;
    }
}

TEST_F(ResourcesFixture, PathsThatCouldLeaveTheResourceDirectoryAreRejected) {
    // This file really exists beside "res", so "../secret" is refused for its form and not because
    // there is nothing to find.
    dir.Write("secret.txt", "outside");
    Put("Brindle/a.txt", "inside");
    // Covers parent and current-folder steps, absolute paths, backslashes, doubled or trailing
    // slashes, control characters and a drive letter. "Brindle/./a" is refused too, although it
    // would lead to a file that exists.
    const char* bad[] = {"",          "../secret",    "Brindle/../../secret", "/etc/passwd", "Brindle\\a",
                         "Brindle//a", "./Brindle/a", "Brindle/./a",          "Brindle/",    "Brindle/a\n",
                         "C:secret",   ".."};
    for (const char* p : bad) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(Resources::IsValidPath(p));
        std::string text;
        EXPECT_FALSE(Resources::TryLoadText(p, text));
        EXPECT_FALSE(Resources::Exists(p));
    }
    // A NUL inside the path must not cut it short into a valid one.
    std::string withNul("Brindle/a\0../../secret", 22);
    std::string text;
    // The length of 22 is 9 for "Brindle/a", 1 for the NUL and 12 for the rest; without it the
    // string would end at the NUL. Cut there, the path would be "Brindle/a", which does load, as
    // the next check shows.
    EXPECT_FALSE(Resources::TryLoadText(withNul, text));
    EXPECT_TRUE(Resources::TryLoadText("Brindle/a", text));
    EXPECT_EQ(text, "inside");
}

TEST_F(ResourcesFixture, AsyncLoadsCompleteOnTheMainThread) {
    // The explicit length keeps the zero byte, at which a plain literal would end.
    Put("Brindle/Levels/Level.bytes", std::string("\x01\x02\x00\x03", 4));
    Put("Brindle/Texts/English.txt", "hello");

    auto text = Resources::LoadTextAsync("Brindle/Texts/English");
    auto bytes = Resources::LoadBytesAsync("Brindle/Levels/Level");
    auto missing = Resources::LoadTextAsync("Brindle/Nothing");
    // This path leads out of the directory and back to a file that exists, and must fail all the
    // same because of its "..".
    auto escaping = Resources::LoadBytesAsync("../res/Brindle/Texts/English.txt");
    int callbacks = 0;
    text->OnCompleted([&](ResourceRequest& r) {
        EXPECT_TRUE(r.IsDone());
        ++callbacks;
    });
    // The reading is over after this, so a request that is still not done shows that it waits for
    // the drain and not for the disk.
    Workers::WaitIdle();
    // Read on the worker, but nothing is visible before the main thread takes it.
    EXPECT_FALSE(text->IsDone());
    EXPECT_EQ(callbacks, 0);
    MainThread::Drain();

    ASSERT_TRUE(text->IsDone());
    EXPECT_TRUE(text->Ok());
    EXPECT_EQ(text->Text(), "hello");
    EXPECT_EQ(callbacks, 1);
    ASSERT_TRUE(bytes->IsDone());
    EXPECT_TRUE(bytes->Ok());
    EXPECT_EQ(bytes->Bytes(), (std::vector<std::uint8_t>{1, 2, 0, 3}));
    // A load that fails also completes. A caller waiting for IsDone() is not left hanging and
    // learns the outcome from Ok().
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Ok());
    EXPECT_TRUE(escaping->IsDone());
    EXPECT_FALSE(escaping->Ok());

    // A callback added after completion runs at once.
    text->OnCompleted([&](ResourceRequest&) { ++callbacks; });
    EXPECT_EQ(callbacks, 2);
}

// The request is taken by value, so the coroutine's frame keeps it alive while it is suspended.
// The string is a reference and has to outlive the routine.
Routine ReadInRoutine(std::shared_ptr<ResourceRequest> request, std::string& out) {
    co_await request;
    out = request->Ok() ? request->Text() : "missing";
}

TEST_F(ResourcesFixture, RoutinesAwaitRequests) {
    Put("Brindle/Configs/Config.json", "{\"a\": 1}");
    std::string found, missing;
    Routines::Start(nullptr, ReadInRoutine(Resources::LoadTextAsync("Brindle/Configs/Config"), found));
    Routines::Start(nullptr, ReadInRoutine(Resources::LoadTextAsync("Brindle/Configs/None"), missing));
    // Each round plays one frame, and the order counts: the workers finish reading, the drain
    // completes the requests, and Step() can then resume the routines that wait for them. Three
    // rounds leave room for a routine that needs more than one step.
    for (int frame = 0; frame < 3; ++frame) {
        Time::BeginFrame();
        Workers::WaitIdle();
        MainThread::Drain();
        Routines::Step();
    }
    EXPECT_EQ(found, "{\"a\": 1}");
    EXPECT_EQ(missing, "missing");
    // Both routines have run to their end, the one whose file is missing included.
    EXPECT_EQ(Routines::RunningCount(), 0u);
    Routines::Clear();
}

TEST_F(ResourcesFixture, PngAndWebPDecodeToTheSamePixels) {
    ImageData img = Gradient(5, 3);
    ImageData png, webp;
    ASSERT_TRUE(Images::Decode(EncodePng(img), png));
    ASSERT_TRUE(Images::Decode(EncodeWebPLossless(img), webp));
    for (const ImageData* out : {&png, &webp}) {
        EXPECT_EQ(out->w, 5);
        EXPECT_EQ(out->h, 3);
        // Both encodings are lossless, so the decoded bytes must equal the source exactly and not
        // just closely.
        EXPECT_EQ(out->rgba, img.rgba);
    }
    auto bytes = EncodeWebPLossless(img);
    int w = 0, h = 0;
    ASSERT_TRUE(Images::TryGetWebPSize(bytes.data(), bytes.size(), w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
}

TEST_F(ResourcesFixture, BrokenPicturesDecodeToNothing) {
    auto png = EncodePng(Gradient(4, 4));
    auto webp = EncodeWebPLossless(Gradient(4, 4));
    // A PNG starts with 8 signature bytes and a 25-byte header chunk, so 30 bytes end inside that
    // chunk and 8 leave the signature alone. The 20 WebP bytes hold the container and chunk
    // headers but no picture data.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"garbage", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"png cut short", std::vector<std::uint8_t>(png.begin(), png.begin() + 30)},
        {"webp cut short", std::vector<std::uint8_t>(webp.begin(), webp.begin() + 20)},
        {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageData out;
        EXPECT_FALSE(Images::Decode(c.data, out));
        // A failed decode must not leave a size behind that a caller could take for a picture.
        EXPECT_EQ(out.w, 0);
    }
}

// Loaded sprites and atlases keep only the compressed bytes; the pixels come when asked
// for, match a full decode, and can be given up and decoded again.
TEST_F(ResourcesFixture, PicturesStayCompressedUntilTheirPixelsAreAskedFor) {
    const ImageData img = Gradient(6, 3);
    for (const auto& bytes : {EncodePng(img), EncodeWebPLossless(img)}) {
        ImageData wrapped;
        // Wrap() reads the size and keeps the compressed bytes; rgba stays empty until Pixels()
        // fills it.
        ASSERT_TRUE(Images::Wrap(bytes, wrapped));
        EXPECT_EQ(wrapped.w, 6);
        EXPECT_EQ(wrapped.h, 3);
        EXPECT_TRUE(wrapped.rgba.empty());
        EXPECT_EQ(wrapped.Pixels(), img.rgba);
        // Giving the pixels up is harmless here because the compressed bytes remain, and the next
        // Pixels() decodes them again.
        wrapped.ReleasePixels();
        EXPECT_TRUE(wrapped.rgba.empty());
        EXPECT_EQ(wrapped.Pixels(), img.rgba);
    }
    // Pixels that were made, not decoded, are never given up.
    ImageData made = Gradient(2, 2);
    // This picture has no compressed bytes to decode from, so releasing must do nothing: all 2 * 2
    // * 4 = 16 bytes stay.
    made.ReleasePixels();
    EXPECT_EQ(made.rgba.size(), 16u);

    Put("Sprites/Lazy.png", EncodePng(img));
    auto sprite = Images::LoadSprite("Sprites/Lazy");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->rgba.empty());
    EXPECT_EQ(sprite->Pixels(), img.rgba);
}

// With a window, pictures are decoded on a worker as they load. The first Pixels() gets the
// same pixels whether the worker has finished, is under way or has not begun, a copy made
// before that still decodes, and a broken body still reads undecodable.
TEST_F(ResourcesFixture, PicturesDecodedAheadGiveTheSamePixels) {
    const ImageData img = Gradient(40, 30);
    auto broken = EncodePng(img);
    // 60 bytes reach past the 33 of signature and header chunk, so the size can still be read and
    // wrapping succeeds, while the picture data is incomplete.
    broken.resize(60);
    // waitForWorker chooses between asking after the worker has finished and asking while it may
    // be running or not yet started; good says whether pixels are expected at all.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool waitForWorker;
        bool good;
    } cases[] = {
        {"png, worker done", EncodePng(img), true, true},
        {"png, asked at once", EncodePng(img), false, true},
        {"webp, worker done", EncodeWebPLossless(img), true, true},
        {"broken body, worker done", broken, true, false},
        {"broken body, asked at once", broken, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // DecodeAhead() works with a shared picture, so it is held by shared_ptr instead of being
        // a plain local.
        auto picture = std::make_shared<ImageData>();
        ASSERT_TRUE(Images::Wrap(c.bytes, *picture));
        Images::DecodeAhead(picture);
        // Copied before anybody has asked for pixels; the copy has to yield them by itself,
        // whatever the worker does with the original.
        const ImageData copy = *picture;
        if (c.waitForWorker) Workers::WaitIdle();
        EXPECT_EQ(picture->Pixels(), c.good ? img.rgba : std::vector<std::uint8_t>{});
        EXPECT_EQ(picture->undecodable, !c.good);
        EXPECT_EQ(copy.Pixels(), c.good ? img.rgba : std::vector<std::uint8_t>{});
        // Lets a decode still under way end first, so that releasing and decoding again happen
        // with no worker on the same picture.
        Workers::WaitIdle();
        picture->ReleasePixels();
        EXPECT_EQ(picture->Pixels(), c.good ? img.rgba : std::vector<std::uint8_t>{});
    }

    Put("Sprites/Ahead.png", EncodePng(img));
    Images::SetDecodeOnLoad(true);
    auto sprite = Images::LoadSprite("Sprites/Ahead");
    // The switch is global. It is turned off before the ASSERT, which could leave the test early
    // and let the setting leak into later ones.
    Images::SetDecodeOnLoad(false);
    ASSERT_NE(sprite, nullptr);
    Workers::WaitIdle();
    EXPECT_EQ(sprite->Pixels(), img.rgba);
}

TEST_F(ResourcesFixture, PicturesWithoutASaneHeaderOrBodyGiveNoPixels) {
    auto png = EncodePng(Gradient(4, 4));
    auto hugePng = png;
    // Width is a big-endian number in bytes 16 to 19, after 8 signature bytes, 4 of chunk length
    // and 4 of chunk type. Changing the first byte turns 4 into 0x7f000004, over two thousand
    // million.
    hugePng[16] = 0x7f;  // width far past the largest side taken
    auto wrongSize = png;
    // Height follows in bytes 20 to 23, so its lowest byte is number 23.
    wrongSize[23] = 5;  // the header says 4×5, the body holds 4×4
    auto cutBody = std::vector<std::uint8_t>(png.begin(), png.begin() + 40);
    // wraps tells the two stages apart: a header without a usable size is refused by Wrap(), while
    // a bad body behind a good header is noticed when the pixels are asked for.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        bool wraps;
    } cases[] = {
        {"empty", {}, false},
        {"garbage", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, false},
        {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8), false},
        {"png too large", hugePng, false},
        {"png body cut short", cutBody, true},
        {"png body of another size", wrongSize, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageData out;
        ASSERT_EQ(Images::Wrap(c.data, out), c.wraps);
        if (!c.wraps) continue;
        EXPECT_TRUE(out.Pixels().empty());
        EXPECT_TRUE(out.undecodable);
        // Asked again after the failure is recorded: the result must stay empty.
        EXPECT_TRUE(out.Pixels().empty());
    }
}

TEST_F(ResourcesFixture, MissingOrCorruptSpritesAreLoggedOnceAndCached) {
    Put("Sprites/Good.png", EncodePng(Gradient(2, 2)));
    Put("Sprites/Corrupt.png", "not a picture");
    // The capture begins before the first load, so it sees the one report made for each failing
    // path.
    LogCapture log;
    auto good = Images::LoadSprite("Sprites/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->w, 2);
    // The same pointer and not just an equal picture: the second load comes from the cache.
    EXPECT_EQ(Images::LoadSprite("Sprites/Good"), good);
    // Three rounds against one log line for each path show that failures are cached too.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Images::LoadSprite("Sprites/Corrupt"), nullptr);
        EXPECT_EQ(Images::LoadSprite("Sprites/Missing"), nullptr);
        // A path that is not allowed looks like a missing sprite to the caller and in the log.
        EXPECT_EQ(Images::LoadSprite("../escape"), nullptr);
    }
    EXPECT_EQ(log.Count("Sprite cannot be decoded: Sprites/Corrupt"), 1);
    EXPECT_EQ(log.Count("Sprite not found: Sprites/Missing"), 1);
    EXPECT_EQ(log.Count("Sprite not found: ../escape"), 1);
}

TEST(SpriteAtlasManifest, ParsesSpritesAndSkipsBadOnes) {
    // The picture is taken as 64 by 32. "Outside" ends at 60 + 10 = 70 and is dropped, while
    // "Edge" ends exactly at 64 and 32 and is kept. The borders of "Overlap" need 6 + 6 = 12 of
    // its 10 pixels of width, so the border is dropped but the sprite stays.
    const std::string json = R"({"sprites": {
        "Zebra": {"x": 0, "y": 0, "w": 10, "h": 10},
        "Button": {"x": 10, "y": 0, "w": 20, "h": 16, "border": [4, 3, 5, 2], "pivot": [0, 1]},
        "Outside": {"x": 60, "y": 0, "w": 10, "h": 10},
        "Negative": {"x": -1, "y": 0, "w": 10, "h": 10},
        "Empty": {"x": 0, "y": 0, "w": 0, "h": 10},
        "NoWidth": {"x": 0, "y": 0, "h": 10},
        "TextX": {"x": "0", "y": 0, "w": 1, "h": 1},
        "Overlap": {"x": 0, "y": 20, "w": 10, "h": 10, "border": [6, 0, 6, 0]},
        "BadPivot": {"x": 0, "y": 20, "w": 10, "h": 12, "pivot": "middle"},
        "Edge": {"x": 54, "y": 22, "w": 10, "h": 10}
    }})";
    std::vector<AtlasSprite> sprites;
    std::vector<std::string> warnings;
    ASSERT_TRUE(SpriteAtlases::ParseManifest(json, 64, 32, sprites, warnings));
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s.name);
    // Manifest order is kept (not sorted).
    EXPECT_EQ(names, (std::vector<std::string>{"Zebra", "Button", "Overlap", "BadPivot", "Edge"}));
    // Five warnings for the skipped entries (Outside, Negative, Empty, NoWidth, TextX) and two for
    // sprites kept without a bad field (Overlap, BadPivot).
    EXPECT_EQ(warnings.size(), 7u);

    // A reference into the vector: it is valid only until the vector is changed, so it must not be
    // used after the parse calls further down.
    const AtlasSprite& button = sprites[1];
    EXPECT_EQ(button.x, 10);
    EXPECT_EQ(button.w, 20);
    EXPECT_EQ(button.h, 16);
    EXPECT_EQ(button.border, (std::array<int, 4>{4, 3, 5, 2}));
    EXPECT_EQ(button.pivot, (std::array<float, 2>{0.f, 1.f}));
    // "Zebra" names neither border nor pivot and shows the defaults: no border and the pivot in
    // the middle. A bad border or pivot falls back to the same values.
    EXPECT_EQ(sprites[0].border, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(sprites[0].pivot, (std::array<float, 2>{0.5f, 0.5f}));
    EXPECT_EQ(sprites[2].border, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(sprites[3].pivot, (std::array<float, 2>{0.5f, 0.5f}));

    // Text that is no JSON, JSON that is no object, and an object without a "sprites" object are
    // refused as a whole, unlike a single bad entry.
    for (const char* notManifest : {"", "[]", "{\"sprites\": []}", "{\"frames\": {}}", "{broken"}) {
        SCOPED_TRACE(notManifest);
        EXPECT_FALSE(SpriteAtlases::ParseManifest(notManifest, 64, 32, sprites, warnings));
    }
}

TEST_F(ResourcesFixture, AtlasesLoadFromPictureAndManifest) {
    Put("Loc/Sprites/English.png", EncodePng(Gradient(8, 4)));
    Put("Loc/Sprites/English.atlas.json", R"({"sprites": {"Flag": {"x": 4, "y": 1, "w": 4, "h": 3}}})");
    Put("Loc/Sprites/Broken.png", EncodePng(Gradient(8, 4)));
    Put("Loc/Sprites/Broken.atlas.json", "{nope");
    Put("Loc/Sprites/Alone.png", EncodePng(Gradient(8, 4)));

    LogCapture log;
    std::shared_ptr<const SpriteAtlasData> atlas;
    ASSERT_TRUE(SpriteAtlases::TryLoad("Loc/Sprites/English", atlas));
    EXPECT_EQ(atlas->image->w, 8);
    AtlasSprite flag;
    ASSERT_TRUE(atlas->TryGetSprite("Flag", flag));
    EXPECT_EQ(flag.x, 4);
    EXPECT_FALSE(atlas->TryGetSprite("Other", flag));
    // Handed-out copies carry a 7-character suffix that the original name is cut from.
    auto copies = atlas->GetSprites();
    ASSERT_EQ(copies.size(), 1u);
    // Four characters for "Flag" and seven for the suffix make 11. Code that cuts names back
    // relies on exactly this length.
    EXPECT_EQ(copies[0].name.size(), 4u + 7u);
    EXPECT_EQ(copies[0].name.substr(0, copies[0].name.size() - 7), "Flag");

    // Loaded twice so that the counts below show one report for each atlas, not one for each
    // attempt.
    for (int i = 0; i < 2; ++i) {
        std::shared_ptr<const SpriteAtlasData> none;
        EXPECT_FALSE(SpriteAtlases::TryLoad("Loc/Sprites/Broken", none));
        // The picture is there but has no manifest, which counts as an atlas not found. A manifest
        // that is there but broken has its own message.
        EXPECT_FALSE(SpriteAtlases::TryLoad("Loc/Sprites/Alone", none));
        EXPECT_EQ(none, nullptr);
    }
    EXPECT_EQ(log.Count("manifest is not valid: Loc/Sprites/Broken"), 1);
    EXPECT_EQ(log.Count("Sprite atlas not found: Loc/Sprites/Alone"), 1);
}

TEST(Templates, RegisteredBuildersAreFoundByPath) {
    // The registry is shared by the whole process, so entries left by other tests are removed
    // first.
    Templates::Clear();
    int built = 0;
    Templates::Register("Brindle/Prefabs/View/Home", [&](GameObject* parent) {
        ++built;
        return parent;
    });
    Templates::Builder builder;
    EXPECT_FALSE(Templates::TryGet("Brindle/Prefabs/View/Game", builder));
    ASSERT_TRUE(Templates::TryGet("Brindle/Prefabs/View/Home", builder));
    // This builder returns the parent it is given, so null is the right result and the counter is
    // what proves that it ran.
    EXPECT_EQ(builder(nullptr), nullptr);
    EXPECT_EQ(built, 1);
    // The registered builder refers to the local counter, so it must not stay in the registry
    // after this test.
    Templates::Unregister("Brindle/Prefabs/View/Home");
    EXPECT_FALSE(Templates::Exists("Brindle/Prefabs/View/Home"));
}

// Resources the site keeps on the host: fetched into the resource directory by the first
// asynchronous load, one fetch per file however many ask, tried again after a failure.
TEST_F(ResourcesFixture, HostResourcesAreFetchedOnceIntoTheResourceDirectory) {
    TestSupport::LoopbackServer server;
    server.Serve("/content/aa11.bytes", "german levels");
    server.Serve("/content/bb22.bytes", "", 404);
    Put("Brindle/Levels/English/Level.bytes", "english levels");
    // The table maps a resource's path, extension included, to its name on the host, which is
    // added to the base address.
    Resources::SetRemote(server.Url("/content/"), {{"Brindle/Levels/German/Level.bytes", "aa11.bytes"},
                                                   {"Brindle/Levels/French/Level.bytes", "bb22.bytes"}});
    // Workers and the main-thread queue are both pumped in each round, since a load from the host
    // has steps on several threads. It gives up after 1000 rounds of at least 5 ms and reports
    // nothing, so the caller checks IsDone().
    auto settle = [](const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            Workers::WaitIdle();
            MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };

    EXPECT_EQ(Resources::Where("Brindle/Levels/English/Level"), ResourcePlace::Local);
    EXPECT_EQ(Resources::Where("Brindle/Levels/German/Level"), ResourcePlace::Remote);
    EXPECT_EQ(Resources::Where("Brindle/Levels/Italian/Level"), ResourcePlace::Missing);
    std::string text;
    // A synchronous load does not fetch: a resource that is still on the host counts as not found.
    EXPECT_FALSE(Resources::TryLoadText("Brindle/Levels/German/Level", text));  // not before it came

    auto first = Resources::LoadTextAsync("Brindle/Levels/German/Level");
    auto second = Resources::Fetch("Brindle/Levels/German/Level");
    auto failing = Resources::LoadBytesAsync("Brindle/Levels/French/Level");
    // Three requests but two transfers: the load and the Fetch() of the German file share one, and
    // the French file has its own.
    EXPECT_EQ(Resources::FetchesRunning(), 2);
    settle([&] { return first->IsDone() && second->IsDone() && failing->IsDone(); });
    ASSERT_TRUE(first->IsDone() && second->IsDone() && failing->IsDone());
    EXPECT_TRUE(first->Ok());
    EXPECT_EQ(first->Text(), "german levels");
    EXPECT_TRUE(second->Ok());
    EXPECT_FALSE(failing->Ok());
    EXPECT_EQ(Resources::FetchesRunning(), 0);
    // Now a file like any other, read without the network.
    EXPECT_EQ(Resources::Where("Brindle/Levels/German/Level"), ResourcePlace::Local);
    EXPECT_TRUE(Resources::TryLoadText("Brindle/Levels/German/Level", text));
    EXPECT_EQ(text, "german levels");
    // The 404 answer must not leave a file, or later loads would take it for the resource.
    EXPECT_FALSE(std::filesystem::exists(dir.File("res/Brindle/Levels/French/Level.bytes")));
    auto again = Resources::LoadTextAsync("Brindle/Levels/German/Level");
    settle([&] { return again->IsDone(); });
    EXPECT_EQ(again->Text(), "german levels");
    // The failed one is asked again; the local ones never were.
    server.Serve("/content/bb22.bytes", "french levels");
    auto retry = Resources::LoadTextAsync("Brindle/Levels/French/Level");
    settle([&] { return retry->IsDone(); });
    EXPECT_EQ(retry->Text(), "french levels");
    const auto paths = server.Paths();
    // The German file was asked for three times and fetched once. The French one was fetched
    // twice, first with the 404 and then by the retry.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/content/aa11.bytes"), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/content/bb22.bytes"), 2);
}

TEST_F(ResourcesFixture, TheHostIndexIsReadFromTheResourceDirectory) {
    // A base without a scheme is taken relative to the site's address, and a full address stands
    // by itself, so the second row needs no site. The entry "../x" is ignored without spoiling the
    // rest of the index.
    struct Case {
        const char* index;
        const char* site;
        bool read;
    } cases[] = {
        {R"({"base":"content/","files":{"Brindle/Images/a.bytes":"h1.bytes","../x":"bad"}})",
         "http://127.0.0.1:1/game/index.html?autoplay=1", true},
        {R"({"base":"https://cdn.example/b/","files":{"Brindle/Images/a.bytes":"h1.bytes"}})", "", true},
        {"not json", "http://127.0.0.1:1/", false},
        {nullptr, "http://127.0.0.1:1/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index ? c.index : "(none)");
        // Forgets the table of the row before, which would otherwise still answer Where() when
        // this row's index cannot be read.
        Resources::SetRemote({}, {});
        std::filesystem::remove(dir.File("res/remote.json"));
        if (c.index) Put("remote.json", std::string(c.index));
        EXPECT_EQ(Resources::UseRemoteIndex(c.site), c.read);
        // The index lists the file with its extension, yet it is found by the path without one,
        // just like a local resource.
        EXPECT_EQ(Resources::Where("Brindle/Images/a"), c.read ? ResourcePlace::Remote : ResourcePlace::Missing);
        EXPECT_EQ(Resources::Where("../x"), ResourcePlace::Missing);
    }
}
