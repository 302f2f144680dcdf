// The category layout of the home screen (with the practice setting), the difficulty screen
// that a tag button opens, and the autoplay bot playing a tag, all through the real screens.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "engine/core/Settings.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/UI/Category/CategoryDifficultySelectViewController.h"
#include "game/UI/Category/CategoryDifficultySelectViewTemplate.h"
#include "game/UI/Home/HomeSelectContent.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Toast/Toast.h"

namespace PlayTesting {
namespace {

using Brindle::Strategy::Category::CategoryManager;
using Brindle::Strategy::Category::CategoryType;
using Brindle::Strategy::Guide::GuideType;
using Brindle::UI::Category::CategoryDifficultySelectViewController;
using Brindle::UI::Category::CategoryDifficultySelectViewTemplate;
using Brindle::UI::View::HomeSelectContent;
using Brindle::UI::View::HomeViewController;

class CategoryHomeTest : public PlayTest {
protected:
    void SetUp() override {
        // The hook is set before PlayTest::SetUp so that the settings are there for the launch. It
        // reads practice_ when it runs, not when it is assigned, which lets a derived fixture
        // choose the plain layout.
        beforeLaunch_ = [this] {
            Engine::Settings::LoadText(practice_ ? R"({"practice": true, "ads": "none"})" : R"({"ads": "none"})");
        };
        PlayTest::SetUp();
        CompleteGameLessons();
    }

    static CategoryManager& Category() { return Brindle::SystemManager::Strategy()->Category(); }

