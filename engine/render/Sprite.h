#pragma once
// A picture to draw: a rectangle of a decoded image (a whole picture or one sprite of an
// atlas) with its nine-slice border and pivot.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Images.h"

namespace Engine {

struct Sprite {
    std::string name;
    std::shared_ptr<const ImageData> image;
    // Pixels of the image, from its top-left corner.
    int x = 0, y = 0, w = 0, h = 0;
    std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top
    Vec2 pivot{0.5f, 0.5f};

    Vec2 size() const { return {static_cast<float>(w), static_cast<float>(h)}; }
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
    // Texture coordinates of the sprite's edges (0..1 across the image, v from the top).
    float u0() const;
    float u1() const;
    float v0() const;  // top
    float v1() const;  // bottom

    // The whole of a decoded image (e.g. a question picture).
    static std::shared_ptr<const Sprite> FromImage(std::shared_ptr<const ImageData> image, std::string name = {});
    // The picture "<path>.png" from the resources; null when missing (logged once).
    static std::shared_ptr<const Sprite> Load(const std::string& path);
    // One sprite of the atlas at `atlasPath`; null when the atlas or the sprite is missing.
    static std::shared_ptr<const Sprite> FromAtlas(const std::string& atlasPath, const std::string& spriteName);
    static void ClearCache();
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Engine
