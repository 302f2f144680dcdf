/*
 * Gives each record its place by listing three parts: the base, the application or user group, and
 * the record's name. Containers return these from StoragePaths, so two records with the same parts
 * would share one key.
 */
#pragma once
// The path parts of every record; the preference key is the parts joined with "_".
#include "GameFramework/Runtime/Storage/Path.h"

namespace Brindle::Storage {

class StorageDataPath {
public:
    using PathParts = GameFramework::Storage::PathParts;

    static inline const std::string Base = "Brindle";
    static inline const std::string ApplicationPart = "Application";
    static inline const std::string UserPart = "User";

    // The one path here in the application group; the others are in the user group.
    static PathParts ApplicationVersionDataPath() { return Get({Base, ApplicationPart, "Version"}); }
    static PathParts UserSettingsDataPath() { return Get({Base, UserPart, "Settings"}); }
    // The parts Brindle, User, Player make the key Brindle_User_Player.
    static PathParts UserPlayerDataPath() { return Get({Base, UserPart, "Player"}); }
    static PathParts UserStrategyDataPath() { return Get({Base, UserPart, "Strategy"}); }
    static PathParts UserDailyRewardDataPath() { return Get({Base, UserPart, "DailyReward"}); }
    static PathParts UserRateDataPath() { return Get({Base, UserPart, "Rate"}); }
    static PathParts UserGuideDataPath() { return Get({Base, UserPart, "Guide"}); }
    static PathParts UserWinningStreakDataPath() { return Get({Base, UserPart, "WinningStreak"}); }
    static PathParts UserContrastDataPath() { return Get({Base, UserPart, "Contrast"}); }
    static PathParts UserOtherDataPath() { return Get({Base, UserPart, "Other"}); }
    // Lower case, unlike the others: existing installs have it stored so.
    static PathParts UserCategoryDataPath() { return Get({Base, UserPart, "category"}); }

private:
    // Changing a part changes the key, and a record saved under the former key is then not found.
    static PathParts Get(PathParts parts) { return GameFramework::Storage::Path::GetPathArray(std::move(parts)); }
};

}  // namespace Brindle::Storage
