#pragma once
// The texts and pictures of one language. The text resource is a JSON object with one
// member, "localization", an object of key/text pairs; pictures come from the language's atlas.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

namespace Engine {
struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;
}  // namespace Engine

namespace GameFramework::Localization {

class LocalizationData {
public:
    LocalizationData() = default;
    explicit LocalizationData(std::map<std::string, std::string> texts) : textMap(std::move(texts)) {}

    // Reads the text resource; throws on text that is not such an object (a member that is
    // not a string is skipped).
    static LocalizationData FromJson(std::string_view json);

    // Adds each picture under its name unless the name is already present (the first wins).
    void SetSprites(const std::vector<Engine::SpritePtr>& sprites);

    bool TryGetText(const std::string& key, std::string& text) const;
    bool TryGetSprite(const std::string& key, Engine::SpritePtr& sprite) const;

    const std::map<std::string, std::string>& TextMap() const { return textMap; }
    const std::map<std::string, Engine::SpritePtr>& SpriteMap() const { return spriteMap; }

private:
    std::map<std::string, std::string> textMap;
    std::map<std::string, Engine::SpritePtr> spriteMap;  // not serialized
};

}  // namespace GameFramework::Localization
