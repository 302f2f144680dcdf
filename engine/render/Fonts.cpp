/*
 * Opens font files through SDL_ttf and supplies measurements, kerning and glyph pictures, keeping
 * the results for later calls. Fonts::ResolveFile turns a resource path into a file, Fonts::Face
 * turns file and size into a face, and the face gets what it lacks from the font that Handle
 * returns. All faces share the one state behind F(): file bytes, open fonts and glyph pictures.
 * Since faces of one file also share its open font, a handle is fetched right before use and not
 * stored in the face. Nothing here locks, so calls must not overlap between threads.
 */
#include "engine/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

// The face pointer stands for both file and size, so the same character at two sizes makes two
// entries.
struct GlyphKey {
    const FontFace* face;
    char32_t ch;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const {
        // The multiplication spreads neighbouring character codes over all bits before they are
        // mixed with the pointer.
        return std::hash<const void*>()(k.face) ^ (std::hash<char32_t>()(k.ch) * 0x9E3779B97F4A7C15ull);
    }
};

// A glyph that cannot be drawn is cached too, with an empty picture, so the attempt is not
// repeated while the entry lasts.
struct CachedGlyph {
    GlyphKey key;
    bool drawn = false;  // false: the glyph cannot be drawn
    GlyphPicture picture;
};

// An entry outlives its font: CloseFont only nulls the pointer, and Handle opens the font again on
// the next use.
struct OpenFont {
    TTF_Font* font = nullptr;
    int size = 0;  // the size the font is set to now
    bool failed = false;
    std::uint64_t lastUse = 0;
};

struct FontState {
    bool ttfReady = false;
    // Keyed by file and size; a null entry records that the file could not be opened, so Face does
    // not try again.
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;
    std::map<std::string, std::string> resolved;
    // Font files, read whole at first use: FreeType reads a face's tables piece by piece as
    // glyphs are needed, which from a file is a seek and a read call per piece.
    std::map<std::string, std::vector<std::uint8_t>> files;
    // One open font per file, set to the size of the face that used it last: opening a
    // font per size made FreeType parse the file and work out its hinting again for every
    // size best fit tried, which was most of a new question's frame.
    std::map<std::string, OpenFont> open;
    // Counts the entries of `open` whose font is not null, so every opening and closing must
    // adjust it.
    std::size_t openFaces = 0;
    std::uint64_t tick = 0;
    // Glyph pictures, most recently used first.
    std::list<CachedGlyph> glyphs;
    // Points into `glyphs`; list iterators stay valid while entries move to the front, but an
    // entry must leave both containers together.
    std::unordered_map<GlyphKey, std::list<CachedGlyph>::iterator, GlyphKeyHash> glyphIndex;
    std::size_t glyphBytes = 0;
};

FontState& F() {
    // Never deleted, so the state can still be used while other static objects are destroyed at
    // exit.
    static auto* s = new FontState();
    return *s;
}

bool EnsureTtf() {
    if (F().ttfReady) return true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("fonts: ") + TTF_GetError());
        return false;
    }
    F().ttfReady = true;
    return true;
}

void CloseFont(OpenFont& open) {
    if (!open.font) return;
    TTF_CloseFont(open.font);
    open.font = nullptr;
    --F().openFaces;
}

// Closes the least recently used fonts beyond the limit, never `keep`.
void CloseIdleFonts(const OpenFont* keep) {
    auto& st = F();
    while (st.openFaces > Fonts::kMaxOpenFaces) {
        OpenFont* oldest = nullptr;
        for (auto& [file, open] : st.open) {
            // `keep` is passed over because the caller is about to return that font's handle.
            if (open.font && &open != keep && (!oldest || open.lastUse < oldest->lastUse)) oldest = &open;
        }
        if (!oldest) return;
        CloseFont(*oldest);
    }
}

