/*
 * Places the characters of a text in a rectangle, in steps that each feed the next. ParseRichText
 * decodes the bytes and turns tags into a colour and size per character; Shape gives each
 * character a face and an advance; BreakLines cuts the row into lines and measures them. Build
 * runs the last two once per size tried, then converts the final pass into glyph positions with y
 * pointing up, while Measure stops at the width and height. The passes keep their data in a local
 * Pass, so calls share nothing here but the font faces.
 */
#include "engine/render/TextLayout.h"

#include <cstdlib>

#include "engine/render/Fonts.h"

namespace Engine {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0, n = s.size();
    while (i < n) {
        // The lead byte's high bits tell how many continuation bytes follow, and each of those
        // adds six bits. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        auto b = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // Only one byte is skipped, so a valid character right after a cut-off sequence is kept.
        // E2 82 41 yields U+FFFD twice, then 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The smallest code point each length may encode. C0 80 decodes to 0, below 0x80, so the
        // whole two-byte sequence becomes a single U+FFFD; surrogates and values past U+10FFFF end
        // the same way.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool IsWhiteSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x3000 || c == 0x202F ||
           c == 0x205F || c == 0x1680;
}

bool IsBreakingSpace(char32_t c) { return IsWhiteSpace(c) && c != 0xA0 && c != 0x202F && c != 0x2007; }

namespace {

bool IsSpace(char32_t c) { return IsWhiteSpace(c); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Marks that belong to the word before them: a line never starts with one.
bool HoldsToPrevious(char32_t c) {
    return c == U'!' || c == U'?' || c == U':' || c == U';' || c == U'%' || c == 0x00BB || c == 0x203A || c == U')';
}

// One output character per code point; anything outside ASCII becomes '?', so it cannot complete a
// tag name.
std::string Ascii(const std::u32string& s, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) out.push_back(s[i] < 0x80 ? static_cast<char>(s[i]) : '?');
    return out;
}

}  // namespace

std::vector<RichChar> ParseRichText(const std::string& utf8, bool rich) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<RichChar> out;
    out.reserve(text.size());
    // Colours and sizes have separate stacks, so their tags may overlap instead of nesting. In
    // <size=20>A<size=40>B</size>C the sizes are 20, 40 and 20. A tag never closed holds to the
    // end of the text.
    std::vector<Color> colors;
    std::vector<int> sizes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == '<') {
            std::size_t close = text.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::string tag = Ascii(text, i + 1, close);
                bool handled = false;
                if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    if (Color::TryParseHex(tag.substr(6), c)) {
                        colors.push_back(c);
                        handled = true;
                    }
                } else if (tag.rfind("size=", 0) == 0 && tag.size() > 5) {
                    char* end = nullptr;
                    long v = std::strtol(tag.c_str() + 5, &end, 10);
                    // The whole rest of the tag must be a number from 1 to 1000: "size=12px" stops
                    // strtol at 'p' and stays as text.
                    if (end && *end == '\0' && v > 0 && v <= 1000) {
                        sizes.push_back(static_cast<int>(v));
                        handled = true;
                    }
                } else if (tag == "/color" && !colors.empty()) {
                    colors.pop_back();
                    handled = true;
                } else if (tag == "/size" && !sizes.empty()) {
                    sizes.pop_back();
                    handled = true;
                }
                if (handled) {
                    // The loop's ++i then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        // For an unhandled tag only the '<' is emitted and scanning resumes right behind it. In "a
        // < b <size=20>c" the first '<' finds the far '>' and fails, yet the real tag is still
        // recognised when its own '<' is reached.
        RichChar rc;
        rc.ch = text[i];
        if (!colors.empty()) rc.color = colors.back();
        if (!sizes.empty()) rc.size = sizes.back();
        out.push_back(rc);
    }
    return out;
}

