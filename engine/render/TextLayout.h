#pragma once
// Laying out a text in a rectangle: UTF-8 decoding, the rich-text tags
// <color=#RRGGBB>, <color=#RRGGBBAA>, <size=N> (and their closing tags), line breaking,
// alignment, line spacing and best fit. Digits are set on one common advance (tabular
// figures); lines break at breaking spaces only, never before ! ? : ; or a closing mark. The result holds every character's place; drawing
// and hit-testing read it, nothing here draws.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct FontFace;

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct RichChar {
    char32_t ch = 0;
    std::optional<Color> color;  // empty: the text's own colour
    int size = 0;                // 0: the text's (best-fit) size
};

// Decodes UTF-8 (bad bytes read as U+FFFD) and, when `rich`, the tags; a tag that is not
// well-formed stays as text.
std::vector<RichChar> ParseRichText(const std::string& utf8, bool rich);
std::u32string DecodeUtf8(const std::string& utf8);

// White space: laid out without a glyph quad.
bool IsWhiteSpace(char32_t c);
// White space where a line may break; the no-break spaces (U+00A0, U+202F, U+2007) hold
// their neighbours on one line.
bool IsBreakingSpace(char32_t c);

struct TextSettings {
    std::string fontFile;
    int fontSize = 40;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
    char32_t ch = 0;
    FontFace* face = nullptr;
    std::optional<Color> color;
    Vec2 pen;   // pen on the baseline, local space
    Rect quad;  // the glyph's box, local space (empty for white space)
    bool visible = false;  // not white space
};

struct TextLayoutResult {
    int fontSizeUsed = 0;
    // Every character that was placed, in text order (white space included).
    std::vector<LaidGlyph> glyphs;
    // The size the text needs at the size used (width of the longest line, total height).
    Vec2 extent;
    // The bounds of all visible glyphs, local space.
    Rect inkBounds;
    int lineCount = 0;
    // The text fits the rectangle, and no line had to be broken inside a word (or inside a
    // run held together by no-break spaces): best fit takes a smaller size instead.
    bool fits = true;
};

class TextLayout {
public:
    // Lays out `text` in `rect` (local space).
    static TextLayoutResult Build(const std::vector<RichChar>& text, const TextSettings& settings, Rect rect);
    // Width and height the text needs at `size` when lines break at `maxWidth` (no limit
    // when negative).
    static Vec2 Measure(const std::vector<RichChar>& text, const TextSettings& settings, int size, float maxWidth);
};

}  // namespace Engine