// A file that cannot be read is remembered as an empty buffer. The reference stays good until
// Fonts::Clear, since adding to a std::map does not move its other entries.
const std::vector<std::uint8_t>& FileBytes(const std::string& file) {
    auto& files = F().files;
    if (auto it = files.find(file); it != files.end()) return it->second;
    std::vector<std::uint8_t> bytes;
    if (SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb")) {
        const Sint64 size = SDL_RWsize(in);
        // The limit of 1 GiB also keeps the size within the int that Handle passes to SDL.
        if (size > 0 && size < (Sint64{1} << 30)) {
            bytes.resize(static_cast<std::size_t>(size));
            // Part of a font is of no use, so a short read counts as no file at all.
            if (SDL_RWread(in, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
        }
        SDL_RWclose(in);
    }
    return files.emplace(file, std::move(bytes)).first->second;
}

// The sum must come out the same when a glyph is added and when it is dropped, or glyphBytes
// drifts; pictures must therefore not change size once cached.
std::size_t BytesOf(const CachedGlyph& g) { return g.picture.coverage.size() + sizeof(CachedGlyph) + 32; }

void DropGlyphs() {
    F().glyphs.clear();
    F().glyphIndex.clear();
    F().glyphBytes = 0;
}

}  // namespace

_TTF_Font* FontFace::Handle() {
    if (failed) return nullptr;
    auto& st = F();
    OpenFont& open = st.open[file];
    // A counter instead of a clock gives each use its own number, so the least recently used font
    // is never a tie.
    open.lastUse = ++st.tick;
    if (open.failed) {
        failed = true;
        return nullptr;
    }
    if (!open.font) {
        if (!EnsureTtf()) return nullptr;
        const auto& bytes = FileBytes(file);
        // SDL reads from this memory without copying it, so the bytes must stay in `files` as long
        // as the font is open.
        SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Sets the error text that Fonts::Face later reads through TTF_GetError, as no SDL_ttf
        // call runs in this case.
        if (!rw) SDL_SetError("cannot read '%s'", file.c_str());
        // The 1 hands `rw` over to SDL_ttf, which closes it with the font, and also when opening
        // fails.
        open.font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        if (!open.font) {
            open.failed = failed = true;
            return nullptr;
        }
        TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
        open.size = size;
        ++st.openFaces;
        // Runs after the new font is counted, so the limit holds on return; at 13 open fonts one
        // of the others is closed.
        CloseIdleFonts(&open);
    } else if (open.size != size) {
        // Setting a size is what opening at that size does after reading the file.
        if (TTF_SetFontSize(open.font, size) != 0) {
            CloseFont(open);
            return nullptr;
        }
        open.size = size;
    }
    return open.font;
}

// A glyph the font lacks is stored as well, with `provided` false and zero metrics. The returned
// reference survives later insertions, as unordered_map does not move its elements when it grows.
const GlyphMetrics& FontFace::Metrics(char32_t ch) {
    auto it = metrics.find(ch);
    if (it != metrics.end()) return it->second;
    GlyphMetrics m;
    if (_TTF_Font* f = Handle(); f && TTF_GlyphIsProvided32(f, ch)) {
        m.provided = TTF_GlyphMetrics32(f, ch, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) == 0;
    }
    return metrics.emplace(ch, m).first->second;
}

int FontFace::DigitAdvance() {
    if (digitAdvance >= 0) return digitAdvance;
    // The figure width of type is that of the zero; a face without one takes its widest digit.
    digitAdvance = 0;
    // The zero is asked for first, and digitAdvance already holds 0, so a face without digits ends
    // with 0 and is not searched again.
    if (const GlyphMetrics& zero = Metrics(U'0'); zero.provided) return digitAdvance = zero.advance;
    for (char32_t d = U'1'; d <= U'9'; ++d) {
        const GlyphMetrics& m = Metrics(d);
        if (m.provided) digitAdvance = std::max(digitAdvance, m.advance);
    }
    return digitAdvance;
}

int FontFace::Kerning(char32_t previous, char32_t ch) {
    if (previous == 0) return 0;
    // Packs both characters into one key, the previous one in the upper 32 bits: 'A' then 'V'
    // gives 0x41 above 0x56, which differs from 'V' then 'A'.
    const std::uint64_t pair = (static_cast<std::uint64_t>(previous) << 32) | ch;
    if (auto it = kerning.find(pair); it != kerning.end()) return it->second;
    _TTF_Font* f = Handle();
    const int k = f ? TTF_GetFontKerningSizeGlyphs32(f, previous, ch) : 0;
    kerning.emplace(pair, k);
    return k;
}

const GlyphPicture* FontFace::Rendered(char32_t ch) {
    auto& st = F();
    const GlyphKey key{this, ch};
    if (auto it = st.glyphIndex.find(key); it != st.glyphIndex.end()) {
        // Splicing moves the entry to the front without copying the picture, and its iterator in
        // glyphIndex stays valid.
        st.glyphs.splice(st.glyphs.begin(), st.glyphs, it->second);
        return it->second->drawn ? &it->second->picture : nullptr;
    }
    CachedGlyph g{key, false, {}};
    if (_TTF_Font* f = Handle()) {
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, ch, SDL_Color{255, 255, 255, 255});
        // The loop below reads 32-bit pixels with alpha in the top byte, so other formats are
        // converted first; otherwise `argb` is `raw` itself.
        SDL_Surface* argb = raw && raw->format->format != SDL_PIXELFORMAT_ARGB8888
                                ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0)
                                : raw;
        if (argb) {
            // Texts tint white glyphs, so the alpha is all a picture needs.
            if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
            g.picture.w = argb->w;
            g.picture.h = argb->h;
            g.picture.coverage.resize(static_cast<std::size_t>(argb->w) * argb->h);
            for (int y = 0; y < argb->h; ++y) {
                // Rows are stepped by pitch because a surface may pad them; the coverage rows are
                // packed without gaps.
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                         static_cast<std::ptrdiff_t>(y) * argb->pitch);
                std::uint8_t* out = &g.picture.coverage[static_cast<std::size_t>(y) * argb->w];
                for (int x = 0; x < argb->w; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
            }
            if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
            g.drawn = true;
            // Freed here only when the conversion made a second surface; `raw` is freed once
            // below.
            if (argb != raw) SDL_FreeSurface(argb);
        }
        if (raw) SDL_FreeSurface(raw);
    }
    st.glyphs.push_front(std::move(g));
    st.glyphIndex.emplace(key, st.glyphs.begin());
    st.glyphBytes += BytesOf(st.glyphs.front());
    // Drops from the least recently used end. The last entry stays even if it alone exceeds the
    // limit, because its picture is about to be returned.
    while (st.glyphBytes > Fonts::kGlyphCacheBytes && st.glyphs.size() > 1) {
        st.glyphBytes -= BytesOf(st.glyphs.back());
        st.glyphIndex.erase(st.glyphs.back().key);
        st.glyphs.pop_back();
    }
    return st.glyphs.front().drawn ? &st.glyphs.front().picture : nullptr;
}