    // Home fully shown, with the tags' collections loaded (and the daily reward, if offered, closed).
    HomeViewController* Home() {
        // The pointer is looked up afresh at each poll and is null while another screen is on top.
        // After the 30 second limit the last value is returned as it is, so a null check by the
        // caller proves that home is on top, not that it is ready.
        auto* home = static_cast<HomeViewController*>(nullptr);
        driver_->RunUntil(
            [&] {
                if (TopView() == ViewType::DailyReward) Brindle::SystemManager::UI()->View().TryQuitView(true);
                home = dynamic_cast<HomeViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
                // The settings button serves as the sign that home takes taps because the play
                // button is inactive in the category layout.
                return home && Engine::TestDriver::CanTap(home->gameObject()->Find("Content/Settings")) &&
                       !Category().Collections().IsLoading();
            },
            30);
        return home;
    }
    Engine::GameObject* HomePart(const std::string& path) {
        // Waits for home first, so a part is never looked up on a screen that is still being
        // replaced; null if home does not come.
        auto* home = Home();
        return home ? home->gameObject()->Find(path) : nullptr;
    }
    // Taps tag i of the current category.
    bool TapTag(int i) { return driver_->Tap(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag" + std::to_string(i))); }

    CategoryDifficultySelectViewController* DifficultyScreen() {
        CategoryDifficultySelectViewController* view = nullptr;
        // As with Home, the cast gives null until the right screen is on top; the play button
        // being tappable marks the end of its opening.
        driver_->RunUntil(
            [&] {
                view = dynamic_cast<CategoryDifficultySelectViewController*>(
                    Brindle::SystemManager::UI()->View().CurrentViewElementController());
                return view && Engine::TestDriver::CanTap(view->gameObject()->Find(CategoryDifficultySelectViewTemplate::kPlayPath));
            },
            5);
        return view;
    }
    bool TapDifficulty(CategoryDifficultySelectViewController* view, int i) {
        // The index counts from 0, so 2 stands for questions of difficulty 3.
        const bool tapped = driver_->Tap(view->gameObject()->Find(
            std::string(CategoryDifficultySelectViewTemplate::kDifficultyPrefix) + std::to_string(i)));
        // One frame passes before the caller reads the ticks or the toast.
        Frames(1);
        return tapped;
    }
    static bool ToastShows(const std::string& key) {
        auto* toast = Brindle::UI::Toast::Toast::Instance();
        // The toast is compared by its localization key and not by the words shown. The order of
        // the tests matters, as each pointer is checked before it is used.
        return toast && toast->IsShowing() && toast->Message() && toast->Message()->Key() == key;
    }
    bool GameStarted(TagType tag) {
        // The tag is compared only once the game screen is on top; on a timeout the result is
        // false without looking at it.
        return driver_->RunUntil([] { return TopView() == ViewType::Game; }, 5) && Game().CurrentTag() == tag;
    }

    // Read by the launch hook, so a change after SetUp has effect only at the next launch.
    bool practice_ = true;
};

class PlainHomeTest : public CategoryHomeTest {
protected:
    void SetUp() override {
        // This has to come before the base SetUp, which launches the app with whatever value is
        // set by then.
        practice_ = false;
        CategoryHomeTest::SetUp();
    }
};

TEST_F(PlainHomeTest, WithoutPracticeHomeKeepsItsPlayButtonAndNoCategories) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->SelectContent(), nullptr);
    // Without practice the category part is not built at all, unlike the play button in the
    // category layout, which exists but is inactive.
    EXPECT_EQ(home->gameObject()->Find(HomeSelectContent::kPath), nullptr);
    EXPECT_TRUE(Engine::TestDriver::CanTap(home->gameObject()->Find("Content/Play")));
}

TEST_F(CategoryHomeTest, WithPracticeHomeListsCategoriesAndTheChosenOnesTags) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    auto* select = home->SelectContent();
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(home->gameObject()->Find("Content/Play")->activeInHierarchy());
    // Nothing chosen yet: the catalogue's first category, with its eight tags.
    EXPECT_EQ(select->CurrentCategory(), CategoryType::Addition);
    EXPECT_NE(select->FindTagButton(TagType::Addition_MissingNumber), nullptr);
    EXPECT_EQ(select->FindTagButton(TagType::Exponents), nullptr);
    // The eight tags use Tag0 to Tag7. Tag8 exists as a spare for longer categories and must stay
    // hidden.
    EXPECT_FALSE(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag8")->activeInHierarchy());

    // The list opens from the header; choosing a category closes it and shows its tags.
    auto* tag1 = HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag1");
    ASSERT_TRUE(driver_->Tap(HomePart(HomeSelectContent::kHeaderPath)));
    Seconds(0.5);
    EXPECT_TRUE(select->IsExpand());
    ASSERT_TRUE(driver_->Tap(HomePart(std::string(HomeSelectContent::kDropDownPath) + "/List/Exponents")));
    Frames(1);
    // After one frame the list is closed and the choice stored, although the tag buttons are still
    // moving.
    EXPECT_FALSE(select->IsExpand());
    EXPECT_EQ(select->CurrentCategory(), CategoryType::Exponents);
    EXPECT_EQ(Category().GetCategorySelect(), CategoryType::Exponents) << "remembered";
    EXPECT_NE(select->FindTagButton(TagType::Exponents), nullptr);
    // The old tags shrink away first; the one left grows back as the new tag.
    EXPECT_TRUE(tag1->activeInHierarchy());
    // Long enough for the shrinking and the growing back to finish; a full scale of 1 shows that
    // the new button has settled.
    Seconds(0.6);
    EXPECT_FALSE(tag1->activeInHierarchy());
    EXPECT_FLOAT_EQ(select->FindTagButton(TagType::Exponents)->transform().localScale().x, 1.0f);

    // The choice outlives the screen.
    Relaunch();
    // The call in SetUp was made before the relaunch, so the lessons are completed again for the
    // new run.
    CompleteGameLessons();
    ASSERT_NE(Home(), nullptr);
    EXPECT_EQ(Home()->SelectContent()->CurrentCategory(), CategoryType::Exponents);
}

TEST_F(CategoryHomeTest, TheLastTickedDifficultyCannotBeUnticked) {
    // Gives the tag buttons time to finish growing, as a tap needs a button that is in place.
    Seconds(0.6);
    ASSERT_TRUE(TapTag(6));  // Addition: Missing Number offers difficulties
    auto* view = DifficultyScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CategoryDifficultySelectViewController::CurrentTagType(), TagType::Addition_MissingNumber);
    // Nothing has been stored for this tag, so it starts with its first difficulty ticked and no
    // other.
    ASSERT_TRUE(view->Selected(0));
    ASSERT_FALSE(view->Selected(1));

    // One ticked: it stays, and the toast says why.
    ASSERT_TRUE(TapDifficulty(view, 0));
    EXPECT_TRUE(view->Selected(0));
    EXPECT_TRUE(ToastShows("You need to choose at least one difficulty."));
    EXPECT_TRUE(Category().GetDifficultySelect(TagType::Addition_MissingNumber, 0));

    // Two ticked: either may go.
    struct Case {
        int tick, untick;
    };
    // The cases build on each other. From {0}, ticking 1 and unticking 0 leaves {1}; ticking 2 and
    // unticking 1 leaves {2}, which the play step below relies on.
    for (const Case& c : {Case{1, 0}, Case{2, 1}}) {
        ASSERT_TRUE(TapDifficulty(view, c.tick));
        ASSERT_TRUE(view->Selected(c.tick));
        ASSERT_TRUE(TapDifficulty(view, c.untick));
        EXPECT_FALSE(view->Selected(c.untick)) << c.untick;
        EXPECT_FALSE(Category().GetDifficultySelect(TagType::Addition_MissingNumber, c.untick)) << "stored";
    }
    EXPECT_TRUE(Category().GetDifficultySelect(TagType::Addition_MissingNumber, 2));

