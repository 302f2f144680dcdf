#pragma once
// Fonts by resource path and size (SDL2_ttf), with a fallback font that has every math
// glyph the questions use (□ △ √ ² ÷ ×). A face's metrics are kept for the run. The faces
// of one file share one open font, set to the size asked for, so the many sizes best fit
// tries cost no new font each; open fonts and glyph pictures are caches of bounded size
// (least recently used goes first).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace Engine {

struct GlyphMetrics {
    bool provided = false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;  // from the pen on the baseline, y up
    int advance = 0;
};

// A glyph as SDL2_ttf draws it, as coverage (0 to 255) a byte a pixel.
struct GlyphPicture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> coverage;  // rows of w, top first
};

struct FontFace {
    std::string file;
    int size = 0;
    int ascent = 0;   // above the baseline
    int descent = 0;  // below the baseline, as a positive number
    int lineSkip = 0;
    int height = 0;

    const GlyphMetrics& Metrics(char32_t ch);
    int Kerning(char32_t previous, char32_t ch);
    // The one advance of every digit (the zero's): texts centre each digit's ink on it, so
    // that numbers read evenly and columns of figures line up (0: the face has no digits).
    int DigitAdvance();
    // The glyph's coverage, as SDL2_ttf draws it (width at least its advance, height the
    // font's height, baseline at `ascent` from the top); null when it cannot be drawn. Valid
    // until the next call of Rendered on any face.
    const GlyphPicture* Rendered(char32_t ch);

    std::unordered_map<char32_t, GlyphMetrics> metrics;
    std::unordered_map<std::uint64_t, int> kerning;
    int digitAdvance = -1;

    // The file's open font set to this face's size, opened again when the cache closed it;
    // null when it cannot be opened. Valid until another face of the file asks for its own.
    _TTF_Font* Handle();
    bool failed = false;  // the file could not be opened
};

class Fonts {
public:
    // The default font of texts and the fallback font, as resources; when the resources do
    // not have them, the system's DejaVu Sans Bold.
    static constexpr const char* kDefaultFontPath = "Brindle/Fonts/Main";
    static constexpr const char* kFallbackFontPath = "Brindle/Fonts/Fallback";
    static constexpr const char* kSystemFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The file a font resource path names; the system fallback when it names none (logged once).
    static std::string ResolveFile(const std::string& resourcePath);
    // The face of that file at that pixel size; null when the file cannot be opened.
    static FontFace* Face(const std::string& file, int size);
    // The fallback face at that size (for glyphs the text's font lacks).
    static std::string FallbackFile();
    static FontFace* FallbackFace(int size);
    // Drops every face (tests; resource directory change).
    static void Clear();

    // Most font files kept open at once, and the bytes of coverage glyph pictures may hold.
    static constexpr std::size_t kMaxOpenFaces = 12;
    static constexpr std::size_t kGlyphCacheBytes = std::size_t{1} << 20;
    // What the caches hold now (tests, benchmarks).
    static std::size_t OpenFaceCount();
    static std::size_t FaceCount();
    static std::size_t GlyphCacheBytes();
};

}  // namespace Engine
