// With the practice setting, the tags' collections load once the home screen is up, after
// the standard levels and beside them, and feed the tag-level builder; without it nothing
// more than the standard levels is loaded.
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/core/Log.h"
#include "game/Strategy/Category/CategoryManager.h"

namespace HomeTest {
namespace {

using Brindle::Strategy::Category::CategoryManager;
using GameTesting::Language;
using GameTesting::TagType;

// Three chapters of four levels of three questions; level l's questions are of difficulty
// l % 3 + 1, so each difficulty has 12.
Brindle::Core::LevelCollection TagCollection(const std::string& prefix) {
    // The level counter runs on across the chapters instead of restarting, so question numbers go
    // from 0 to 35 without a repeat. Level 5, the second of chapter 1, has difficulty 5 % 3 + 1 =
    // 3 and the numbers 15 to 17.
    Brindle::Core::LevelCollection collection;
    int level = 0;
    for (int c = 0; c < 3; ++c) {
        Brindle::Core::Chapter chapter;
        for (int l = 0; l < 4; ++l, ++level) {
            Brindle::Core::Level lv;
            for (int q = 0; q < 3; ++q) {
                Brindle::Core::Question::Info info;
                info.difficulty = level % 3 + 1;
                // The prefix is the tag's name, which lets a test tell from a question's text
                // which collection it was drawn from.
                lv.questions.emplace_back(info, prefix + std::to_string(level * 3 + q),
                                          std::vector<Brindle::Core::Option>{{true, "1"}, {false, "2"}});
            }
            chapter.levels.push_back(std::move(lv));
        }
        collection.chapters.push_back(std::move(chapter));
    }
    return collection;
}

class PracticeCollectionsTest : public HomeTestBase {
protected:
    void SetUp() override {
        HomeTestBase::SetUp();
        GameTesting::ContentSpec spec;
        // Besides the standard levels just two tags get a collection; the counts of 2 loaded and
        // 47 missing checked below rest on this.
        spec.levelCounts = {{TagType::Normal, 8}, {TagType::Exponents, 12}, {TagType::Sequence, 12}};
        WriteContent(spec);
        // Written after the general content, so that these hand-built collections, with their
        // known difficulties, are what lies at the two paths when a test launches.
        for (TagType tag : {TagType::Exponents, TagType::Sequence}) {
            WriteResource(LevelPath(Language::English, tag),
                          Brindle::Core::LevelCollectionJson::PackLevelCollectionData(
                              TagCollection(std::string(ToString(tag))), Brindle::Core::SafetyUtils::SecretKey()));
        }
        // The sink captures this fixture, so it has to be removed before the fixture goes;
        // TearDown does that first.
        sink_ = Engine::Log::AddSink([this](Engine::LogLevel, const std::string& m) { logged_.push_back(m); });
    }
    void TearDown() override {
        Engine::Log::RemoveSink(sink_);
        HomeTestBase::TearDown();
    }
    static CategoryManager& Category() { return Brindle::SystemManager::Strategy()->Category(); }

    // Runs to the home screen, checking on the way that no tag is loaded before it.
    void RunToHome() {
        // The check comes before each frame, so a load that starts in the very frame that brings
        // home up is allowed. The limit of 40 on the engine clock keeps a launch that never
        // reaches home from hanging the test.
        while (!TopIs(ViewType::Home) && Engine::Time::time() < 40) {
            ASSERT_FALSE(Category().Collections().IsStarted(Language::English)) << "before the home screen";
            Frame();
        }
        ASSERT_TRUE(TopIs(ViewType::Home));
        EXPECT_EQ(Levels().LoadedCollectionCount(), 1u) << "the standard levels, loaded before home";
    }

    int sink_ = 0;
    std::vector<std::string> logged_;
};

TEST_F(PracticeCollectionsTest, WithPracticeTheTagsLoadAfterHomeAndFeedTheBuilder) {
    Engine::Settings::LoadText(R"({"practice": true})");
    Launch();
    RunToHome();
    EXPECT_TRUE(Category().Collections().IsStarted(Language::English));
    // Loading is spread over frames, so the test runs them itself, 600 at the most; the assertion
    // after it tells a finished load from a timeout.
    for (int i = 0; i < 600 && Category().Collections().IsLoading(); ++i) Frame();
    ASSERT_FALSE(Category().Collections().IsLoading());
    EXPECT_EQ(Category().Collections().LoadedCollectionCount(), 2u);
    EXPECT_EQ(Levels().LoadedCollectionCount(), 1u) << "the standard level loading is untouched";
    bool summarised = false;
    // Both parts must be in the same message, with the summary at its very start.
    for (const auto& m : logged_) summarised = summarised || (m.find("Tag collections of English: 2 loaded") == 0 &&
                                                              m.find("missing 47") != std::string::npos);
    EXPECT_TRUE(summarised) << "one line names the missing collections";

    EXPECT_EQ(Category().GetCollection(Language::English, TagType::Exponents).size(), 36u);
    // No difficulty has been chosen yet, and the draw is expected to come from difficulty 1 alone:
    // ten of its twelve questions.
    auto level = Category().GetCategory2Level(Language::English, TagType::Exponents, Brindle::GameMode::Normal, 0);
    ASSERT_EQ(level.questions.size(), 10u);
    for (const auto& q : level.questions) {
        EXPECT_EQ(q.text.rfind("Exponents", 0), 0u);
        EXPECT_EQ(q.info.difficulty, 1);
    }
    // The index here counts from 0 while a question's difficulty counts from 1, so 1 and 2 add
    // difficulties 2 and 3.
    Category().SetDifficultySelect(TagType::Exponents, 1, true);
    Category().SetDifficultySelect(TagType::Exponents, 2, true);
    // The same level 0 is asked for again, but the changed choice forces a new draw: ten over
    // three difficulties is 4, 3 and 3.
    level = Category().GetCategory2Level(Language::English, TagType::Exponents, Brindle::GameMode::Normal, 0);
    std::map<int, int> byDifficulty;
    for (const auto& q : level.questions) ++byDifficulty[q.info.difficulty];
    EXPECT_EQ(byDifficulty, (std::map<int, int>{{1, 4}, {2, 3}, {3, 3}}));

    // A tag without a collection: nothing to draw, and said so.
    logged_.clear();
    EXPECT_TRUE(Category().GetCategory2Level(Language::English, TagType::Geometry, Brindle::GameMode::Normal, 0).questions.empty());
    EXPECT_FALSE(logged_.empty());

    // The standard game still plays.
    Game().StartGame(TagType::Normal, Brindle::GameMode::Normal, 0, 0);
    EXPECT_TRUE(RunUntilView(ViewType::Game, Engine::Time::time() + 10).has_value());
}

TEST_F(PracticeCollectionsTest, WithoutPracticeOnlyTheStandardLevelsLoad) {
    Launch();
    RunToHome();
    // Extra frames after home give a load that wrongly starts late the time to show itself.
    Frames(120);
    EXPECT_FALSE(Category().Collections().IsStarted(Language::English));
    EXPECT_EQ(Category().Collections().LoadedCollectionCount(), 0u);
    EXPECT_TRUE(Category().GetCollection(Language::English, TagType::Exponents).empty());
}

}  // namespace
}  // namespace HomeTest
