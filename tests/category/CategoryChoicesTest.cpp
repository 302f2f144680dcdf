// The player's category choices on the whole game: kept per language in the category
// record and across a relaunch, the rule that one difficulty stays selected, the
// do-not-show-again marks behind the category-edit lesson, and the category win reward.
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Strategy/Guide/GuideManager.h"

namespace GameTesting {
namespace {

using Brindle::Strategy::Category::CategoryManager;
using Brindle::Strategy::Category::CategoryType;
using Brindle::Strategy::Category::GiftType;
using Brindle::Strategy::Guide::GuideType;

// Boots the whole game on content in two languages and drives the category manager as the game's
// screens would. A choice belongs to the language that is current when it is made, so the tests
// switch language and relaunch to see which choices come back. The difficulty rule takes two
// calls: the check says whether a change is allowed, and the setter then makes it. The marks are
// followed into the guide manager, whose lesson stays due until it is completed. Content has to be
// written before a test boots.
class CategoryChoicesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ContentSpec spec;
        // Spanish is needed because the tests switch to it to show that choices are separate.
        spec.languages = {Language::English, Language::Spanish};
        WriteContent(spec);
    }
    // Looked up on each call, so no test holds a reference to the manager across a relaunch.
    static CategoryManager& Category() { return Brindle::SystemManager::Strategy()->Category(); }
};

TEST_F(CategoryChoicesTest, ChoicesAreKeptPerLanguageAcrossARelaunch) {
    Boot();
    ASSERT_EQ(Localization().CurrentLanguage(), Language::English);
    EXPECT_EQ(Category().GetCategorySelect(), CategoryType::Addition);
    const auto& fresh = Category().GetTagSelectInfo(TagType::Exponents);
    // A tag nobody has touched already has difficulty 0 selected, so the selection does not start
    // empty.
    EXPECT_EQ(fresh.difficultySelected, std::vector<std::int32_t>{0});
    EXPECT_FALSE(fresh.doNotShowAgain);
    EXPECT_TRUE(fresh.levelQuestions.empty());

    Category().SetCategorySelect(CategoryType::Fractions);
    // Adds to the default selection and does not replace it, which gives {0, 2} after the
    // relaunch.
    Category().SetDifficultySelect(TagType::Exponents, 2, true);
    Category().SetDoNotShowAgain(TagType::Sequence, true);

    Localization().SetCurrentLanguage(Language::Spanish);
    EXPECT_EQ(Category().GetCategorySelect(), CategoryType::Addition) << "another language starts afresh";
    EXPECT_FALSE(Category().GetDifficultySelect(TagType::Exponents, 2));
    EXPECT_FALSE(Category().GetDoNotShowAgain(TagType::Sequence));
    Category().SetCategorySelect(CategoryType::Geometry);
    // Selected before 0 is dropped, because 0 alone could not be deselected.
    Category().SetDifficultySelect(TagType::Geometry, 1, true);
    Category().SetDifficultySelect(TagType::Geometry, 0, false);

    Relaunch();
    // The current language survives the relaunch too, so the Spanish choices are the first to be
    // seen.
    ASSERT_EQ(Localization().CurrentLanguage(), Language::Spanish);
    EXPECT_EQ(Category().GetCategorySelect(), CategoryType::Geometry);
    EXPECT_EQ(Category().GetTagSelectInfo(TagType::Geometry).difficultySelected, std::vector<std::int32_t>{1});
    Localization().SetCurrentLanguage(Language::English);
    EXPECT_EQ(Category().GetCategorySelect(), CategoryType::Fractions);
    EXPECT_EQ(Category().GetTagSelectInfo(TagType::Exponents).difficultySelected, (std::vector<std::int32_t>{0, 2}));
    EXPECT_TRUE(Category().GetDoNotShowAgain(TagType::Sequence));

    // The stored form: languages and tags by name, the fields under their own names.
    ShutDown();
    const auto stored = nlohmann::json::parse(Stored("Brindle_User_category"));
    const auto& english = stored.at("languageSelectInfos").at("English");
    // The category is stored as its enum number, 8 for Fractions and 13 for Geometry, unlike
    // languages and tags. Reordering the enum would change the meaning of existing records.
    EXPECT_EQ(english.at("categorySelect"), 8);
    EXPECT_EQ(english.at("tagSelectInfos").at("Exponents").at("difficultySelected"), nlohmann::json::parse("[0,2]"));
    EXPECT_EQ(english.at("tagSelectInfos").at("Sequence").at("doNotShowAgain"), true);
    EXPECT_EQ(stored.at("languageSelectInfos").at("Spanish").at("categorySelect"), 13);
}