namespace {

struct Item {
    char32_t ch;
    FontFace* face;
    GlyphMetrics m;
    float advance;  // including kerning with the previous character
    float offset;   // of the glyph within its advance (a digit centred on the common one)
    std::optional<Color> color;
    bool space;
    bool newline;
    bool breakable;  // a line may break at this space
};

struct Line {
    std::size_t begin = 0, end = 0;  // items [begin, end)
    float width = 0;                 // without trailing white space
    float ascent = 0, descent = 0, skip = 0;
};

struct Pass {
    std::vector<Item> items;
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
    bool brokeWord = false;  // a line had to be broken where there was no breaking space
};

// Turns each character into an Item with its face, metrics and advance at the given size. A size
// from a tag is absolute, so best fit does not scale those characters.
void Shape(const std::vector<RichChar>& text, const TextSettings& st, int size, std::vector<Item>& items) {
    items.clear();
    items.reserve(text.size());
    FontFace* baseFace = Fonts::Face(st.fontFile, size);
    FontFace* prevFace = nullptr;
    char32_t prev = 0;
    for (const RichChar& rc : text) {
        int s = rc.size > 0 ? rc.size : size;
        FontFace* face = s == size ? baseFace : Fonts::Face(st.fontFile, s);
        Item it{rc.ch, face, {}, 0, 0, rc.color, IsSpace(rc.ch), rc.ch == '\n', IsBreakingSpace(rc.ch)};
        if (it.newline) {
            // A newline carries no advance and only marks the break for BreakLines. Resetting prev
            // keeps kerning from pairing letters across it.
            items.push_back(it);
            prev = 0;
            continue;
        }
        char32_t shaped = rc.ch == '\t' ? U' ' : rc.ch;
        if (face) it.m = face->Metrics(shaped);
        if (!it.m.provided) {
            // The fallback face is used only if it really has the character; otherwise the item
            // keeps the text's own face, and a space borrows the plain space's metrics.
            if (FontFace* fb = Fonts::FallbackFace(s); fb && fb->Metrics(shaped).provided) {
                it.face = fb;
                it.m = fb->Metrics(shaped);
            } else if (it.space && face) {
                // A space the fonts lack takes the width of a plain space (narrow ones less).
                it.m = face->Metrics(U' ');
                if (shaped == 0x202F || shaped == 0x2009 || shaped == 0x200A) it.m.advance = it.m.advance * 3 / 5;
            }
        }
        it.advance = static_cast<float>(it.m.advance);
        // A tab is four spaces wide wherever it stands; there are no tab stops.
        if (rc.ch == '\t') it.advance *= 4;
        if (IsDigit(shaped) && it.face && it.m.provided) {
            const int common = it.face->DigitAdvance();
            // Centres the digit's ink on the common advance. With common 20, minX 2 and maxX 12
            // the offset is 5 - 2 = 3, so the ink starts at 5 and leaves 5 on either side.
            it.offset = static_cast<float>(common - (it.m.maxX - it.m.minX)) * 0.5f - static_cast<float>(it.m.minX);
            it.advance = static_cast<float>(common);
        }
        // Kerning moves this glyph, so it widens the previous character's advance; digits
        // keep their common advance.
        if (it.face && it.face == prevFace && !items.empty() && !IsDigit(shaped) && !IsDigit(prev)) {
            items.back().advance += static_cast<float>(it.face->Kerning(prev, shaped));
        }
        prevFace = it.face;
        prev = shaped;
        items.push_back(it);
    }
}

// Fills p.lines greedily in one walk, then measures each line. The newline or space at which a
// line breaks belongs to no line, so Build emits no glyph for it and glyph indices do not match
// character indices.
void BreakLines(Pass& p, const TextSettings& st, int size, float maxWidth) {
    auto& items = p.items;
    p.lines.clear();
    std::size_t lineStart = 0;
    float x = 0;
    std::ptrdiff_t lastSpace = -1;
    p.brokeWord = false;
    auto push = [&](std::size_t b, std::size_t e) { p.lines.push_back({b, e}); };
    // A breaking space before a mark that holds to the previous word is no place to break.
    auto canBreakAt = [&](std::size_t i) {
        if (!items[i].breakable) return false;
        std::size_t k = i + 1;
        while (k < items.size() && items[k].space && !items[k].newline) ++k;
        // Looks past a run of spaces to the next character. With "hello world !" too wide at the
        // '!', the space before it is refused and the break falls after "hello".
        return k >= items.size() || items[k].newline || !HoldsToPrevious(items[k].ch);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.newline) {
            push(lineStart, i);
            lineStart = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        // Spaces never start a new line, so they may hang over the edge. The i > lineStart test
        // leaves at least one character on each line even when the rectangle is narrower than it,
        // and 0.01 absorbs rounding in the summed advances.
        if (st.wrap && maxWidth >= 0 && !it.space && i > lineStart && x + it.advance > maxWidth + 0.01f) {
            if (lastSpace >= static_cast<std::ptrdiff_t>(lineStart)) {
                push(lineStart, static_cast<std::size_t>(lastSpace));
                lineStart = static_cast<std::size_t>(lastSpace) + 1;
            } else {
                // Broken inside a run: a mark that holds to its word takes the word's last
                // letter along rather than start the line alone.
                std::size_t at = i;
                while (at > lineStart + 1 && (HoldsToPrevious(items[at].ch) || items[at].space)) --at;
                push(lineStart, at);
                lineStart = at;
                p.brokeWord = true;
            }
            lastSpace = -1;
            x = 0;
            // Characters between the break and i have moved to the new line, so its width starts
            // with theirs.
            for (std::size_t k = lineStart; k < i; ++k) x += items[k].advance;
        }
        if (it.space && canBreakAt(i)) lastSpace = static_cast<std::ptrdiff_t>(i);
        x += it.advance;
    }
    // The last line has no newline to end it. Empty text therefore still makes one line, and a
    // final newline adds an empty one.
    push(lineStart, items.size());

    FontFace* baseFace = Fonts::Face(st.fontFile, size);
    p.width = 0;
    p.height = 0;
    for (Line& l : p.lines) {
        float w = 0, inked = 0;
        for (std::size_t k = l.begin; k < l.end; ++k) {
            w += items[k].advance;
            // The width is taken at the last character that is not a space, so trailing spaces do
            // not shift centred or right-aligned lines, while leading and inner ones count.
            if (!items[k].space) inked = w;
            if (FontFace* f = items[k].face) {
                // A line with mixed sizes is as tall as its tallest face requires.
                l.ascent = std::max(l.ascent, static_cast<float>(f->ascent));
                l.descent = std::max(l.descent, static_cast<float>(f->descent));
                l.skip = std::max(l.skip, static_cast<float>(f->lineSkip));
            }
        }
        // An empty line has no face to measure, so it takes the height of the text's base size.
        if (l.skip == 0 && baseFace) {
            l.ascent = static_cast<float>(baseFace->ascent);
            l.descent = static_cast<float>(baseFace->descent);
            l.skip = static_cast<float>(baseFace->lineSkip);
        }
        l.width = inked;
        p.width = std::max(p.width, l.width);
        // The spacing factor applies to the last line as well: two lines of skip 40 at 1.5 make
        // 120.
        p.height += l.skip * st.lineSpacing;
    }
}

void RunPass(Pass& p, const std::vector<RichChar>& text, const TextSettings& st, int size, float maxWidth) {
    Shape(text, st, size, p.items);
    BreakLines(p, st, size, maxWidth);
}

// Half a unit of overshoot is accepted. With wrapping on, the width is not compared, and a word
// broken in the middle counts as not fitting.
bool Fits(const Pass& p, const TextSettings& st, Rect rect) {
    return p.height <= rect.h + 0.5f && (st.wrap || p.width <= rect.w + 0.5f) && !p.brokeWord;
}

}  // namespace

