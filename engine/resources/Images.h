#pragma once
// Image decoding into plain RGBA pixels (PNG through SDL2_image, WebP through libwebp), and
// the cache of sprites loaded by resource path. The renderer turns pixels into textures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct ImageDecodeAhead;

// Pixels row by row from the top, 4 bytes per pixel in the order R, G, B, A.
// A picture from the resources stays compressed (`encoded`, PNG or WebP) until the renderer
// asks for its pixels, and gives them up again once they are in a texture: decoded, the
// full-screen backgrounds and the atlases would hold tens of megabytes that a headless run
// never draws.
struct ImageData {
    int w = 0;
    int h = 0;
    // Decoded pixels; empty while the picture is only held compressed.
    mutable std::vector<std::uint8_t> rgba;
    std::vector<std::uint8_t> encoded;

    // The pixels, decoded from `encoded` when needed; empty when they cannot be (logged by
    // the caller). Not thread-safe: the renderer's thread only.
    const std::vector<std::uint8_t>& Pixels() const;
    // Drops decoded pixels that can be decoded again from `encoded`.
    void ReleasePixels() const;
    // Set once decoding `encoded` failed, so it is not tried every frame.
    mutable bool undecodable = false;
    // A decode on a worker (Images::DecodeAhead) that Pixels() takes over.
    mutable std::shared_ptr<ImageDecodeAhead> ahead;
};

class Images {
public:
    static bool DecodePng(const std::uint8_t* data, std::size_t size, ImageData& out);
    static bool DecodeWebP(const std::uint8_t* data, std::size_t size, ImageData& out);
    // Picks the decoder from the data's signature (PNG or WebP).
    static bool Decode(const std::uint8_t* data, std::size_t size, ImageData& out);
    static bool Decode(const std::vector<std::uint8_t>& data, ImageData& out) {
        return Decode(data.data(), data.size(), out);
    }
    // Width and height from a WebP header without decoding the pixels.
    static bool TryGetWebPSize(const std::uint8_t* data, std::size_t size, int& w, int& h);
    // Width and height from a PNG or WebP header.
    static bool TryGetSize(const std::uint8_t* data, std::size_t size, int& w, int& h);
    // Keeps a PNG or WebP picture compressed: `out` gets its size (from the header) and the
    // bytes; the pixels are decoded on first use. False for anything without a sane header.
    static bool Wrap(std::vector<std::uint8_t> bytes, ImageData& out);

    // The sprite at "<path>.png", read once and kept compressed. A missing picture or one
    // without a readable header gives null and is logged once.
    static std::shared_ptr<const ImageData> LoadSprite(const std::string& path);
    static void ClearCache();
    // With a window, loaded pictures are decoded at once on a worker (as they load, off the
    // frame that first draws them and off the main thread) and still give their pixels up once in a texture; headless, they
    // stay compressed until a screenshot draws them. Off until a window's renderer sets it.
    static void SetDecodeOnLoad(bool decode);
    // Decodes the picture's pixels on a worker, for its first Pixels(): that call takes them,
    // waits for a decode under way, or decodes itself when no worker has begun (where the
    // workers' work runs on the main thread between frames, it may not have). Call it before
    // the picture is shared.
    static void DecodeAhead(const std::shared_ptr<const ImageData>& image);
    static bool DecodeOnLoad();
};

}  // namespace Engine