    // Play draws the tag's level from the one difficulty left.
    ASSERT_TRUE(driver_->Tap(view->gameObject()->Find(CategoryDifficultySelectViewTemplate::kPlayPath)));
    ASSERT_TRUE(GameStarted(TagType::Addition_MissingNumber));
    // Index 2 is the one left ticked, hence difficulty 3 for each question.
    for (const auto& question : Game().GetLevelQuestions()) EXPECT_EQ(question.info.difficulty, 3);
}

TEST_F(CategoryHomeTest, DoNotAskAgainStartsTheTagStraightFromHome) {
    Seconds(0.6);
    ASSERT_TRUE(TapTag(7));  // Addition: Negative Numbers
    auto* view = DifficultyScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(driver_->Tap(view->gameObject()->Find(CategoryDifficultySelectViewTemplate::kDoNotShowPath)));
    EXPECT_TRUE(view->DoNotShowSelected());
    // The choice is stored as soon as it is ticked, before play is tapped.
    EXPECT_TRUE(Category().GetDoNotShowAgain(TagType::Addition_NegativeNumber));
    ASSERT_TRUE(driver_->Tap(view->gameObject()->Find(CategoryDifficultySelectViewTemplate::kPlayPath)));
    ASSERT_TRUE(GameStarted(TagType::Addition_NegativeNumber));

    // Back home, a lesson points at that tag's edit button, the way back to being asked.
    auto& guides = Brindle::SystemManager::Strategy()->Guide();
    // The lesson is due already, but it waits for home to be shown, so the change of view below is
    // what brings it up.
    ASSERT_TRUE(guides.CheckCategoryEdit());
    Brindle::SystemManager::UI()->View().ChangeView(ViewType::Home, true);
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Guide; }, 3));
    EXPECT_EQ(guides.CurrentGuideType(), GuideType::CategoryEdit);
    ASSERT_EQ(guides.GuideTransforms().size(), 1u);
    // The button is taken from the guide and not by its path, because the lesson lifts it out of
    // its usual place.
    auto* edit = guides.GuideTransforms().front().get();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->name(), "Edit");
    // Tapping the lifted button ends the lesson and asks for the tag's difficulties.
    ASSERT_TRUE(driver_->RunUntil([edit] { return Engine::TestDriver::CanTap(edit); }, 3));
    // The lesson counts as shown once it is up, before the player has tapped anything.
    EXPECT_FALSE(guides.CheckCategoryEdit()) << "shown once in the player's life";
    ASSERT_TRUE(driver_->Tap(edit));
    auto* asked = DifficultyScreen();
    ASSERT_NE(asked, nullptr);
    // The button's name is the same for the other tags, so the tag on the opened screen is what
    // proves that the right one was pointed at.
    EXPECT_EQ(CategoryDifficultySelectViewController::CurrentTagType(), TagType::Addition_NegativeNumber);
    Brindle::SystemManager::UI()->View().TryQuitView(true);

    // The tag's button now plays at once; its edit button (back in its place) still asks; a
    // tag without a difficulty choice never asks.
    ASSERT_NE(Home(), nullptr);
    // Leaves time for a second lesson to appear, so the check that follows means something.
    Seconds(0.6);
    EXPECT_NE(TopView(), ViewType::Guide);
    // The usual path works again, which shows that the lesson has put the button back under its
    // tag.
    ASSERT_TRUE(driver_->Tap(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag7/Edit")));
    ASSERT_NE(DifficultyScreen(), nullptr);
    Brindle::SystemManager::UI()->View().TryQuitView(true);
    ASSERT_NE(Home(), nullptr);
    ASSERT_TRUE(TapTag(7));
    EXPECT_TRUE(GameStarted(TagType::Addition_NegativeNumber));
    EXPECT_NE(TopView(), ViewType::CategoryDifficultySelect);

    Brindle::SystemManager::UI()->View().ChangeView(ViewType::Home, true);
    ASSERT_NE(Home(), nullptr);
    Seconds(0.6);
    // The first tag offers no difficulties, so its edit button is hidden and a tap goes straight
    // to the game.
    EXPECT_FALSE(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag0/Edit")->activeInHierarchy());
    ASSERT_TRUE(TapTag(0));
    EXPECT_TRUE(GameStarted(TagType::Addition_1Digits));
}

// A popup due at home comes first: the selection takes no taps until home shows again.
TEST_F(CategoryHomeTest, TheSelectionWaitsForTheDailyRewardToClose) {
    // Both flags are set before home is shown again, so that the reward is due when home looks for
    // popups.
    auto& reward = Brindle::SystemManager::Strategy()->DailyReward().DailyRewardData();
    reward.SetIsEnable(true);
    reward.SetIsCanShowPopup(true);
    Brindle::SystemManager::UI()->View().ChangeView(ViewType::Home, true);
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::DailyReward; }, 5));
    // A second passes so that the selection is found blocked by the popup and not merely by an
    // opening that is still under way.
    Seconds(1);
    // Home is searched for in the scene because it is not the top screen now; the Home helper
    // would close the very popup being tested.
    auto* home = Engine::Scene::Root()->GetComponentInChildren<HomeViewController>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->SelectContent(), nullptr);
    EXPECT_FALSE(home->SelectContent()->IsInteractable());
    Brindle::SystemManager::UI()->View().TryQuitView(false);
    EXPECT_TRUE(driver_->RunUntil([home] { return home->SelectContent()->IsInteractable(); }, 3));
}

