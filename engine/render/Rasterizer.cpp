#include "engine/render/Rasterizer.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

Letterbox Letterbox::Fit(int outputW, int outputH) {
    Letterbox l;
    if (outputW <= 0 || outputH <= 0) return l;
    l.scale = std::min(outputW / Scene::kDesignWidth, outputH / Scene::kDesignHeight);
    l.offsetX = (outputW - Scene::kDesignWidth * l.scale) * 0.5f;
    l.offsetY = (outputH - Scene::kDesignHeight * l.scale) * 0.5f;
    return l;
}

Vec2 Letterbox::ToCanvas(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, Scene::kDesignHeight - (pixel.y - offsetY) / scale};
}

Vec2 Letterbox::ToPixel(Vec2 canvas) const {
    return {offsetX + canvas.x * scale, offsetY + (Scene::kDesignHeight - canvas.y) * scale};
}

struct Rasterizer::Scratch {
    std::vector<SDL_Vertex> vertices;
};

Rasterizer::Rasterizer(SDL_Renderer* renderer) : renderer_(renderer), scratch_(std::make_unique<Scratch>()) {}

Rasterizer::~Rasterizer() {
    for (auto& [key, e] : textures_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
}

SDL_Texture* Rasterizer::TextureFor(const std::shared_ptr<const ImageData>& image) {
    if (!image || image->w <= 0 || image->h <= 0) return nullptr;
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        if (it->second.image.lock() == image) return it->second.texture;
        // The address was reused by a new image.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->w, image->h);
    if (!t) {
        Log::Warning(std::string("texture could not be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image->rgba.data(), image->w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[image.get()] = {image, t};
    return t;
}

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

void Rasterizer::Render(const DrawList& list, int outputW, int outputH) {
    ++count_;
    DropUnused();
    Letterbox box = Letterbox::Fit(outputW, outputH);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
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
    int currentClip = -2;
    for (const DrawBatch& b : list.batches) {
        if (b.clip != currentClip) {
            currentClip = b.clip;
            if (b.clip < 0) {
                SDL_RenderSetClipRect(renderer_, &canvas);
            } else {
                const Rect& c = list.clips[b.clip];
                Vec2 tl = box.ToPixel({c.xMin(), c.yMax()});
                Vec2 br = box.ToPixel({c.xMax(), c.yMin()});
                SDL_Rect r{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                           static_cast<int>(std::lround(br.x - tl.x)), static_cast<int>(std::lround(br.y - tl.y))};
                SDL_RenderSetClipRect(renderer_, &r);
            }
        }
        SDL_Texture* tex = b.texture ? TextureFor(b.texture) : nullptr;
        if (b.texture && !tex) continue;
        SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()),
                           list.indices.data() + b.firstIndex, b.indexCount);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace Engine
