/*
 * Loads a picture and its JSON manifest into one shared, read-only atlas and remembers the outcome
 * for each path. TryLoad looks in the cache first; on a miss it reads both files with no lock
 * held, has ParseManifest check the sprites against the picture's size, and stores the result. A
 * failed load is stored too, as a null pointer, so later calls for that path answer false without
 * reading files until ClearCache.
 */
#include "engine/resources/SpriteAtlas.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// A null value marks a path whose load failed; a path not in the map has not been tried. The mutex
// guards the map alone, not the loading.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const SpriteAtlasData>> atlases;
};
Cache& C() {
    static Cache c;
    return c;
}

// The range check comes before the cast because converting a double that int cannot hold is
// undefined. Fractions are cut toward zero, so 12.9 reads as 12. On false, `out` is untouched.
bool ReadInt(const Json& obj, const char* key, int& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return false;
    double v = it->get<double>();
    if (v < -1e9 || v > 1e9) return false;
    out = static_cast<int>(v);
    return true;
}

// An empty file counts as read. After a read error `out` may hold the part that came before it.
bool ReadFile(const std::string& file, std::string& out) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    char buf[8192];
    std::size_t n;
    out.clear();
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace

bool SpriteAtlasData::TryGetSprite(const std::string& name, AtlasSprite& sprite) const {
    for (const auto& s : sprites) {
        if (s.name == name) {
            sprite = s;
            return true;
        }
    }
    return false;
}

std::vector<AtlasSprite> SpriteAtlasData::GetSprites() const {
    std::vector<AtlasSprite> copies = sprites;
    for (auto& s : copies) s.name += kCopySuffix;
    return copies;
}

// `sprites` is emptied only once the text has proved to be a manifest, so on false it keeps its
// old contents. Warnings are appended to what the caller passes in.
bool SpriteAtlases::ParseManifest(const std::string& json, int imageW, int imageH,
                                  std::vector<AtlasSprite>& sprites, std::vector<std::string>& warnings) {
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing.
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    auto list = root.find("sprites");
    if (list == root.end() || !list->is_object()) return false;
    sprites.clear();
    for (auto it = list->begin(); it != list->end(); ++it) {
        const std::string& name = it.key();
        const Json& v = it.value();
        AtlasSprite s;
        s.name = name;
        if (!v.is_object() || !ReadInt(v, "x", s.x) || !ReadInt(v, "y", s.y) || !ReadInt(v, "w", s.w) ||
            !ReadInt(v, "h", s.h)) {
            warnings.push_back("sprite '" + name + "' lacks x, y, w or h");
            continue;
        }
        // The far edge may touch the picture's edge: in a picture 128 wide, a sprite 64 wide fits
        // at x 64 but not at 65.
        if (s.w <= 0 || s.h <= 0 || s.x < 0 || s.y < 0 || s.x > imageW - s.w || s.y > imageH - s.h) {
            warnings.push_back("sprite '" + name + "' lies outside the picture");
            continue;
        }
        // Entries 0 and 2 are left and right and share the width, 1 and 3 are bottom and top and
        // share the height. For a sprite 64 wide, left 40 and right 30 make 70 and are refused; 32
        // and 32 still pass.
        if (auto b = v.find("border"); b != v.end()) {
            bool good = b->is_array() && b->size() == 4;
            for (std::size_t i = 0; good && i < 4; ++i) {
                good = (*b)[i].is_number() && (*b)[i].get<double>() >= 0;
                if (good) s.border[i] = static_cast<int>((*b)[i].get<double>());
            }
            // Borders that overlap would turn the middle of a sliced picture inside out.
            if (good && (s.border[0] + s.border[2] > s.w || s.border[1] + s.border[3] > s.h)) good = false;
            // The loop may have stored some entries before it met the bad one, so all four go back
            // to zero. The sprite itself stays in the list.
            if (!good) {
                warnings.push_back("sprite '" + name + "' has a bad border; drawn unsliced");
                s.border = {0, 0, 0, 0};
            }
        }
        if (auto p = v.find("pivot"); p != v.end()) {
            if (p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number()) {
                s.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
            } else {
                warnings.push_back("sprite '" + name + "' has a bad pivot; centred");
            }
        }
        sprites.push_back(std::move(s));
    }
    return true;
}

bool SpriteAtlases::TryLoad(const std::string& path, std::shared_ptr<const SpriteAtlasData>& atlas) {
    auto& c = C();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.atlases.find(path);
        if (it != c.atlases.end()) {
            atlas = it->second;
            return atlas != nullptr;
        }
    }
    std::shared_ptr<SpriteAtlasData> result;
    std::string png;
    std::string manifest;
    // The resolved file ends in .png; cutting those four characters gives the stem the manifest
    // shares, so "Level.png" leads to "Level.atlas.json".
    if (!Resources::TryResolve(path, ResourceKind::Atlas, png)) {
        Resources::WarnOnce("atlas:" + path, "Sprite atlas not found: " + path);
    } else if (!ReadFile(png.substr(0, png.size() - 4) + ".atlas.json", manifest)) {
        Resources::WarnOnce("atlas:" + path, "Sprite atlas manifest unreadable: " + path);
    } else {
        std::string pngText;
        auto image = std::make_shared<ImageData>();
        // Held compressed unless a window wants it decoded now, on a worker (see
        // Images::SetDecodeOnLoad).
        if (!ReadFile(png, pngText) || !Images::Wrap(std::vector<std::uint8_t>(pngText.begin(), pngText.end()), *image)) {
            Resources::WarnOnce("atlas:" + path, "Sprite atlas picture cannot be decoded: " + path);
        } else {
            if (Images::DecodeOnLoad()) Images::DecodeAhead(image);
            auto data = std::make_shared<SpriteAtlasData>();
            std::vector<std::string> warnings;
            // The bounds check needs the picture's width and height, so the picture must be
            // wrapped before the manifest is parsed.
            if (!ParseManifest(manifest, image->w, image->h, data->sprites, warnings)) {
                Resources::WarnOnce("atlas:" + path, "Sprite atlas manifest is not valid: " + path);
            } else {
                for (const auto& w : warnings) Log::Warning("Sprite atlas " + path + ": " + w);
                data->path = path;
                data->image = std::move(image);
                // Set on this branch alone; every failure above leaves `result` null, and that
                // null is what gets cached.
                result = std::move(data);
            }
        }
    }
    std::lock_guard lock(c.mutex);
    // emplace keeps an entry that is already there. If two threads load the same path at once, the
    // later one drops its own atlas and returns the first, so both share one object.
    auto& slot = c.atlases.emplace(path, result).first->second;
    atlas = slot;
    return atlas != nullptr;
}

// Atlases already handed out live on through their shared pointers. Failed paths are forgotten as
// well and get tried again, though WarnOnce keeps its own memory of what it has logged.
void SpriteAtlases::ClearCache() {
    std::lock_guard lock(C().mutex);
    C().atlases.clear();
}

}  // namespace Engine
