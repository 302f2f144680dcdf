/*
 * Draws a DrawList through an SDL renderer, scaled to fit the output and centred between bars.
 * Render picks the pixels to redraw, the whole output or just the changed area, paints the bar
 * colour there and hands over to DrawBatches, which converts vertices to pixels, sets clips and
 * passes batches to RenderBatch. That draws plain quads as rectangles through TryBlitQuad and the
 * rest as triangles. Textures are uploaded on first use and cached by image address. With
 * retention on, frames are drawn into a kept texture, and its list is remembered so that the next
 * one can be compared with it.
 */
#include "engine/render/Rasterizer.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#ifndef BRINDLE_BAR_COLOR
// Read as 0xRRGGBB: Render takes red from the top byte, so 0x102030 would give 16, 32, 48. The
// build may define it beforehand.
#define BRINDLE_BAR_COLOR 0x000000
#endif

namespace Engine {

// The smaller of the two ratios wins, so the whole design fits and the spare space is split
// evenly. If the design were 1000 by 2000, an output of 600 by 1000 would give scale min(0.6, 0.5)
// = 0.5 and offsets 50 and 0.
Letterbox Letterbox::Fit(int outputW, int outputH) {
    Letterbox l;
    // No zero or negative scale is computed here, which matters because ToCanvas divides by the
    // scale.
    if (outputW <= 0 || outputH <= 0) return l;
    l.scale = std::min(outputW / Scene::kDesignWidth, outputH / Scene::kDesignHeight);
    l.offsetX = (outputW - Scene::kDesignWidth * l.scale) * 0.5f;
    l.offsetY = (outputH - Scene::kDesignHeight * l.scale) * 0.5f;
    return l;
}

// The inverse of ToPixel. Pixels count y downwards and the canvas upwards, hence the subtraction
// from the design height. A point on the bars is not clamped; it comes out beyond the design's
// edges.
Vec2 Letterbox::ToCanvas(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, Scene::kDesignHeight - (pixel.y - offsetY) / scale};
}

Vec2 Letterbox::ToPixel(Vec2 canvas) const {
    return {offsetX + canvas.x * scale, offsetY + (Scene::kDesignHeight - canvas.y) * scale};
}

// Pixel-space copies of the list's vertices, at the same indices as in the list. It is a member so
// that its memory is reused from frame to frame.
struct Rasterizer::Scratch {
    std::vector<SDL_Vertex> vertices;
};

