/*
 * Builds the language-dependent resource paths by turning enumeration values into text with
 * ToString and passing the parts, outermost first, to Get.
 */
#include "game/Storage/ResourcePath.h"

namespace Brindle::Storage {

// The last part is the fixed file name, so language, region and tag alone tell one level file from
// another.
ResourcePath::PathParts ResourcePath::GetLevelPath(GameFramework::Localization::Language language,
                                                   Strategy::Region::RegionType regionType,
                                                   Strategy::Category::TagType tagType, GameMode) {
    return Get({Base, Levels, std::string(ToString(language)), std::string(ToString(regionType)),
                std::string(ToString(tagType)), LevelFile});
}

ResourcePath::PathParts ResourcePath::GetLocalizationTextPath(GameFramework::Localization::Language language) {
    return Get({Base, Localizations, Texts, std::string(ToString(language))});
}

ResourcePath::PathParts ResourcePath::GetLocalizationSpritePath(GameFramework::Localization::Language language) {
    return Get({Base, Localizations, Sprites, std::string(ToString(language))});
}

}  // namespace Brindle::Storage