Vec2 TextLayout::Measure(const std::vector<RichChar>& text, const TextSettings& settings, int size, float maxWidth) {
    Pass p;
    TextSettings st = settings;
    // Turned off on a copy, so the caller's settings keep their wrap flag.
    if (maxWidth < 0) st.wrap = false;
    RunPass(p, text, st, size, maxWidth);
    return {p.width, p.height};
}

TextLayoutResult TextLayout::Build(const std::vector<RichChar>& text, const TextSettings& st, Rect rect) {
    TextLayoutResult out;
    Pass p;
    int size = st.fontSize;
    if (st.bestFit) {
        int lo = std::max(1, std::min(st.bestFitMinSize, st.bestFitMaxSize));
        int hi = std::max(lo, st.bestFitMaxSize);
        // The largest size that fits; the smallest when none does.
        int best = lo;
        // Binary search over whole sizes, which relies on smaller sizes fitting whenever a larger
        // one does. From 10 to 40 it tries 25; if that fits it goes on with 26 to 40, otherwise
        // with 10 to 24.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            RunPass(p, text, st, mid, rect.w);
            if (Fits(p, st, rect)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    // Needed after the search as well, since p then holds the last size tried, which may not be
    // the best one.
    RunPass(p, text, st, size, rect.w);
    out.fontSizeUsed = size;
    out.fits = Fits(p, st, rect);
    out.extent = {p.width, p.height};
    out.lineCount = static_cast<int>(p.lines.size());

    // Relies on the enumerators running row by row, three to a row: LowerCenter is 7, so col is 1
    // and row is 2.
    int col = static_cast<int>(st.alignment) % 3;
    int row = static_cast<int>(st.alignment) / 3;
    float top = rect.yMax();
    // Text taller than the rectangle makes the gap negative and sticks out equally above and
    // below. Upper alignment overflows downwards and lower alignment upwards.
    if (row == 1) top = rect.yMax() - (rect.h - p.height) * 0.5f;
    else if (row == 2) top = rect.yMin() + p.height;

    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    out.glyphs.reserve(p.items.size());
    float lineTop = top;
    for (const Line& l : p.lines) {
        float x = rect.xMin();
        if (col == 1) x = rect.xMin() + (rect.w - l.width) * 0.5f;
        else if (col == 2) x = rect.xMax() - l.width;
        // Extra spacing goes below the line, so the first line sits at the top.
        float baseline = lineTop - l.ascent - (l.skip - l.ascent - l.descent) * 0.5f;
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const Item& it = p.items[k];
            LaidGlyph g;
            g.ch = it.ch;
            g.face = it.face;
            g.color = it.color;
            g.pen = {x + it.offset, baseline};
            g.visible = !it.space;
            if (g.visible) {
                g.quad = {x + it.offset + static_cast<float>(it.m.minX), baseline + static_cast<float>(it.m.minY), static_cast<float>(it.m.maxX - it.m.minX),
                          static_cast<float>(it.m.maxY - it.m.minY)};
                x0 = std::min(x0, g.quad.xMin());
                y0 = std::min(y0, g.quad.yMin());
                x1 = std::max(x1, g.quad.xMax());
                y1 = std::max(y1, g.quad.yMax());
            } else {
                g.quad = {x, baseline, 0, 0};
            }
            out.glyphs.push_back(g);
            // The offset is left out here because it moves a digit inside its advance, not the
            // characters after it.
            x += it.advance;
        }
        lineTop -= l.skip * st.lineSpacing;
    }
    // Without a visible glyph x1 is still below x0, and the bounds become an empty box at the
    // rectangle's centre; Text::RebuildPicture then draws nothing.
    out.inkBounds = x1 >= x0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{rect.center().x, rect.center().y, 0, 0};
    return out;
}

}  // namespace Engine
