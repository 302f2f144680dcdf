/*
 * Composes resource locations from fixed folder names and enumeration names, and returns them as
 * parts, not as one joined string. The path functions differ in the parts they list, and all of
 * them go through Get, so Path::GetPathArray is applied in one place. StorageSystem then hands the
 * parts to a loader, directly or after Path::GetResourcePath.
 */
#pragma once
// Where every packaged resource lives. Enumerations appear in paths by their names.
#include <string>
#include <string_view>

#include "GameFramework/Runtime/Localization/Language.h"
#include "GameFramework/Runtime/Storage/Path.h"
#include "game/GameMode.h"
#include "game/Strategy/Category/TagType.h"
#include "game/Strategy/Region/RegionType.h"

namespace Brindle::Storage {

class ResourcePath {
public:
    using PathParts = GameFramework::Storage::PathParts;

    static inline const std::string Base = "Brindle";
    // Handed to the contrast resolver together with Base; no function in this class puts it into a
    // path.
    static inline const std::string ContrastBase = "BrindleContrast";
    static inline const std::string Configs = "Configs";
    static inline const std::string Levels = "Levels";
    static inline const std::string Localizations = "Localizations";
    static inline const std::string Texts = "Texts";
    static inline const std::string Sprites = "Sprites";
    static inline const std::string Prefabs = "Prefabs";
    static inline const std::string Background = "Background";
    static inline const std::string View = "View";
    static inline const std::string Test = "Test";
    static inline const std::string Images = "Images";
    // The file at the end of a level path, while Levels is the folder near its start.
    static inline const std::string LevelFile = "Level";
    static inline const std::string ConfigFile = "Config";
    static inline const std::string TestViewFile = "TestView";

    static PathParts ConfigPath() { return Get({Base, Configs, ConfigFile}); }
    // The game mode is not part of the path.
    static PathParts GetLevelPath(GameFramework::Localization::Language language, Strategy::Region::RegionType regionType,
                                  Strategy::Category::TagType tagType, GameMode mode);
    static PathParts GetLocalizationTextPath(GameFramework::Localization::Language language);
    static PathParts GetLocalizationSpritePath(GameFramework::Localization::Language language);
    // Any enumeration with ToString beside it (BackgroundType, ViewType).
    template <typename BackgroundType>
    static PathParts GetBackgroundPath(BackgroundType background) {
        return Get({Base, Prefabs, Background, std::string(ToString(background))});
    }
    // The unqualified ToString call is also looked up in the enumeration's own namespace, so a new
    // view type needs no change here.
    template <typename ViewType>
    static PathParts GetViewPath(ViewType view) {
        return Get({Base, Prefabs, View, std::string(ToString(view))});
    }
    // The parts below the base that the contrast manager turns into a path.
    template <typename ViewType>
    static PathParts GetContrastViewParts(ViewType view) {
        return Get({Prefabs, View, std::string(ToString(view))});
    }
    static PathParts GetImageDirectoryPath() { return Get({Base, Images}); }
    // The name becomes one part as it is: cat is passed on as Brindle, Images, cat.
    static PathParts GetImagePath(const std::string& imageName) { return Get({Base, Images, imageName}); }
    static PathParts TestViewPath() { return Get({Base, Prefabs, Test, TestViewFile}); }

private:
    // Takes the parts by value so that the temporary lists built by the callers can be moved on.
    static PathParts Get(PathParts parts) { return GameFramework::Storage::Path::GetPathArray(std::move(parts)); }
};

}  // namespace Brindle::Storage
