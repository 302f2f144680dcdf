#pragma once
// Sprite atlases: one picture "<path>.png" and its manifest "<path>.atlas.json":
//   {"sprites": {"name": {"x": 0, "y": 0, "w": 64, "h": 64,
//                         "border": [left, bottom, right, top], "pivot": [0.5, 0.5]}}}
// x and y are pixels from the top-left corner of the picture; border (for sliced drawing)
// is optional and defaults to none; pivot is a fraction of the sprite, default its centre.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Images.h"

namespace Engine {

struct AtlasSprite {
    std::string name;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top
    std::array<float, 2> pivot{0.5f, 0.5f};
};

struct SpriteAtlasData {
    std::string path;
    std::shared_ptr<const ImageData> image;
    // In the manifest's order.
    std::vector<AtlasSprite> sprites;

    // Handed-out copies carry this 7-character suffix after the sprite's name.
    static constexpr const char* kCopySuffix = " (copy)";

    // The first sprite of that name.
    bool TryGetSprite(const std::string& name, AtlasSprite& sprite) const;
    // Copies of all sprites, in manifest order, each named name + kCopySuffix.
    std::vector<AtlasSprite> GetSprites() const;
};

class SpriteAtlases {
public:
    // Reads a manifest for a picture of the given size. Sprites that are malformed or lie
    // outside the picture are left out and described in `warnings`. False when the text is
    // not a manifest at all.
    static bool ParseManifest(const std::string& json, int imageW, int imageH,
                              std::vector<AtlasSprite>& sprites, std::vector<std::string>& warnings);

    // The atlas at `path`, loaded once and kept. Missing or broken: false, logged once.
    static bool TryLoad(const std::string& path, std::shared_ptr<const SpriteAtlasData>& atlas);
    static void ClearCache();
};

}  // namespace Engine