Rasterizer::Rasterizer(SDL_Renderer* renderer) : renderer_(renderer), scratch_(std::make_unique<Scratch>()) {
    // A failed query counts as a software renderer, so edges are snapped in that case too.
    SDL_RendererInfo info;
    // The software renderer rounds every blit on its own; snapping the edges first keeps
    // neighbouring pieces seamless. A GPU takes fractional rectangles as they are.
    snap_ = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The renderer is not destroyed here and must still exist when this runs, since its textures are
// freed first.
Rasterizer::~Rasterizer() {
    DropKept();
    for (auto& [key, e] : textures_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
}

// Returns a texture the cache owns, or null when the picture has no area, its pixels are not
// usable or SDL cannot create the texture. Failures are not cached, so the next batch with that
// picture tries again.
SDL_Texture* Rasterizer::TextureFor(const std::shared_ptr<const ImageData>& image) {
    if (!image || image->w <= 0 || image->h <= 0) return nullptr;
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        // The address alone does not prove it is the same picture; the weak reference does, as it
        // no longer locks once the old image is gone.
        if (it->second.image.lock() == image) return it->second.texture;
        // The address was reused by a new image.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    // Read before Pixels() is called, so the warning below is skipped for a picture that was
    // already marked undecodable.
    const bool wasUndecodable = image->undecodable;
    const std::vector<std::uint8_t>& pixels = image->Pixels();
    // Four bytes a pixel: a 64 by 32 picture needs 8192. SDL_UpdateTexture reads that much
    // whatever the buffer holds, so a wrong size must stop here.
    if (pixels.size() != static_cast<std::size_t>(image->w) * static_cast<std::size_t>(image->h) * 4) {
        if (!image->encoded.empty() && !wasUndecodable) Log::Warning("a picture cannot be decoded; it is not drawn");
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->w, image->h);
    if (!t) {
        Log::Warning(std::string("texture could not be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), image->w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[image.get()] = {image, t};
    // The texture has them now; a compressed picture can give its pixels up.
    image->ReleasePixels();
    return t;
}

// The second flag counts only while retention is on. It is the caller's word that the output still
// shows the last frame, and lets Render copy just the changed pixels.
void Rasterizer::SetRetained(bool on, bool screenKeeps) {
    retained_ = on;
    screenKeeps_ = on && screenKeeps;
    if (!on) DropKept();
}

// The texture, its size and its list go together, so the next Render cannot compare against a
// frame that no longer exists. Calling it with nothing kept is harmless.
void Rasterizer::DropKept() {
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    keptW_ = keptH_ = 0;
    keptValid_ = false;
    keptList_.Clear();
}

// True when a kept texture of exactly this size is ready. A new one has no defined content, but
// DropKept has cleared keptValid_, so the first frame on it is drawn whole.
bool Rasterizer::EnsureKept(int outputW, int outputH) {
    if (kept_ && keptW_ == outputW && keptH_ == outputH) return true;
    DropKept();
    if (outputW <= 0 || outputH <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputW, outputH);
    if (!kept_) {
        Log::Warning(std::string("no texture to keep the frame in; every frame is drawn whole: ") + SDL_GetError());
        // Creation is not tried again until SetRetained turns retention back on.
        retained_ = false;
        return false;
    }
    // The copy to the output must replace pixels, not blend with them, and at equal size it needs
    // no filtering.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    keptW_ = outputW;
    keptH_ = outputH;
    return true;
}

// The cache holds pictures weakly, so an expired entry means nobody else uses the picture and its
// texture can go.
void Rasterizer::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// An absolute tolerance, used alike for output pixels, picture pixels and 0..1 texture
// coordinates.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Compares the bounding box of the batch's vertices, not its triangles, so it may say yes to a
// batch that misses the area. For an area starting at x = 10, a batch ending at 9.2 counts as
// touching and one ending at 8.5 does not.
bool Touches(const DrawBatch& b, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
             const SDL_Rect& r) {
    if (b.indexCount <= 0) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
        const SDL_FPoint& p = verts[static_cast<std::size_t>(indices[static_cast<std::size_t>(i)])].position;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // A pixel is drawn where its centre falls inside; a pixel of slack either way.
    return x1 + 1 >= static_cast<float>(r.x) && x0 - 1 <= static_cast<float>(r.x + r.w) &&
           y1 + 1 >= static_cast<float>(r.y) && y0 - 1 <= static_cast<float>(r.y + r.h);
}

}  // namespace

// True means the quad is dealt with, even if nothing was drawn; false means the caller must draw
// it as triangles. It reads pixel positions from the scratch vertices, so DrawBatches must have
// filled them for this same list.
bool Rasterizer::TryBlitQuad(const DrawList& list, const int* idx, SDL_Texture* tex, int texW, int texH) {
    // Quads come as (b, b+1, b+2, b, b+2, b+3): bottom-left, top-left, top-right, bottom-right.
    int b0 = idx[0];
    if (idx[1] != b0 + 1 || idx[2] != b0 + 2 || idx[3] != b0 || idx[4] != b0 + 2 || idx[5] != b0 + 3) return false;
    const SDL_Vertex* v = &scratch_->vertices[static_cast<std::size_t>(b0)];
    const SDL_Vertex &bl = v[0], &tl = v[1], &tr = v[2], &br = v[3];
    if (!Near(bl.position.x, tl.position.x) || !Near(tr.position.x, br.position.x) ||
        !Near(tl.position.y, tr.position.y) || !Near(bl.position.y, br.position.y)) {
        return false;
    }
    const UIVertex* u = &list.vertices[static_cast<std::size_t>(b0)];
    // A fill or a copy takes a single colour, so a gradient needs triangles.
    if (!(u[0].color == u[1].color && u[0].color == u[2].color && u[0].color == u[3].color)) return false;
    if (tr.position.x <= tl.position.x || bl.position.y <= tl.position.y) return false;  // mirrored
    SDL_FRect dst{tl.position.x, tl.position.y, tr.position.x - tl.position.x, bl.position.y - tl.position.y};
    if (snap_) {
        // Edges are rounded, not sizes, so a shared edge lands on the same pixel: 0..10.4 and
        // 10.4..20.6 become 0..10 and 10..21.
        float x0 = std::round(dst.x), x1 = std::round(dst.x + dst.w);
        float y0 = std::round(dst.y), y1 = std::round(dst.y + dst.h);
        if (x1 <= x0 || y1 <= y0) return true;  // thinner than a pixel: nothing to draw
        dst = {x0, y0, x1 - x0, y1 - y0};
    }
    const Color32 c = u[0].color;
    if (!tex) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    if (!Near(bl.tex_coord.x, tl.tex_coord.x) || !Near(tr.tex_coord.x, br.tex_coord.x) ||
        !Near(tl.tex_coord.y, tr.tex_coord.y) || !Near(bl.tex_coord.y, br.tex_coord.y)) {
        return false;
    }
    // Texture coordinates become picture pixels: 0.25 to 0.5 across a width of 128 is 32 to 64, a
    // source 32 wide.
    float sx0 = tl.tex_coord.x * texW, sx1 = tr.tex_coord.x * texW;
    float sy0 = tl.tex_coord.y * texH, sy1 = bl.tex_coord.y * texH;
    SDL_Rect src{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
                 static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
    // Only whole pixels of the picture can be blitted; fractions go to the triangles.
    if (src.w <= 0 || src.h <= 0 || !Near(static_cast<float>(src.x), sx0) || !Near(static_cast<float>(src.w), sx1 - sx0) ||
        !Near(static_cast<float>(src.y), sy0) || !Near(static_cast<float>(src.h), sy1 - sy0)) {
        return false;
    }
    // The tint is state of the cached texture, which other batches share, so it is set back to
    // neutral after the copy.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

void Rasterizer::RenderBatch(const DrawList& list, const Engine::DrawBatch& b, SDL_Texture* tex) {
    auto& verts = scratch_->vertices;
    int texW = b.texture ? b.texture->w : 0, texH = b.texture ? b.texture->h : 0;
    const int* first = list.indices.data() + b.firstIndex;
    // Axis-aligned quads are blitted (much faster on the software renderer); the rest
    // (rotated, radial fills, mixed colours) are drawn as triangles, in order.
    int pending = 0, pendingCount = 0;
    // The list's indices count from its first vertex, so the whole vertex buffer is passed for any
    // run of them.
    auto flush = [&] {
        if (pendingCount > 0) {
            SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), first + pending, pendingCount);
        }
        pendingCount = 0;
    };
    int i = 0;
    for (; i + 6 <= b.indexCount; i += 6) {
        if (blitQuads_ && TryBlitQuad(list, first + i, tex, texW, texH)) {
            flush();
            pending = i + 6;
            continue;
        }
        if (pendingCount == 0) pending = i;
        pendingCount += 6;
    }
    // Fewer than six indices cannot form a quad. With 15, the loop stops at 12 and the last three
    // go out as a triangle.
    if (i < b.indexCount) {
        if (pendingCount == 0) pending = i;
        pendingCount += b.indexCount - i;
    }
    flush();
}

void Rasterizer::Render(const DrawList& list, int outputW, int outputH) {
    ++count_;
    DropUnused();
    Letterbox box = Letterbox::Fit(outputW, outputH);
    const bool keep = retained_ && EnsureKept(outputW, outputH);
    if (keep && SDL_SetRenderTarget(renderer_, kept_) != 0) {
        Log::Warning(std::string("the kept frame cannot be drawn on; every frame is drawn whole: ") + SDL_GetError());
        // With retention off, the nested call cannot reach this branch again, so it goes only one
        // level deep.
        SetRetained(false);
        Render(list, outputW, outputH);
        return;
    }
    // What to draw again: everything, or the pixels of the triangles that changed (with a
    // margin for the filtering of scaled pictures).
    SDL_Rect damage{0, 0, outputW, outputH};
    bool whole = true;
    Rect area;
    // Without a valid kept frame, or when ChangedArea gives no answer, everything is redrawn. An
    // empty area leaves the damage empty and nothing is drawn.
    if (keep && keptValid_ && DrawList::ChangedArea(keptList_, list, area)) {
        whole = false;
        damage = {0, 0, 0, 0};
        if (area.w > 0 && area.h > 0) {
            Vec2 tl = box.ToPixel({area.xMin(), area.yMax()});
            Vec2 br = box.ToPixel({area.xMax(), area.yMin()});
            constexpr int kMargin = 2;
            // Rounded outwards, then widened: edges at 10.4 and 20.2 give x = 10 - 2 = 8 and a
            // width of 21 + 2 - 8 = 15.
            SDL_Rect r{static_cast<int>(std::floor(tl.x)) - kMargin, static_cast<int>(std::floor(tl.y)) - kMargin, 0, 0};
            r.w = static_cast<int>(std::ceil(br.x)) + kMargin - r.x;
            r.h = static_cast<int>(std::ceil(br.y)) + kMargin - r.y;
            const SDL_Rect output{0, 0, outputW, outputH};
            if (!SDL_IntersectRect(&r, &output, &damage)) damage = {0, 0, 0, 0};
        }
    }
    lastDrawn_ = {damage.x, damage.y, damage.w, damage.h};
    // The bars: black, unless the build names another colour (the browser's page).
    constexpr unsigned kBars = BRINDLE_BAR_COLOR;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (kBars >> 16) & 0xff, (kBars >> 8) & 0xff, kBars & 0xff, 255);
    if (whole) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    } else if (damage.w > 0 && damage.h > 0) {
        // Clearing ignores the clip: fill just the damaged pixels.
        SDL_RenderSetClipRect(renderer_, &damage);
        SDL_RenderFillRect(renderer_, &damage);
    }
    if (whole || (damage.w > 0 && damage.h > 0)) DrawBatches(list, box, whole ? nullptr : &damage);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (keep) {
        SDL_SetRenderTarget(renderer_, nullptr);
        if (screenKeeps_ && !whole) {
            // The window still shows the last frame: only the changed pixels go over.
            if (damage.w > 0 && damage.h > 0) SDL_RenderCopy(renderer_, kept_, &damage, &damage);
        } else {
            SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
        }
        // Must match what the kept texture now shows, as the next frame's changed area is measured
        // against it.
        keptList_ = list;
        keptValid_ = true;
    }
}

// Draws to whatever target Render has set. A null damage means the whole output; otherwise each
// clip is cut down to the damaged rectangle.
void Rasterizer::DrawBatches(const DrawList& list, const Letterbox& box, const SDL_Rect* damage) {
    // Untextured triangles blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    auto& verts = scratch_->vertices;
    verts.resize(list.vertices.size());
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        const UIVertex& v = list.vertices[i];
        Vec2 p = box.ToPixel(v.position);
        verts[i].position = {p.x, p.y};
        verts[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        verts[i].tex_coord = {v.uv.x, v.uv.y};
    }
    // The canvas itself clips, so nothing spills into the letterbox bars.
    SDL_Rect canvas{static_cast<int>(std::floor(box.offsetX)), static_cast<int>(std::floor(box.offsetY)),
                    static_cast<int>(std::ceil(Scene::kDesignWidth * box.scale)),
                    static_cast<int>(std::ceil(Scene::kDesignHeight * box.scale))};
    // Stands for "no clip set yet", so the first batch goes through the clip setup.
    int currentClip = -2;
    bool clipEmpty = false;
    for (const DrawBatch& b : list.batches) {
        if (b.clip != currentClip) {
            currentClip = b.clip;
            SDL_Rect r = canvas;
            if (b.clip >= 0) {
                const Rect& c = list.clips[b.clip];
                Vec2 tl = box.ToPixel({c.xMin(), c.yMax()});
                Vec2 br = box.ToPixel({c.xMax(), c.yMin()});
                r = {static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                     static_cast<int>(std::lround(br.x - tl.x)), static_cast<int>(std::lround(br.y - tl.y))};
            }
            // Stays in force for following batches with the same clip, which are skipped without
            // working it out again.
            clipEmpty = false;
            if (damage) {
                SDL_Rect both;
                clipEmpty = !SDL_IntersectRect(&r, damage, &both);
                r = both;
            }
            if (!clipEmpty) SDL_RenderSetClipRect(renderer_, &r);
        }
        if (clipEmpty) continue;
        // Drawing again only a part: batches wholly outside it would draw nothing there.
        if (damage && !Touches(b, verts, list.indices, *damage)) continue;
        SDL_Texture* tex = b.texture ? TextureFor(b.texture) : nullptr;
        // RenderBatch takes a null texture as plain colour, so a picture that failed to load would
        // otherwise show as a solid block.
        if (b.texture && !tex) continue;
        RenderBatch(list, b, tex);
    }
}

}  // namespace Engine
