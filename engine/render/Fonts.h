#pragma once
// Fonts by resource path and size (SDL2_ttf), with a fallback font that has every math
// glyph the questions use (□ △ √ ² ÷ ×). Faces and their glyph metrics are kept for the run.
#include <cstdint>
#include <string>
#include <unordered_map>

struct _TTF_Font;
struct SDL_Surface;

namespace Engine {

struct GlyphMetrics {
    bool provided = false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;  // from the pen on the baseline, y up
    int advance = 0;
};

struct FontFace {
    _TTF_Font* font = nullptr;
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
    // The glyph in white, as SDL2_ttf draws it (width at least its advance, height the
    // font's height, baseline at `ascent` from the top); null when it cannot be drawn.
    SDL_Surface* Rendered(char32_t ch);

    std::unordered_map<char32_t, GlyphMetrics> metrics;
    int digitAdvance = -1;
    std::unordered_map<char32_t, SDL_Surface*> rendered;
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
};

}  // namespace Engine