TEST_F(CategoryHomeTest, TheBotPlaysATagAtTheAskedDifficulty) {
    App::AutoplayBot bot(*driver_, 1.0, 1);
    bot.SetPauseOnce(false);
    // The bot takes the difficulty counted from 1, as the questions carry it, so 2 here is index 1
    // on the difficulty screen.
    bot.SetTag(TagType::Multiplication_MissingNumber, 2);
    for (int level = 1; level <= 2; ++level) {
        auto result = bot.PlayLevel();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, App::AutoplayBot::Outcome::Won);
        EXPECT_EQ(result->level, level);
        EXPECT_EQ(Game().CurrentTag(), TagType::Multiplication_MissingNumber);
        for (const auto& question : Game().GetLevelQuestions()) EXPECT_EQ(question.info.difficulty, 2);
    }
    // The stored level counts from 0, so after winning the levels reported as 1 and 2 the next to
    // play is 2.
    EXPECT_EQ(Player().GetCurrentLevel(TagType::Multiplication_MissingNumber, GameMode::Normal), 2);
    EXPECT_EQ(Player().GetCurrentLevel(TagType::Normal, GameMode::Normal), 0) << "the standard levels untouched";
}

// Pictures of the category home (English and French) and of the difficulty screen, written
// to BRINDLE_SCREENSHOT_DIR when set (docs/ takes them from there).
TEST_F(CategoryHomeTest, Screenshots) {
    const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR");
    // An empty variable is treated like an unset one, and the pictures then go to the test's own
    // folder.
    const std::filesystem::path dir = out && *out ? std::filesystem::path(out) : root_;
    std::filesystem::create_directories(dir);
    ASSERT_NE(Home(), nullptr);
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "home-practice.png").string()));

    ASSERT_TRUE(TapTag(6));
    auto* view = DifficultyScreen();
    ASSERT_NE(view, nullptr);
    // The first difficulty is ticked already, so the picture shows two of them ticked.
    ASSERT_TRUE(TapDifficulty(view, 1));
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "difficulty.png").string()));
    Brindle::SystemManager::UI()->View().TryQuitView(true);

    // The language is changed last, so the two pictures before this are in English; home is then
    // awaited again and given a second to settle.
    Brindle::SystemManager::Localization()->SetCurrentLanguage(Language::French);
    ASSERT_NE(Home(), nullptr);
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "home-practice-french.png").string()));
}

TEST(CategoryCommandLineTest, TagAndDifficultyAreChecked) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string tag;
        int difficulty;
    };
    // A tag must be written exactly as named, and the standard levels are refused as one. The
    // difficulty runs from 1 to 3 and needs a tag beside it; 0 in an accepted case means that none
    // was given. For refused cases the last two values are not compared.
    const std::vector<Case> cases = {
        {{"--autoplay", "3", "--tag", "Multiplication_1by1Digits"}, true, "Multiplication_1by1Digits", 0},
        {{"--tag", "Exponents", "--difficulty", "3"}, true, "Exponents", 3},
        {{"--tag", "Normal"}, false, "", 0},
        {{"--tag", "multiplication"}, false, "", 0},
        {{"--tag", "Exponents", "--difficulty", "0"}, false, "", 0},
        {{"--tag", "Exponents", "--difficulty", "4"}, false, "", 0},
        {{"--difficulty", "2"}, false, "", 0},
    };
    for (const auto& c : cases) {
        // Fresh options for each case keep a tag or difficulty parsed earlier from passing for a
        // result of this one.
        App::Options options;
        std::string error;
        std::vector<std::string> args;
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(App::ParseCommandLine(args, options, error), c.ok) << c.args.back() << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options.tag, c.tag);
        EXPECT_EQ(options.difficulty, c.difficulty);
    }
}

}  // namespace
}  // namespace PlayTesting

