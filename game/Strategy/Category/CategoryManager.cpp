/*
 * Runs practice by category: it keeps the player's choices per language and tag in the category
 * record and builds levels from them. GetCategory2Level flattens a tag's collection into a
 * numbered list and passes it to BuildLevel, which reuses the stored draw or has GetQuestionIndexs
 * make a new one. The record holds question numbers, not questions, so they mean something only
 * against the same flattened list. Even the getters for choices may add a default entry to the
 * record.
 */
#include "game/Strategy/Category/CategoryManager.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include "GameFramework/Runtime/MathUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/prefs/PrefStore.h"
#include "game/ConstValue.h"
#include "game/Game/GameSystemManager.h"
#include "game/Game/LevelCollectionManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"
#include "GameFramework/Runtime/UI/View/ViewElementSystem.h"
#include "game/IUIService.h"

namespace Brindle::Strategy::Category {

namespace {

// The oldest numbers beyond this many are forgotten and count as not recently played again.
constexpr std::size_t kRecentQueueLimit = 100;

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Describe(GameFramework::Localization::Language language, TagType tag) {
    return std::string(ToString(language)) + "/" + std::string(ToString(tag));
}

}  // namespace

// Without a UI service no handler is added, so nothing here starts the collection loader.
void CategoryManager::Initialize() {
    auto* ui = SystemManager::UIService();
    if (!ui) return;
    using Views = GameFramework::UI::View::ViewElementSystem;
    // Each time the home screen comes up, so that a language chosen since is loaded too.
    ui->ViewStack().OnViewChanged().Add(
        [this, ui](Views*, const Views::ViewChanged&) {
            UI::View::ViewType top{};
            if (!IsPracticeEnabled() || !ui->TryGetTopViewType(top) || top != UI::View::ViewType::Home) return;
            collectionLoader.StartLoad(SystemManager::Localization()->CurrentLanguage());
        },
        this);
}

// The first source that has an answer decides: the forced flag, then the stored preference, then
// the setting, which is off by default. A stored 0 therefore keeps practice off even where the
// setting is on.
bool CategoryManager::IsPracticeEnabled() {
    if (practiceForced) return true;
    std::int32_t stored = 0;
    if (Engine::Prefs::Store().TryGetInt(kPracticePreference, stored)) return stored != 0;
    return Engine::Settings::GetBool(kPracticeSetting, false);
}

// Off is written as 0 rather than removed, so that it still overrides the setting.
void CategoryManager::SetPracticePreference(bool on) { Engine::Prefs::Store().SetInt(kPracticePreference, on ? 1 : 0); }

Storage::CategoryData& CategoryManager::Data() const { return SystemManager::Storage()->UserData().Category(); }

const std::map<CategoryType, std::vector<TagType>>& CategoryManager::GetUsedCategorys() const {
    return CategoryConfig::CategoryMap();
}

std::string CategoryManager::GetCategoryLocalizationKey(CategoryType category) const {
    const auto& keys = CategoryConfig::CategoryKeyMap();
    auto it = keys.find(category);
    return it == keys.end() ? std::string() : it->second;
}

// A tag without an entry, such as Normal, gets empty texts and no difficulty choice.
CategoryManager::TagInfo CategoryManager::GetTagInfos(TagType tag) const {
    const auto& infos = CategoryConfig::TagInfoMap();
    auto it = infos.find(tag);
    return it == infos.end() ? TagInfo{} : it->second;
}

// Empty when the tag offers no choice of difficulty or the index is not one of its entries.
CategoryManager::DifficultyInfo CategoryManager::GetDifficultyInfos(TagType tag, std::int32_t index) const {
    const auto& infos = CategoryConfig::DifficultyInfoMap();
    auto t = infos.find(tag);
    if (t == infos.end()) return {};
    auto d = t->second.find(index);
    return d == t->second.end() ? DifficultyInfo{} : d->second;
}

CategoryManager::LanguageSelectInfo& CategoryManager::GetLanguageSelectInfo() const {
    return GetLanguageSelectInfo(SystemManager::Localization()->CurrentLanguage());
}

CategoryManager::LanguageSelectInfo& CategoryManager::GetLanguageSelectInfo(Language language) const {
    // try_emplace leaves an existing entry alone and creates a missing one with its defaults.
    return Data().LanguageSelectInfos().try_emplace(language).first->second;
}

CategoryManager::TagSelectInfo& CategoryManager::GetTagSelectInfo(TagType tag) const {
    return GetTagSelectInfo(SystemManager::Localization()->CurrentLanguage(), tag);
}

CategoryManager::TagSelectInfo& CategoryManager::GetTagSelectInfo(Language language, TagType tag) const {
    auto& tags = GetLanguageSelectInfo(language).tagSelectInfos;
    auto [it, created] = tags.try_emplace(tag);
    // Only a new entry gets the easiest difficulty. An existing one whose list has become empty is
    // left so, and BuildLevel copes with that.
    if (created) it->second.difficultySelected = {0};
    return it->second;
}

void CategoryManager::SetCategorySelect(CategoryType category) { GetLanguageSelectInfo().categorySelect = category; }

CategoryType CategoryManager::GetCategorySelect() const { return GetLanguageSelectInfo().categorySelect; }

// Keeps each index in the list at most once, which the size comparison in BuildLevel and the split
// in GetTakeCount rely on. It does not itself refuse to remove the last one; CheckDifficultySelect
// answers that question beforehand.
void CategoryManager::SetDifficultySelect(TagType tag, std::int32_t index, bool select) {
    auto& selected = GetTagSelectInfo(tag).difficultySelected;
    auto it = std::find(selected.begin(), selected.end(), index);
    if (select) {
        if (it == selected.end()) selected.push_back(index);
    } else if (it != selected.end()) {
        selected.erase(it);
    }
}

bool CategoryManager::GetDifficultySelect(TagType tag, std::int32_t index) const {
    return Contains(GetTagSelectInfo(tag).difficultySelected, index);
}

// Tells whether the change would leave at least one difficulty chosen, without making it. With {0}
// chosen, deselecting 0 gives false and deselecting 1 gives true; with {0, 1}, either may go.
bool CategoryManager::CheckDifficultySelect(TagType tag, std::int32_t index, bool select) const {
    if (select) return true;
    const auto& selected = GetTagSelectInfo(tag).difficultySelected;
    return !(selected.size() == 1 && selected.front() == index);
}

void CategoryManager::SetDoNotShowAgain(TagType tag, bool value) { GetTagSelectInfo(tag).doNotShowAgain = value; }

bool CategoryManager::GetDoNotShowAgain(TagType tag) const { return GetTagSelectInfo(tag).doNotShowAgain; }

// Looks only at tags that already have an entry in the current language. When none matches, `tag`
// is set to Normal, which GetGuideTagType passes on as its result.
bool CategoryManager::TryFindDoNotShowAgain(TagType& tag) const {
    // The record keeps a language's tags by tag, so "first" is in tag order.
    for (const auto& [type, info] : GetLanguageSelectInfo().tagSelectInfos) {
        if (info.doNotShowAgain) {
            tag = type;
            return true;
        }
    }
    tag = TagType::Normal;
    return false;
}

bool CategoryManager::IsEnableGuide() const {
    TagType tag = TagType::Normal;
    return TryFindDoNotShowAgain(tag);
}

TagType CategoryManager::GetGuideTagType() const {
    TagType tag = TagType::Normal;
    TryFindDoNotShowAgain(tag);
    return tag;
}

void CategoryManager::RandomRewardType() {
    // With a single entry in the list the draw always gives Gem; the weight matters only once
    // there are more.
    rewardType = GameFramework::MathUtility::GetRandomValueWithWeight<GiftType>({{GiftType::Gem, 1.0f}});
}

CategoryManager::FlattenedCollection CategoryManager::GetCollection(Language language, TagType tag) const {
    FlattenedCollection flattened;
    const Core::LevelCollection* collection = nullptr;
    // The loader is asked only when the game's own collections lack the tag. If both fail, the
    // list is empty, which BuildLevel reports as not loaded.
    if (!SystemManager::GameSystem()->Level().TryGetLevelCollection(language, Region::RegionType::Normal, tag,
                                                                    GameMode::Normal, collection) &&
        !collectionLoader.TryGetLevelCollection(language, tag, collection)) {
        return flattened;
    }
    // Numbering runs on across levels and chapters: after a level of 3 questions, the next level
    // starts at 3. Number and list position are therefore equal, which BuildLevel depends on.
    std::int32_t number = 0;
    for (const auto& chapter : collection->chapters) {
        for (const auto& level : chapter.levels) {
            for (const auto& question : level.questions) flattened.emplace_back(number++, question);
        }
    }
    return flattened;
}

Core::Level CategoryManager::GetCategory2Level(Language language, TagType tag, GameMode /*mode*/,
                                               std::int32_t levelIndex) {
    TagSelectInfo& info = GetTagSelectInfo(tag);
    return BuildLevel(info, GetCollection(language, tag), levelIndex, Describe(language, tag));
}

std::int32_t CategoryManager::GetTakeCount(const TagSelectInfo& info, std::int32_t difficultyIndex) {
    constexpr std::int32_t total = ConstValue::category2QuestionCount;
    // Besides giving unchosen difficulties nothing, this guarantees that n is at least 1 for the
    // divisions below.
    if (!Contains(info.difficultySelected, difficultyIndex)) return 0;
    const auto n = static_cast<std::int32_t>(info.difficultySelected.size());
    // The easiest difficulty takes what an uneven split leaves over.
    if (difficultyIndex == 0 && total % n != 0) return total - (total / n) * (n - 1);
    return total / n;
}

std::vector<std::int32_t> CategoryManager::GetQuestionIndexs(const TagSelectInfo& info,
                                                             const FlattenedCollection& flattened) {
    const std::set<std::int32_t> recent(info.recentUsedQuestionQueue.begin(), info.recentUsedQuestionQueue.end());

    // Groups by difficulty index, in the order of their first member.
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> groups;
    for (const auto& [number, question] : flattened) {
        // Questions carry difficulties from 1, while the selection holds indexes from 0.
        const std::int32_t difficulty = question.info.difficulty - 1;
        auto group = std::find_if(groups.begin(), groups.end(), [difficulty](const auto& g) { return g.first == difficulty; });
        if (group == groups.end()) group = groups.insert(groups.end(), {difficulty, {}});
        group->second.push_back(number);
    }

    std::vector<std::int32_t> result;
    for (const auto& [difficulty, members] : groups) {
        const auto take = static_cast<std::size_t>(GetTakeCount(info, difficulty));
        if (take == 0) continue;
        // Not recently played first, each side in random order.
        std::vector<std::tuple<bool, std::array<std::uint64_t, 2>, std::int32_t>> ordered;
        ordered.reserve(members.size());
        // The tuple sorts by the recent flag first, and false comes before true; the random key
        // then settles the order within each side. To take 4 from 3 fresh and 5 recent questions,
        // all 3 fresh ones are used and 1 random recent one.
        for (std::int32_t number : members) ordered.emplace_back(recent.count(number) != 0, Engine::Random::Key128(), number);
        std::sort(ordered.begin(), ordered.end());
        // A group smaller than its share gives all it has; the rest is not made up from other
        // groups.
        for (std::size_t i = 0; i < ordered.size() && i < take; ++i) result.push_back(std::get<2>(ordered[i]));
    }

    // The result is still grouped by difficulty here; a second random sort mixes the difficulties
    // over the level.
    std::vector<std::pair<std::array<std::uint64_t, 2>, std::int32_t>> shuffled;
    shuffled.reserve(result.size());
    for (std::int32_t number : result) shuffled.emplace_back(Engine::Random::Key128(), number);
    std::sort(shuffled.begin(), shuffled.end());
    for (std::size_t i = 0; i < shuffled.size(); ++i) result[i] = shuffled[i].second;
    return result;
}

Core::Level CategoryManager::BuildLevel(TagSelectInfo& info, const FlattenedCollection& flattened,
                                        std::int32_t levelIndex, const std::string& what) {
    constexpr auto total = static_cast<std::size_t>(ConstValue::category2QuestionCount);
    // Numbers are positions in the flattened list; a stored draw that names one the list
    // does not hold (the content changed since) or names one twice is drawn afresh.
    auto usable = [&flattened](const std::vector<std::int32_t>& numbers) {
        std::set<std::int32_t> seen;
        for (std::int32_t n : numbers) {
            // The order of the tests matters: the sign and the size are checked before the number
            // is used as an index.
            if (n < 0 || static_cast<std::size_t>(n) >= flattened.size() || flattened[static_cast<std::size_t>(n)].first != n)
                return false;
            if (!seen.insert(n).second) return false;
        }
        return true;
    };

    auto stored = info.levelQuestions.find(levelIndex);
    // Equal sizes plus every stored index being chosen now means the same set in whatever order:
    // {0, 2} matches {2, 0} but not {0, 1}. A draw shorter than the total is never reused, so a
    // level asked for before its collection was loaded is drawn again later.
    bool reuse = stored != info.levelQuestions.end() &&
                 stored->second.difficultySelected.size() == info.difficultySelected.size() &&
                 std::all_of(stored->second.difficultySelected.begin(), stored->second.difficultySelected.end(),
                             [&info](std::int32_t d) { return Contains(info.difficultySelected, d); }) &&
                 stored->second.questionIndexs.size() == total && usable(stored->second.questionIndexs);

    if (!reuse) {
        std::vector<std::int32_t> drawn = GetQuestionIndexs(info, flattened);
        if (drawn.empty() && !flattened.empty()) {
            // None of the chosen difficulties has a question here: rather than an empty level,
            // draw over the difficulties the tag does have.
            TagSelectInfo every = info;
            // Works on a copy, so the player's own choice in the record stays as it is. The copy
            // keeps the recent queue, so questions not played lately still come first.
            every.difficultySelected.clear();
            for (const auto& [number, question] : flattened) {
                if (!Contains(every.difficultySelected, question.info.difficulty - 1))
                    every.difficultySelected.push_back(question.info.difficulty - 1);
            }
            drawn = GetQuestionIndexs(every, flattened);
            Engine::Log::Warning("Tag level " + what + " #" + std::to_string(levelIndex) +
                                 ": no question of the chosen difficulties; drawn from every difficulty.");
        }
        if (flattened.empty()) {
            Engine::Log::Error("Tag level " + what + " #" + std::to_string(levelIndex) + ": the collection is not loaded.");
        } else if (drawn.size() < total) {
            Engine::Log::Warning("Tag level " + what + " #" + std::to_string(levelIndex) + ": only " +
                                 std::to_string(drawn.size()) + " of " + std::to_string(total) + " questions.");
        }

        // Only the latest draw is kept: asking for another level index replaces it, and going back
        // to the earlier index draws anew.
        info.levelQuestions.clear();
        TagSelectInfo::LevelInfo entry;
        // Stores the player's choice even when the draw used every difficulty; otherwise the next
        // call would see a different selection and draw again.
        entry.difficultySelected = info.difficultySelected;
        entry.questionIndexs = drawn;
        stored = info.levelQuestions.emplace(levelIndex, std::move(entry)).first;

        auto& queue = info.recentUsedQuestionQueue;
        // Numbers drawn again move to the back instead of appearing twice: a queue of 4, 7, 9 with
        // 7 and 2 drawn becomes 4, 9, 7, 2.
        queue.erase(std::remove_if(queue.begin(), queue.end(), [&drawn](std::int32_t n) { return Contains(drawn, n); }),
                    queue.end());
        queue.insert(queue.end(), drawn.begin(), drawn.end());
        // Trims from the front, where the oldest numbers are. The test comes first because the
        // unsigned subtraction would wrap for a shorter queue.
        if (queue.size() > kRecentQueueLimit)
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(queue.size() - kRecentQueueLimit));
    }

    Core::Level level;
    // No range check is needed: the numbers either passed `usable` or were just drawn from this
    // same list. With an empty collection the level comes back without questions.
    for (std::int32_t n : stored->second.questionIndexs) level.questions.push_back(flattened[static_cast<std::size_t>(n)].second);
    return level;
}

}  // namespace Brindle::Strategy::Category