// The answer is stored under the path even when it is the system fallback, so a resource that
// appears later is not noticed until Clear.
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
    // Clamping comes before the key is made, so sizes 0 and 1 share one face.
    size = std::clamp(size, 1, 1000);
    auto key = std::make_pair(file, size);
    auto& faces = F().faces;
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    if (!EnsureTtf()) return nullptr;
    auto face = std::make_unique<FontFace>();
    face->file = file;
    face->size = size;
    TTF_Font* font = face->Handle();
    if (!font) {
        Resources::WarnOnce(file, "font file '" + file + "' could not be opened: " + TTF_GetError());
        faces[key] = nullptr;
        return nullptr;
    }
    face->ascent = TTF_FontAscent(font);
    // SDL_ttf reports the descent as negative, the face keeps it positive: -5 becomes 5.
    face->descent = -TTF_FontDescent(font);
    face->lineSkip = TTF_FontLineSkip(font);
    face->height = TTF_FontHeight(font);
    FontFace* raw = face.get();
    faces[key] = std::move(face);
    return raw;
}

std::string Fonts::FallbackFile() { return ResolveFile(kFallbackFontPath); }

FontFace* Fonts::FallbackFace(int size) {
    // Tries the fallback resource's file first, then the system file; the result is null when
    // neither opens.
    if (FontFace* f = Face(FallbackFile(), size)) return f;
    return Face(kSystemFallbackFile, size);
}

void Fonts::Clear() {
    DropGlyphs();
    // Fonts are closed before `files` is emptied, since they read from those bytes until then.
    // FontFace pointers handed out earlier are dead after this call.
    for (auto& [file, open] : F().open) CloseFont(open);
    F().open.clear();
    F().faces.clear();
    F().resolved.clear();
    F().files.clear();
}

std::size_t Fonts::OpenFaceCount() { return F().openFaces; }
std::size_t Fonts::FaceCount() { return F().faces.size(); }
std::size_t Fonts::GlyphCacheBytes() { return F().glyphBytes; }

}  // namespace Engine
