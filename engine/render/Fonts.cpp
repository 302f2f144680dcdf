/*
 * Opens font files at given pixel sizes and keeps what texts ask of them: glyph metrics, digit
 * width and white glyph bitmaps. A resource path goes through ResolveFile to a file name, Face
 * turns file and size into a FontFace, and the face then fills its own caches on demand. Failed
 * opens and glyphs that cannot be drawn are remembered too, so they are not tried again until
 * Clear. Clear frees everything, so no face or surface got earlier may be used after it.
 */
#include "engine/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

struct FontState {
    bool ttfReady = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;
    std::map<std::string, std::string> resolved;
};

// Made on first use and never deleted, so no destructor of the caches runs at program exit.
FontState& F() {
    static auto* s = new FontState();
    return *s;
}

// Only success is remembered: after a failed start the next uncached Face call tries again.
bool EnsureTtf() {
    if (F().ttfReady) return true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("fonts: ") + TTF_GetError());
        return false;
    }
    F().ttfReady = true;
    return true;
}

// FontFace has no destructor that frees its font or surfaces, so this must run before a face is
// dropped.
void Close(FontFace& face) {
    for (auto& [ch, s] : face.rendered) {
        if (s) SDL_FreeSurface(s);
    }
    face.rendered.clear();
    if (face.font) TTF_CloseFont(face.font);
    face.font = nullptr;
}

}  // namespace

// A glyph the font lacks is stored with zeros and provided false. The returned reference stays
// valid as more glyphs are added, since unordered_map does not move its elements.
const GlyphMetrics& FontFace::Metrics(char32_t ch) {
    auto it = metrics.find(ch);
    if (it != metrics.end()) return it->second;
    GlyphMetrics m;
    if (font && TTF_GlyphIsProvided32(font, ch)) {
        m.provided = TTF_GlyphMetrics32(font, ch, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) == 0;
    }
    return metrics.emplace(ch, m).first->second;
}

int FontFace::DigitAdvance() {
    if (digitAdvance >= 0) return digitAdvance;
    // The figure width of type is that of the zero; a face without one takes its widest digit.
    digitAdvance = 0;
    // The zero stored just before marks the width as worked out (-1 means not yet), even for a
    // face without digits.
    if (const GlyphMetrics& zero = Metrics(U'0'); zero.provided) return digitAdvance = zero.advance;
    for (char32_t d = U'1'; d <= U'9'; ++d) {
        const GlyphMetrics& m = Metrics(d);
        if (m.provided) digitAdvance = std::max(digitAdvance, m.advance);
    }
    return digitAdvance;
}

int FontFace::Kerning(char32_t previous, char32_t ch) {
    if (!font || previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font, previous, ch);
}

// The face owns the surface, so callers must not free it. A null result is cached as well.
SDL_Surface* FontFace::Rendered(char32_t ch) {
    auto it = rendered.find(ch);
    if (it != rendered.end()) return it->second;
    SDL_Surface* s = nullptr;
    if (font) {
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255});
        if (raw) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    rendered.emplace(ch, s);
    return s;
}

std::string Fonts::ResolveFile(const std::string& resourcePath) {
    auto& resolved = F().resolved;
    if (auto it = resolved.find(resourcePath); it != resolved.end()) return it->second;
    std::string file;
    if (resourcePath.empty() || !Resources::TryResolve(resourcePath, ResourceKind::Font, file)) {
        if (!resourcePath.empty() && resourcePath != kDefaultFontPath && resourcePath != kFallbackFontPath) {
            Resources::WarnOnce(resourcePath, "font '" + resourcePath + "' not found; using the fallback font");
        }
        file = kSystemFallbackFile;
    }
    resolved[resourcePath] = file;
    return file;
}

FontFace* Fonts::Face(const std::string& file, int size) {
    // Clamped before the key is made, so sizes 0 and 1 share one face and 5000 becomes 1000.
    size = std::clamp(size, 1, 1000);
    auto key = std::make_pair(file, size);
    auto& faces = F().faces;
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    if (!EnsureTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) {
        Resources::WarnOnce(file, "font file '" + file + "' could not be opened: " + TTF_GetError());
        // The null entry makes later requests return at once instead of opening the file again.
        faces[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    auto face = std::make_unique<FontFace>();
    face->font = font;
    face->file = file;
    face->size = size;
    face->ascent = TTF_FontAscent(font);
    // SDL_ttf gives the descent as a negative number: -5 is stored as 5.
    face->descent = -TTF_FontDescent(font);
    face->lineSkip = TTF_FontLineSkip(font);
    face->height = TTF_FontHeight(font);
    FontFace* raw = face.get();
    faces[key] = std::move(face);
    return raw;
}

std::string Fonts::FallbackFile() { return ResolveFile(kFallbackFontPath); }

FontFace* Fonts::FallbackFace(int size) {
    if (FontFace* f = Face(FallbackFile(), size)) return f;
    // Reached when the resolved fallback file will not open; null if this one fails too.
    return Face(kSystemFallbackFile, size);
}

void Fonts::Clear() {
    for (auto& [key, face] : F().faces) {
        if (face) Close(*face);
    }
    F().faces.clear();
    F().resolved.clear();
}

}  // namespace Engine