TEST_F(CategoryChoicesTest, TheLastSelectedDifficultyCannotBeDeselected) {
    Boot();
    struct Step {
        std::int32_t index;
        bool select;
        bool allowed;                         // CheckDifficultySelect before the change
        std::vector<std::int32_t> afterwards;  // the selection after SetDifficultySelect
    };
    // The rows build on each other from the default selection {0}, so their order matters. The
    // last one shows that deselecting an index that is not selected is allowed even when a single
    // other one remains.
    const Step steps[] = {
        {0, false, false, {}},      // the only one: refused (and not made)
        {1, true, true, {0, 1}},
        {1, true, true, {0, 1}},    // already selected: no second entry
        {2, true, true, {0, 1, 2}},
        {0, false, true, {1, 2}},
        {2, false, true, {1}},
        {1, false, false, {}},
        {0, false, true, {1}},      // not selected: nothing to remove
    };
    const TagType tag = TagType::Fractions_Addition;
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << (s.select ? "select " : "deselect ") << s.index);
        // Only asks; the selection is not changed by the check.
        EXPECT_EQ(Category().CheckDifficultySelect(tag, s.index, s.select), s.allowed);
        // A refused change is never passed to the setter, so these rows leave their list empty and
        // only the single remaining entry is checked.
        if (!s.allowed) {
            EXPECT_EQ(Category().GetTagSelectInfo(tag).difficultySelected.size(), 1u);
            continue;
        }
        Category().SetDifficultySelect(tag, s.index, s.select);
        EXPECT_EQ(Category().GetTagSelectInfo(tag).difficultySelected, s.afterwards);
        for (std::int32_t d = 0; d < 3; ++d) {
            // The yes-or-no getter has to agree with the list for each of the three indexes.
            const bool selected = std::find(s.afterwards.begin(), s.afterwards.end(), d) != s.afterwards.end();
            EXPECT_EQ(Category().GetDifficultySelect(tag, d), selected) << d;
        }
    }
}

TEST_F(CategoryChoicesTest, DoNotShowAgainMarksEnableTheCategoryEditLesson) {
    Boot();
    auto& guide = Brindle::SystemManager::Strategy()->Guide();
    EXPECT_FALSE(Category().IsEnableGuide());
    EXPECT_EQ(Category().GetGuideTagType(), TagType::Normal);
    // The lesson is due even with no mark set; it ends with GuideComplete below, not with the
    // marks.
    EXPECT_TRUE(guide.CheckCategoryEdit());

    Category().GetTagSelectInfo(TagType::Exponents);  // a tag looked at, not marked
    Category().SetDoNotShowAgain(TagType::Addition_MissingNumber, true);
    Category().SetDoNotShowAgain(TagType::Sequence, true);
    EXPECT_TRUE(Category().IsEnableGuide());
    // Two tags are marked and one is answered; once its mark is removed, the answer moves on to
    // Sequence.
    EXPECT_EQ(Category().GetGuideTagType(), TagType::Addition_MissingNumber);
    // Starts as Normal, so the tag found below must have been written by the call.
    TagType found = TagType::Normal;
    EXPECT_TRUE(Category().TryFindDoNotShowAgain(found));
    EXPECT_EQ(found, TagType::Addition_MissingNumber);
    Category().SetDoNotShowAgain(TagType::Addition_MissingNumber, false);
    EXPECT_EQ(Category().GetGuideTagType(), TagType::Sequence);

    Localization().SetCurrentLanguage(Language::Spanish);
    EXPECT_FALSE(Category().IsEnableGuide()) << "the marks are the current language's";

    guide.GuideComplete(GuideType::CategoryEdit);
    EXPECT_FALSE(guide.CheckCategoryEdit());
}

TEST_F(CategoryChoicesTest, TheCategoryWinRewardIsAlwaysGems) {
    Boot();
    EXPECT_EQ(CategoryManager::correctReward, 10);
    EXPECT_EQ(CategoryManager::rewardMultiple, 3);
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        Engine::Random::Seed(seed);
        // Set to something else first, so that Gem has to come from RandomRewardType and cannot be
        // left from the previous seed.
        Category().SetRewardType(GiftType::Item1);
        Category().RandomRewardType();
        EXPECT_EQ(Category().RewardType(), GiftType::Gem) << seed;
    }
    // Counts the handler's calls; one click must reach it once, before ClickEditButton returns.
    int clicks = 0;
    Category().OnClickEditButton().Add([&clicks] { ++clicks; });
    Category().ClickEditButton();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace GameTesting
