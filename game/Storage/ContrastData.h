/*
 * Stores two independent settings, one for symbols and one for question categories, each as a user
 * flag with a type, together with an isInitialize flag. The setters go through SetProperty of the
 * record base instead of assigning. Nothing here ties a flag to its type or to isInitialize, so a
 * caller that needs them to agree sets each one.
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
#include "game/Strategy/Contrast/QuestionCategoryType.h"
#include "game/Strategy/Contrast/SymbolType.h"

namespace Brindle::Storage {

// Key Brindle_User_Contrast.
class ContrastData : public GameFramework::Storage::StorageRecord<ContrastData> {
public:
    class Container;

    // False in a newly made record, which lets a caller tell it from one that has been through
    // SetIsInitialize(true).
    bool IsInitialize() const { return isInitialize; }
    void SetIsInitialize(bool v) { SetProperty(isInitialize, v); }
    bool IsSymbolContrastUser() const { return isSymbolContrastUser; }
    void SetIsSymbolContrastUser(bool v) { SetProperty(isSymbolContrastUser, v); }
    Strategy::Contrast::SymbolType SymbolType() const { return symbolType; }
    // Independent of isSymbolContrastUser: turning that flag off leaves the last type in place.
    void SetSymbolType(Strategy::Contrast::SymbolType v) { SetProperty(symbolType, v); }
    bool IsQuestionCategoryContrastUser() const { return isQuestionCategoryContrastUser; }
    void SetIsQuestionCategoryContrastUser(bool v) { SetProperty(isQuestionCategoryContrastUser, v); }
    // The return type carries its namespaces because inside this class the plain name
    // QuestionCategoryType means this method.
    Strategy::Contrast::QuestionCategoryType QuestionCategoryType() const { return questionCategoryType; }
    void SetQuestionCategoryType(Strategy::Contrast::QuestionCategoryType v) { SetProperty(questionCategoryType, v); }

    template <typename V>
    void Fields(V& v) {
        v("isInitialize", isInitialize);
        v("isSymbolContrastUser", isSymbolContrastUser);
        v("symbolType", symbolType);
        v("isQuestionCategoryContrastUser", isQuestionCategoryContrastUser);
        v("questionCategoryType", questionCategoryType);
    }

private:
    bool isInitialize = false;
    bool isSymbolContrastUser = false;
    Strategy::Contrast::SymbolType symbolType = Strategy::Contrast::SymbolType::Normal;
    bool isQuestionCategoryContrastUser = false;
    Strategy::Contrast::QuestionCategoryType questionCategoryType = Strategy::Contrast::QuestionCategoryType::Normal;
};

// The default record has all three flags false and both types Normal.
class ContrastData::Container : public GameFramework::Storage::StorageDataContainerOf<ContrastData> {
public:
    using StorageDataContainerOf::StorageDataContainerOf;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserContrastDataPath(); }
    std::unique_ptr<ContrastData> GetDefaultData() const override { return std::make_unique<ContrastData>(); }
};

}  // namespace Brindle::Storage
