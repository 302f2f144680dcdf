// Text: rich-text parsing, layout, best fit, glyph quads, caching.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Fonts.h"
#include "engine/render/Text.h"
#include "tests/support/EngineReset.h"

using namespace Engine;

namespace {

// Each test starts from a reset engine with one Text component at font size 40. Its rectangle is
// 600 by 200 around a centred pivot, so in local space x runs from -300 to 300 and y from -100 to
// 100. The position and extent checks below are written against those numbers, so a change to the
// rectangle or the font size means reworking them too.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        object = GameObject::Create("Text");
        object->transform().Place({0.5f, 0.5f}, {600, 200});
        text = object->AddComponent<Text>();
        text->SetFontSize(40);
    }
    void TearDown() override { TestSupport::ResetEngine(); }
    GameObject* object = nullptr;
    Text* text = nullptr;
};

}  // namespace

TEST(RichTextTest, TagsColourAndSizeTheirCharacters) {
    auto chars = ParseRichText("a<color=#FF0000>b<size=60>c</size></color><color=#00FF0080>d</color>e", true);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_FALSE(chars[0].color.has_value());
    // The colour tag stays open across the nested size tag, so b and c are both red. Closing the
    // size tag ends only the size, and e, after both colour tags have closed, has no colour at
    // all.
    EXPECT_EQ(*chars[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(*chars[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(chars[2].size, 60);
    // A size of 0 stands for "no size tag here"; the parser doesn't fill in the text's own font
    // size.
    EXPECT_EQ(chars[1].size, 0);
    // Eight hex digits carry the alpha last: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(chars[3].color->a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(chars[4].color.has_value());
}

// A tag with a bad value, a closing tag without an opening one, an unsupported tag and a lone
// bracket must all come through character for character, so that players see what was written and
// no text is swallowed.
TEST(RichTextTest, MalformedTagsStayText) {
    struct Case {
        const char* in;
        const char* visible;
    } cases[] = {
        {"<color=red>x", "<color=red>x"},
        {"</color>x", "</color>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"a < b", "a < b"},
        {"<b>x</b>", "<b>x</b>"},
    };
    for (const Case& c : cases) {
        std::string out;
        // The cast to char loses nothing here because the inputs are plain ASCII.
        for (const RichChar& rc : ParseRichText(c.in, true)) out.push_back(static_cast<char>(rc.ch));
        EXPECT_EQ(out, c.visible);
    }
    // With rich text off the tags count as characters: 15 for the opening tag, 1 for x and 8 for
    // the closing tag make 24.
    EXPECT_EQ(ParseRichText("<color=#FF0000>x</color>", false).size(), 24u);
}

TEST(RichTextTest, Utf8DecodingReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("1□×3"), U"1□×3");
    // The byte FF never occurs in UTF-8. The literal is split in two because b is a hex digit and
    // would otherwise be read as part of the escape.
    EXPECT_EQ(DecodeUtf8("a\xFF" "b"), U"a\uFFFDb");
    // E2 opens a three-byte sequence that ends after two bytes. Each stray byte gets its own
    // replacement character, hence two.
    EXPECT_EQ(DecodeUtf8("\xE2\x96"), U"\uFFFD\uFFFD");
    // C0 AF spells a slash in two bytes where one is enough. Here the pair is replaced as one
    // unit, unlike the cut sequence above.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD");  // overlong
}

TEST_F(TextTest, GlyphQuadsFollowTheVisibleCharacters) {
    // The tag's alpha is 00, so the box is fully transparent, yet it must still get a quad: quads
    // follow the layout, not what can be seen.
    text->SetText("1<color=#FFFFFF00> □ </color> × 3");
    const auto& quads = text->GlyphQuads();
    ASSERT_EQ(quads.size(), 4u);  // 1 □ × 3: tags and white space leave no quad
    EXPECT_EQ(quads[0].ch, U'1');
    EXPECT_EQ(quads[1].ch, U'□');
    EXPECT_EQ(quads[2].ch, U'×');
    // Starting at 1 gives each quad a predecessor; strictly growing centres show that the quads
    // keep reading order.
    for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].Center().x, quads[i - 1].Center().x);
    // The box is a real glyph of roughly the font's size, not an empty placeholder.
    float w = quads[1].corners[2].x - quads[1].corners[0].x;
    EXPECT_GT(w, 15);
    EXPECT_LT(w, 45);
    // Inside the rectangle (local space, centred pivot).
    for (auto& q : quads) {
        // Corners 0 and 2 lie on the left and right edges, so these two checks cover the whole
        // width of a quad.
        EXPECT_GE(q.corners[0].x, -300);
        EXPECT_LE(q.corners[2].x, 300);
    }
}

TEST_F(TextTest, MathGlyphsAlwaysHaveAFont) {
    // No such font exists, so each symbol has to find its glyph in some other face.
    text->SetFont("Fonts/DoesNotExist");
    text->SetText("□ △ √ ² ÷ ×");
    const auto& glyphs = text->Layout().glyphs;
    int visible = 0;
    for (const LaidGlyph& g : glyphs) {
        if (!g.visible) continue;
        ++visible;
        // This has to stop the test, because the next line dereferences the face.
        ASSERT_NE(g.face, nullptr);
        EXPECT_TRUE(g.face->Metrics(g.ch).provided) << static_cast<std::uint32_t>(g.ch);
    }
    // The count keeps the loop from passing by skipping everything: six symbols are visible, the
    // spaces between them are not.
    EXPECT_EQ(visible, 6);
}

TEST_F(TextTest, SizeTagsMakeBiggerGlyphsAndTheWholeLineTaller) {
    text->SetText("a<size=80>a</size>");
    const auto& q = text->GlyphQuads();
    ASSERT_EQ(q.size(), 2u);
    // Corner 1 lies above corner 0, so the difference is the glyph's height. Both glyphs are the
    // same letter, which leaves the sizes 40 and 80 as the reason for a ratio near 2.
    float small = q[0].corners[1].y - q[0].corners[0].y;
    float big = q[1].corners[1].y - q[1].corners[0].y;
    EXPECT_NEAR(big / small, 2.0f, 0.25f);
    // Both sit on one baseline.
    EXPECT_NEAR(q[0].corners[0].y, q[1].corners[0].y, 2.0f);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    text->SetBestFit(true);
    text->SetBestFitSizes(10, 90);
    text->SetText("Hi");
    // The short text would fit at more than 90, so the upper limit decides, and the font size of
    // 40 plays no part.
    EXPECT_EQ(text->fontSizeUsed(), 90);

    text->SetText("A much longer question text that has to wrap over several lines to fit in the box");
    int used = text->fontSizeUsed();
    EXPECT_LT(used, 90);
    EXPECT_GT(used, 10);
    EXPECT_TRUE(text->Layout().fits);
    // Half a unit of slack over the height of 200 absorbs rounding.
    EXPECT_LE(text->Layout().extent.y, 200.5f);
    // One size more would not fit.
    TextSettings s;
    s.fontFile = Fonts::ResolveFile(text->font());
    // Measures the same text one size up at the rectangle's width of 600. The result must be
    // taller than 200, which proves that the chosen size is the largest one and not just one that
    // fits.
    Vec2 bigger = TextLayout::Measure(ParseRichText(text->text(), true), s, used + 1, 600);
    EXPECT_GT(bigger.y, 200.0f);

    // Nothing fits: the minimum size, reported as not fitting.
    object->transform().SetSizeDelta({40, 5});
    // Shrinking the rectangle alone must trigger a new fit; the text and the size limits are
    // unchanged.
    EXPECT_EQ(text->fontSizeUsed(), 10);
    EXPECT_FALSE(text->Layout().fits);

    text->SetBestFit(false);
    EXPECT_EQ(text->fontSizeUsed(), 40);
}

TEST_F(TextTest, AlignmentPlacesTheInk) {
    text->SetText("Hello");
    struct Case {
        Text::Alignment a;
        int col, row;  // 0 left/top, 1 centre, 2 right/bottom
    } cases[] = {
        {Text::Alignment::UpperLeft, 0, 0},   {Text::Alignment::MiddleCenter, 1, 1},
        {Text::Alignment::LowerRight, 2, 2},  {Text::Alignment::UpperRight, 2, 0},
        {Text::Alignment::LowerLeft, 0, 2},
    };
    for (const Case& c : cases) {
        text->SetAlignment(c.a);
        Rect ink = text->Layout().inkBounds;
        // Local y points up, so an upper row has a positive centre and a lower row a negative one.
        float cx = ink.center().x, cy = ink.center().y;
        if (c.col == 0) {
            // Ink must begin within 10 units of the left edge at -300; the right-hand check
            // mirrors this at 300.
            EXPECT_LT(ink.xMin(), -290);
        }
        if (c.col == 1) {
            EXPECT_NEAR(cx, 0, 6);
        }
        if (c.col == 2) {
            EXPECT_GT(ink.xMax(), 290);
        }
        if (c.row == 0) {
            EXPECT_GT(cy, 50);
        }
        if (c.row == 1) {
            // The tolerance is wider than for x because ink is not centred in its line: "Hello"
            // has tall letters but none that reach below the baseline.
            EXPECT_NEAR(cy, 0, 15);
        }
        if (c.row == 2) {
            EXPECT_LT(cy, -50);
        }
    }
}

TEST_F(TextTest, WrapsAtTheWidthOrRunsOn) {
    text->SetText("one two three four five six seven eight nine ten");
    // Relies on wrapping being on by default, since the fixture never sets it.
    EXPECT_GT(text->Layout().lineCount, 1);
    EXPECT_LE(text->Layout().extent.x, 600.5f);
    text->SetWrap(false);
    EXPECT_EQ(text->Layout().lineCount, 1);
    EXPECT_GT(text->Layout().extent.x, 600);
    // The preferred width is that of the unwrapped line, so with wrapping off it equals the
    // laid-out extent.
    EXPECT_NEAR(text->PreferredWidth(), text->Layout().extent.x, 0.5f);
    text->SetText("a\nb");
    // A line break in the text still counts with wrapping off.
    EXPECT_EQ(text->Layout().lineCount, 2);
}

TEST_F(TextTest, LayoutAndPictureAreKeptUntilSomethingChanges) {
    text->SetText("Cached");
    text->GetMesh();
    // Both counters run up over the component's life, so the later checks compare totals, not
    // changes since the last step.
    int layouts = text->layoutCount(), rasters = text->rasterCount();
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(rasters, 1);
    for (int i = 0; i < 5; ++i) {
        text->GetMesh();
        text->GlyphQuads();
    }
    text->SetText("Cached");  // same text
    text->GetMesh();
    EXPECT_EQ(text->layoutCount(), 1);
    EXPECT_EQ(text->rasterCount(), 1);

    // A fade only changes the vertex colour.
    text->SetAlpha(0.5f);
    // 0.5 of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(text->GetMesh().vertices[0].color.a, 128);
    EXPECT_EQ(text->rasterCount(), 1);
    // A new colour redraws the picture but keeps the layout.
    text->SetColor(Color{1, 0, 0, 0.5f});
    text->GetMesh();
    EXPECT_EQ(text->layoutCount(), 1);
    EXPECT_EQ(text->rasterCount(), 2);
    // A new width lays out again.
    object->transform().SetSizeDelta({300, 200});
    text->GetMesh();
    EXPECT_EQ(text->layoutCount(), 2);
}

// A list row that shows a text again (or a second label the same as the first) reuses the
// picture; anything that changes what is drawn makes a new one.
TEST_F(TextTest, TextsThatComeOutTheSameShareOnePicture) {
    text->SetText("Level 7");
    auto first = text->GetMesh().texture;
    ASSERT_TRUE(first);
    auto* other = GameObject::Create("Other");
    other->transform().Place({0.5f, 0.5f}, {600, 200});
    auto* twin = other->AddComponent<Text>();
    // The twin must match in rectangle, font size and text before it can share; any of them left
    // different would give it a picture of its own.
    twin->SetFontSize(40);
    twin->SetText("Level 7");
    EXPECT_EQ(twin->GetMesh().texture, first);
    // Zero rasters show that the picture was found, not drawn a second time with the same result.
    EXPECT_EQ(twin->rasterCount(), 0);
    twin->SetAlpha(0.5f);  // a fade is in the vertex colour, not the picture
    EXPECT_EQ(twin->GetMesh().texture, first);

    // Each row changes one property of a label that otherwise equals the first. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* change;
        void (*apply)(Text*);
    } cases[] = {
        {"text", [](Text* t) { t->SetText("Level 8"); }},
        {"colour", [](Text* t) { t->SetColor(Color{1, 0, 0, 1}); }},
        {"size", [](Text* t) { t->SetFontSize(44); }},
        {"outline", [](Text* t) { t->SetOutline(Color::Black(), 2); }},
        {"shadow", [](Text* t) { t->SetShadow(Color::Black(), {3, -3}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto* o = GameObject::Create("Changed");
        o->transform().Place({0.5f, 0.5f}, {600, 200});
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(40);
        t->SetText("Level 7");
        c.apply(t);
        auto picture = t->GetMesh().texture;
        ASSERT_TRUE(picture);
        EXPECT_NE(picture, first);
        // Exactly one raster, although the text was set before the change: setters draw nothing,
        // the picture is made when the mesh is asked for.
        EXPECT_EQ(t->rasterCount(), 1);
    }
    // Back to the first text: the kept picture again, not a new drawing.
    twin->SetText("Level 8");
    twin->GetMesh();
    twin->SetText("Level 7");
    // The twin still carries its alpha of 0.5, which again doesn't stand in the way of sharing.
    EXPECT_EQ(twin->GetMesh().texture, first);
}

TEST_F(TextTest, PictureUsesTagColoursAndLeavesTransparentCharactersEmpty) {
    text->SetColor(Color::White());
    text->SetText("<color=#FF000000>W</color>");
    text->GetMesh();
    EXPECT_EQ(text->rasterCount(), 0);  // nothing visible to draw
    text->SetText("<color=#FF0000>W</color>");
    const Mesh& m = text->GetMesh();
    ASSERT_TRUE(m.texture);
    bool red = false, other = false;
    for (std::size_t i = 0; i < m.texture->rgba.size(); i += 4) {
        // Skips empty pixels and the soft edges of the letter, leaving the nearly solid ones to be
        // judged by colour.
        if (m.texture->rgba[i + 3] < 200) continue;
        if (m.texture->rgba[i] > 240 && m.texture->rgba[i + 1] < 20) red = true;
        else other = true;
    }
    // One solid red pixel proves that something was drawn. The second flag catches stray colours:
    // a white pixel, for instance, has green at 255 and would set it.
    EXPECT_TRUE(red);
    EXPECT_FALSE(other);
}

TEST_F(TextTest, RunawayTextsAreCutNotAllocatedWhole) {
    text->SetWrap(false);
    text->SetFontSize(400);
    // Even at 200 units a letter this line would be 80,000 units wide, far past the limit of 8192
    // checked below.
    text->SetText(std::string(400, 'W'));
    const Mesh& m = text->GetMesh();
    ASSERT_TRUE(m.texture);
    EXPECT_LE(m.texture->w, 8192);
    EXPECT_LE(m.texture->h, 8192);
    // The quad is as wide as the cut picture, so the letters keep their proportions instead of
    // being stretched over the full line.
    EXPECT_NEAR(m.vertices[2].position.x - m.vertices[0].position.x, m.texture->w, 0.5f);
}

// Best fit tries many sizes: the open fonts and the glyph pictures stay within their caches,
// and a text whose font was closed and whose glyphs were dropped draws exactly as before.
TEST_F(TextTest, FontCachesStayBoundedAndRedrawTheSame) {
    const std::string sample = "Gems 1234567890 ×÷√";
    text->SetColor(Color::White());
    text->SetText(sample);
    // Takes a copy of the pixels, so the comparison doesn't depend on the texture staying around.
    const std::vector<std::uint8_t> before = text->GetMesh().texture->rgba;

    GameObject* other = GameObject::Create("Other");
    other->transform().Place({0.5f, 0.5f}, {4000, 400});
    Text* churn = other->AddComponent<Text>();
    churn->SetWrap(false);
    churn->SetText("The quick brown fox jumps over the lazy dog 0123456789 ×÷√²");
    // Runs through 31 sizes, from 20 to 140 in steps of 4. The limits are checked after each draw,
    // so a cache that overshoots and shrinks later is caught as well.
    for (int size = 20; size <= 140; size += 4) {
        churn->SetFontSize(size);
        churn->GetMesh();
        EXPECT_LE(Fonts::OpenFaceCount(), Fonts::kMaxOpenFaces) << size;
        EXPECT_LE(Fonts::GlyphCacheBytes(), Fonts::kGlyphCacheBytes) << size;
    }
    // More faces known than may be open means that some had to be closed; without this the limits
    // above might never have been reached.
    EXPECT_GT(Fonts::FaceCount(), Fonts::kMaxOpenFaces);

    // The kept layout redraws with its closed faces...
    text->SetColor(Color{1, 1, 1, 0.5f});
    text->GetMesh();
    text->SetColor(Color::White());
    EXPECT_EQ(text->GetMesh().texture->rgba, before);
    // ...and a new text lays out and draws the same.
    GameObject* again = GameObject::Create("Again");
    again->transform().Place({0.5f, 0.5f}, {600, 200});
    Text* fresh = again->AddComponent<Text>();
    fresh->SetFontSize(40);
    fresh->SetColor(Color::White());
    fresh->SetText(sample);
    // The new label repeats the first one's rectangle, size, colour and text, so its pixels must
    // match byte for byte.
    EXPECT_EQ(fresh->GetMesh().texture->rgba, before);
}
