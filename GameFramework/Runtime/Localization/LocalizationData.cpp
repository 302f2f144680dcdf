/*
 * Holds two independent lookup tables, one for texts and one for pictures. Texts come from
 * parsing, pictures are added afterwards by SetSprites(), and the lookups report a miss through
 * their return value.
 */
#include "GameFramework/Runtime/Localization/LocalizationData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/render/Sprite.h"

namespace GameFramework::Localization {

LocalizationData LocalizationData::FromJson(std::string_view json) {
    // Malformed text throws the JSON library's parse error, while a wrong shape throws
    // std::invalid_argument, so a caller must expect both.
    auto doc = nlohmann::json::parse(json);
    if (!doc.is_object()) throw std::invalid_argument("a localization table is a JSON object");
    LocalizationData data;
    auto it = doc.find("localization");
    // A missing or null member is accepted and gives an empty table.
    if (it == doc.end() || it->is_null()) return data;
    if (!it->is_object()) throw std::invalid_argument("\"localization\" is not an object");
    for (auto& [key, value] : it->items()) {
        if (value.is_string()) data.textMap.emplace(key, value.get<std::string>());
    }
    return data;
}

void LocalizationData::SetSprites(const std::vector<Engine::SpritePtr>& sprites) {
    for (auto& sprite : sprites) {
        // Null pictures are skipped. Repeated calls add to the map and never replace an entry.
        if (sprite) spriteMap.emplace(sprite->name, sprite);
    }
}

bool LocalizationData::TryGetText(const std::string& key, std::string& text) const {
    auto it = textMap.find(key);
    if (it == textMap.end()) {
        // A miss also clears the output, so the caller cannot mistake an old text for a result.
        text.clear();
        return false;
    }
    text = it->second;
    return true;
}

bool LocalizationData::TryGetSprite(const std::string& key, Engine::SpritePtr& sprite) const {
    auto it = spriteMap.find(key);
    if (it == spriteMap.end()) {
        sprite.reset();
        return false;
    }
    sprite = it->second;
    return true;
}

}  // namespace GameFramework::Localization
