/*
 * Keeps one selection entry per language as a single stored record. Callers get the map by
 * reference and edit it in place, Fields pairs it with its stored name for a visitor, and the
 * container supplies the record's path and an empty record as the default.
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
#include "game/Storage/LanguageSelectInfo.h"

namespace Brindle::Storage {

// Key Brindle_User_category.
class CategoryData : public GameFramework::Storage::StorageRecord<CategoryData> {
public:
    class Container;

    // Collection: reading marks the record dirty.
    std::map<GameFramework::Localization::Language, LanguageSelectInfo>& LanguageSelectInfos() { return GetPropertyDirty(languageSelectInfos); }
    // Replaces the whole map: a language missing from v loses its entry.
    void SetLanguageSelectInfos(std::map<GameFramework::Localization::Language, LanguageSelectInfo> v) { SetPropertyDirty(languageSelectInfos, std::move(v)); }

    template <typename V>
    void Fields(V& v) {
        v("languageSelectInfos", languageSelectInfos);
    }

private:
    std::map<GameFramework::Localization::Language, LanguageSelectInfo> languageSelectInfos;
};

// Defined after the record, not inside it, because make_unique needs CategoryData to be complete.
class CategoryData::Container : public GameFramework::Storage::StorageDataContainerOf<CategoryData> {
public:
    using StorageDataContainerOf::StorageDataContainerOf;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserCategoryDataPath(); }
    std::unique_ptr<CategoryData> GetDefaultData() const override { return std::make_unique<CategoryData>(); }
};

}  // namespace Brindle::Storage
