// Text layout rules that typography asks for: digits on one advance, no-break spaces and the
// marks that belong to the word before them, runs that shrink rather than break.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"
#include "tests/support/EngineReset.h"

using namespace Engine;

namespace {

// The rounded face of the game (its digits have widths of their own) and the fallback face
// (its digits are even already).
const char* const kRounded = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetEngine(); }
    void TearDown() override { TestSupport::ResetEngine(); }

    static TextSettings Settings(const std::string& file, int size) {
        TextSettings st;
        st.fontFile = file;
        st.fontSize = size;
        st.alignment = TextAlignment::UpperLeft;
        return st;
    }
    // The first visible character of every line.
    static std::u32string LineStarts(const TextLayoutResult& r) {
        std::u32string starts;
        float baseline = 1e30f;
        for (const LaidGlyph& g : r.glyphs) {
            if (!g.visible) continue;
            if (g.pen.y != baseline) starts.push_back(g.ch);
            baseline = g.pen.y;
        }
        return starts;
    }
};

TEST_F(TextLayoutTest, DigitsSitOnOneCommonAdvance) {
    for (const char* file : {kRounded, Fonts::kSystemFallbackFile}) {
        if (!std::filesystem::exists(file)) continue;
        SCOPED_TRACE(file);
        const auto r = TextLayout::Build(ParseRichText("11640 72 9", false), Settings(file, 80), {0, 0, 2000, 200});
        std::vector<float> pens;
        for (const LaidGlyph& g : r.glyphs) pens.push_back(g.pen.x);
        // Ink centres of neighbouring digits are one advance apart, whichever digits they are.
        auto centre = [&](std::size_t i) { return r.glyphs[i].quad.center().x; };
        const float step = centre(1) - centre(0);
        EXPECT_GT(step, 0);
        for (std::size_t i : {1u, 2u, 3u}) EXPECT_NEAR(centre(i + 1) - centre(i), step, 1.0f) << i;
        EXPECT_NEAR(centre(7) - centre(6), step, 1.0f);
        // And a digit takes the same room at either place of a number.
        const float one = TextLayout::Measure(ParseRichText("1", false), Settings(file, 80), 80, -1).x;
        const float four = TextLayout::Measure(ParseRichText("4", false), Settings(file, 80), 80, -1).x;
        EXPECT_NEAR(one, four, 0.5f);
    }
}

// French puts a (no-break) space before these marks; at no width may a line start with one.
TEST_F(TextLayoutTest, NoLineStartsWithAMarkThatBelongsToTheWordBefore) {
    const char* const texts[] = {
        "Temps \u00E9coul\u00E9\u202F!",          "Tu veux vraiment quitter\u202F?",
        "S\u00E9rie de victoires\u00A0: 12",     "Essaie \u00AB\u00A0{0}\u00A0\u00BB\u202F!",
        "Bravo ! Tu as gagn\u00E9 ?",            "Regarde une vid\u00E9o pour gagner 2\u00D7 la r\u00E9compense\u202F!",
    };
    const std::string file = std::filesystem::exists(kRounded) ? kRounded : Fonts::kSystemFallbackFile;
    for (const char* text : texts) {
        for (float width = 120; width <= 900; width += 15) {
            const auto r = TextLayout::Build(ParseRichText(text, false), Settings(file, 44), {0, 0, width, 2000});
            for (char32_t c : LineStarts(r)) {
                EXPECT_TRUE(c != U'!' && c != U'?' && c != U':' && c != U';' && c != 0x00BB)
                    << text << " at width " << width;
            }
        }
    }
}

TEST_F(TextLayoutTest, ARunHeldByNoBreakSpacesShrinksToItsLine) {
    TextSettings st = Settings(Fonts::kSystemFallbackFile, 84);
    st.bestFit = true;
    st.bestFitMinSize = 20;
    st.bestFitMaxSize = 84;
    const Rect box{0, 0, 900, 200};
    const auto held = TextLayout::Build(ParseRichText("110\u00A0millimetres\u00A0=\u00A0____\u00A0centimetres", false), st, box);
    EXPECT_EQ(held.lineCount, 1);
    EXPECT_TRUE(held.fits);
    EXPECT_LT(held.fontSizeUsed, 84);
    // With plain spaces the same text keeps the large size on two lines.
    const auto loose = TextLayout::Build(ParseRichText("110 millimetres = ____ centimetres", false), st, box);
    EXPECT_EQ(loose.lineCount, 2);
    EXPECT_GT(loose.fontSizeUsed, held.fontSizeUsed);
    // A word that cannot fit even at the smallest size is reported, not silently split.
    st.bestFitMinSize = 60;
    EXPECT_FALSE(TextLayout::Build(ParseRichText("Geschwindigkeitsbegrenzung", false), st, {0, 0, 300, 400}).fits);
}

}  // namespace
