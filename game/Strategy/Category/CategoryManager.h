#pragma once
// The player's practice-by-category choices, per language: the category last chosen, and
// per tag the chosen difficulties and the mark not to ask about them again. Also draws the
// levels of a tag: ten questions of the chosen difficulties, avoiding the ones played
// recently. The choices live in the category record and are saved with it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameFramework/Runtime/Localization/Language.h"
#include "Runtime/Core/Level.h"
#include "Runtime/Core/Question.h"
#include "engine/core/Event.h"
#include "game/GameMode.h"
#include "game/Storage/CategoryData.h"
#include "game/Storage/LanguageSelectInfo.h"
#include "game/Strategy/Category/CategoryCollectionLoader.h"
#include "game/Strategy/Category/CategoryConfig.h"
#include "game/Strategy/Category/CategoryType.h"
#include "game/Strategy/Category/GiftType.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Strategy::Category {

class CategoryManager {
public:
    using Language = GameFramework::Localization::Language;
    using TagInfo = CategoryConfig::TagInfo;
    using DifficultyInfo = CategoryConfig::DifficultyInfo;
    using LanguageSelectInfo = Storage::LanguageSelectInfo;
    using TagSelectInfo = Storage::TagSelectInfo;
    // A tag's questions numbered in collection order (chapters, levels, questions).
    using FlattenedCollection = std::vector<std::pair<std::int32_t, Core::Question>>;

    // Gems per right answer on the category win screen, and the video's multiple of them.
    static constexpr std::int32_t correctReward = 10;
    static constexpr std::int32_t rewardMultiple = 3;

    // Setting (bool, default false): practice by category. With it on, the tags' collections
    // of the current language are loaded each time the home screen comes up, after the
    // standard levels.
    static constexpr const char* kPracticeSetting = "practice";
    // The player's own choice in the preference store (1 or 0), made in the settings popup;
    // once made it outweighs the setting.
    static constexpr const char* kPracticePreference = "practice";

    CategoryManager() = default;
    CategoryManager(const CategoryManager&) = delete;
    CategoryManager& operator=(const CategoryManager&) = delete;

    // Listens for the home screen (after the view system exists, before it shows anything).
    void Initialize();
    static bool IsPracticeEnabled();
    static void SetPracticePreference(bool on);
    // On for the rest of the process whatever the player chose, without storing it (a bot
    // that plays a tag).
    static void ForcePractice() { practiceForced = true; }
    // As a new process has it (ResetLaunchState).
    static void ResetForLaunch() { practiceForced = false; }
    // Ends the listeners this manager added to longer-lived events with it.
    std::weak_ptr<void> LivenessToken() const { return alive; }
    CategoryCollectionLoader& Collections() { return collectionLoader; }

    Storage::CategoryData& Data() const;

    // The catalogue; a category, tag or difficulty without entry answers with empty texts.
    const std::map<CategoryType, std::vector<TagType>>& GetUsedCategorys() const;
    std::string GetCategoryLocalizationKey(CategoryType category) const;
    TagInfo GetTagInfos(TagType tag) const;
    DifficultyInfo GetDifficultyInfos(TagType tag, std::int32_t index) const;

    // Created with their defaults (and kept in the record) on first access. Without a
    // language, the current one. A new tag's choice is difficulty 0.
    LanguageSelectInfo& GetLanguageSelectInfo() const;
    LanguageSelectInfo& GetLanguageSelectInfo(Language language) const;
    TagSelectInfo& GetTagSelectInfo(TagType tag) const;
    TagSelectInfo& GetTagSelectInfo(Language language, TagType tag) const;

    // The current language's category.
    void SetCategorySelect(CategoryType category);
    CategoryType GetCategorySelect() const;

    // Selecting appends the index unless present; deselecting removes it if present.
    void SetDifficultySelect(TagType tag, std::int32_t index, bool select);
    bool GetDifficultySelect(TagType tag, std::int32_t index) const;
    // Whether the change may be made: the only selected difficulty cannot be deselected.
    bool CheckDifficultySelect(TagType tag, std::int32_t index, bool select) const;

    void SetDoNotShowAgain(TagType tag, bool value);
    bool GetDoNotShowAgain(TagType tag) const;
    // The first tag of the current language marked not to show again; false and Normal
    // when there is none.
    bool TryFindDoNotShowAgain(TagType& tag) const;
    // The category-edit lesson may run: some tag was marked not to show again.
    bool IsEnableGuide() const;
    TagType GetGuideTagType() const;

    void ClickEditButton() { onClickEditButton.Invoke(); }
    Engine::Event<>& OnClickEditButton() { return onClickEditButton; }

    // The category win screen's reward kind, drawn afresh each time that screen opens.
    void RandomRewardType();
    GiftType RewardType() const { return rewardType; }
    void SetRewardType(GiftType value) { rewardType = value; }

    // The tag's questions of the language, region Normal; empty when not loaded (by the
    // level loading or, for practice, by this manager).
    FlattenedCollection GetCollection(Language language, TagType tag) const;
    // Level `levelIndex` of the tag, drawn from the current language's choices for it. The
    // mode takes no part. A level once drawn is kept until another level is drawn or the
    // choice of difficulties changes.
    Core::Level GetCategory2Level(Language language, TagType tag, GameMode mode, std::int32_t levelIndex);

    // The steps of the builder, on the given choices and questions.
    static std::vector<std::int32_t> GetQuestionIndexs(const TagSelectInfo& info, const FlattenedCollection& flattened);
    static std::int32_t GetTakeCount(const TagSelectInfo& info, std::int32_t difficultyIndex);
    // Reuses or redraws the level's questions in `info` and returns the level.
    static Core::Level BuildLevel(TagSelectInfo& info, const FlattenedCollection& flattened, std::int32_t levelIndex,
                                  const std::string& what = {});

private:
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    CategoryCollectionLoader collectionLoader;
    Engine::Event<> onClickEditButton;
    GiftType rewardType = GiftType::Item1;
    static inline bool practiceForced = false;
};

}  // namespace Brindle::Strategy::Category
