/*
 * Makes sprites from images, resource paths and atlases, and converts their pixel rectangles to
 * texture coordinates. Load and FromAtlas share one cache, keyed by the path or by atlas path, "#"
 * and sprite name, while FromImage makes a new sprite at each call. Only successes are stored, so
 * a failed lookup is tried again next time.
 */
#include "engine/render/Sprite.h"

#include <map>

#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"

namespace Engine {
namespace {
std::map<std::string, SpritePtr>& Cache() {
    static auto* cache = new std::map<std::string, SpritePtr>();
    return *cache;
}
}  // namespace

// A sprite at x 32 with w 16 in an image 128 wide spans u 0.25 to 0.375. Without a usable image
// the edges fall back to 0 and 1.
float Sprite::u0() const { return image && image->w > 0 ? static_cast<float>(x) / image->w : 0.0f; }
float Sprite::u1() const { return image && image->w > 0 ? static_cast<float>(x + w) / image->w : 1.0f; }
float Sprite::v0() const { return image && image->h > 0 ? static_cast<float>(y) / image->h : 0.0f; }
float Sprite::v1() const { return image && image->h > 0 ? static_cast<float>(y + h) / image->h : 1.0f; }

SpritePtr Sprite::FromImage(std::shared_ptr<const ImageData> image, std::string name) {
    if (!image) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->w = image->w;
    s->h = image->h;
    s->image = std::move(image);
    return s;
}

SpritePtr Sprite::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto image = Images::LoadSprite(path);
    SpritePtr s = image ? FromImage(image, path) : nullptr;
    if (s) cache[path] = s;
    return s;
}

SpritePtr Sprite::FromAtlas(const std::string& atlasPath, const std::string& spriteName) {
    std::string key = atlasPath + "#" + spriteName;
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const SpriteAtlasData> atlas;
    if (!SpriteAtlases::TryLoad(atlasPath, atlas)) return nullptr;
    AtlasSprite a;
    if (!atlas->TryGetSprite(spriteName, a)) {
        Resources::WarnOnce(key, "sprite '" + spriteName + "' is not in atlas '" + atlasPath + "'");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = spriteName;
    s->image = atlas->image;
    s->x = a.x;
    s->y = a.y;
    s->w = a.w;
    s->h = a.h;
    s->border = a.border;
    s->pivot = {a.pivot[0], a.pivot[1]};
    cache[key] = s;
    return s;
}

// Sprites still held elsewhere live on through their shared pointers. A later load makes a new
// object, which Image::SetSprite treats as a change even for the same path.
void Sprite::ClearCache() { Cache().clear(); }

}  // namespace Engine
