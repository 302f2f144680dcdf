/*
 * Holds the chosen language and three switches that start on. The default language comes from
 * outside: the container keeps a reference to RecordDefaults and reads it when a default record is
 * asked for, so a language changed before then is the one used. The RecordDefaults object
 * therefore has to outlive the container.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFramework/Runtime/Storage/StorageDataContainer.h"
#include "game/Storage/StorageDataPath.h"
#include "GameFramework/Runtime/Localization/Language.h"
#include "game/Storage/RecordDefaults.h"

namespace Brindle::Storage {

// Key Brindle_User_Settings. The default language is the configuration's.
class SettingsData : public GameFramework::Storage::StorageRecord<SettingsData> {
public:
    class Container;
    // The container passes the configured language; English applies when no argument is given.
    explicit SettingsData(GameFramework::Localization::Language defaultLanguage = GameFramework::Localization::Language::English) : language(defaultLanguage) {}

    // Inside this class the plain name Language means this method, hence the full type name.
    GameFramework::Localization::Language Language() const { return language; }
    void SetLanguage(GameFramework::Localization::Language v) { SetProperty(language, v); }
    bool MusicEnable() const { return musicEnable; }
    void SetMusicEnable(bool v) { SetProperty(musicEnable, v); }
    bool SoundEnable() const { return soundEnable; }
    void SetSoundEnable(bool v) { SetProperty(soundEnable, v); }
    bool NotificationEnable() const { return noticationEnable; }
    void SetNotificationEnable(bool v) { SetProperty(noticationEnable, v); }

    template <typename V>
    void Fields(V& v) {
        v("language", language);
        v("musicEnable", musicEnable);
        v("soundEnable", soundEnable);
        // Saved values are kept under this exact spelling, which differs from that of the
        // accessors; another string would not find them.
        v("noticationEnable", noticationEnable);
    }

private:
    GameFramework::Localization::Language language;
    bool musicEnable = true;
    bool soundEnable = true;
    bool noticationEnable = true;
};

class SettingsData::Container : public GameFramework::Storage::StorageDataContainerOf<SettingsData> {
public:
    // Written out, not inherited from the base, because the reference member has to be bound here.
    Container(GameFramework::Storage::StorageDataContainer* parent, const RecordDefaults& defaults_)
        : StorageDataContainerOf(parent), defaults(defaults_) {}
    const RecordDefaults& defaults;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserSettingsDataPath(); }
    std::unique_ptr<SettingsData> GetDefaultData() const override { return std::make_unique<SettingsData>(defaults.defaultLanguage); }
};

}  // namespace Brindle::Storage
