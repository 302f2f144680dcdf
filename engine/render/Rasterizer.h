#pragma once
// Turns a draw list into pixels on an SDL renderer: the design canvas scaled to fit the
// output and centred (the letterbox bars are black, or the colour the build names). Keeps
// one texture per image.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace Engine {

// Where the canvas lands in an output of the given pixel size.
struct Letterbox {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;
    static Letterbox Fit(int outputW, int outputH);
    // Output pixel (y down) to canvas point (y up), and back.
    Vec2 ToCanvas(Vec2 pixel) const;
    Vec2 ToPixel(Vec2 canvas) const;
};

class Rasterizer {
public:
    explicit Rasterizer(SDL_Renderer* renderer);
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    void Render(const DrawList& list, int outputW, int outputH);
    // How many times Render ran.
    int count() const { return count_; }
    // Keeps the last frame in a texture of the output's size and draws again only what
    // changed from the list drawn last (a window: a countdown fading one segment costs that
    // segment, not the screen). Without render targets every frame is drawn whole.
    // `screenKeeps`: the output keeps its pixels between frames (a single-buffered window),
    // so only the changed ones are copied over; otherwise the kept frame is copied whole.
    void SetRetained(bool on, bool screenKeeps = false);
    // The kept frame is lost (window exposed, resized, device reset): the next is drawn whole.
    void Invalidate() { keptValid_ = false; }
    // Pixels drawn again by the last Render (the output's, when drawn whole).
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    const PixelRect& lastDrawn() const { return lastDrawn_; }
    // Axis-aligned quads as blits (default) or everything as triangles (for comparison).
    void SetBlitQuads(bool on) { blitQuads_ = on; }

private:
    SDL_Texture* TextureFor(const std::shared_ptr<const ImageData>& image);
    void DropUnused();
    void RenderBatch(const DrawList& list, const Engine::DrawBatch& batch, SDL_Texture* tex);
    // Every batch, in order; with `damage`, only within those pixels.
    void DrawBatches(const DrawList& list, const Letterbox& box, const SDL_Rect* damage);
    bool TryBlitQuad(const DrawList& list, const int* indices, SDL_Texture* tex, int texW, int texH);

    struct Entry {
        std::weak_ptr<const ImageData> image;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const ImageData*, Entry> textures_;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    // The kept frame and the list it shows.
    bool EnsureKept(int outputW, int outputH);
    void DropKept();
    SDL_Texture* kept_ = nullptr;
    int keptW_ = 0, keptH_ = 0;
    DrawList keptList_;
    bool retained_ = false;
    bool screenKeeps_ = false;
    bool keptValid_ = false;
    PixelRect lastDrawn_;
    int count_ = 0;
    bool blitQuads_ = true;
    bool snap_ = true;
};

}  // namespace Engine
