#pragma once
// Image decoding into plain RGBA pixels (PNG through SDL2_image, WebP through libwebp), and
// the cache of sprites loaded by resource path. The renderer turns pixels into textures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Pixels row by row from the top, 4 bytes per pixel in the order R, G, B, A.
struct ImageData {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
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

    // The sprite at "<path>.png", decoded once and kept. A missing or broken picture gives
    // null and is logged once.
    static std::shared_ptr<const ImageData> LoadSprite(const std::string& path);
    static void ClearCache();
};

}  // namespace Engine
