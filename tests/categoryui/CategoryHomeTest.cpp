// The category layout of the home screen (with the practice setting), the difficulty screen
// that a tag button opens, and the autoplay bot playing a tag, all through the real screens.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "engine/core/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/ui/ScrollRect.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/UI/Category/CategoryDifficultySelectViewController.h"
#include "game/UI/Category/CategoryDifficultySelectViewTemplate.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Category/DifficultyButton.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/Game/TextImageReplace.h"
#include "game/UI/GameLayerController.h"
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
using Brindle::UI::Category::DifficultyButton;
using Brindle::UI::Game::TextImageReplace;
using Brindle::UI::View::HomeSelectContent;
using Brindle::UI::View::HomeViewController;

// Drives the real home and difficulty screens by taps and checks both what they show and what the
// category manager has stored. The helpers build on Home() and DifficultyScreen(), which run
// frames until the screen's own button can be tapped and then return its controller; fixed pauses
// cover the animations in between. The practice setting is loaded by a hook set before the game is
// launched, so a fixture without practice has to clear the flag first. Two table tests at the side
// check the scroll arithmetic and the command line without a game.
class CategoryHomeTest : public PlayTest {
protected:
    void SetUp() override {
        // Set before PlayTest::SetUp, which launches the game. The hook reads practice_ when it
        // runs, not when it is assigned, so a derived fixture can still change the flag ahead of
        // this SetUp.
        beforeLaunch_ = [this] {
            Engine::Settings::LoadText(practice_ ? R"({"practice": true, "ads": "none"})" : R"({"ads": "none"})");
        };
        PlayTest::SetUp();
        CompleteGameLessons();
    }

    static CategoryManager& Category() { return Brindle::SystemManager::Strategy()->Category(); }

    // Home fully shown, with the tags' collections loaded (and the daily reward, if offered, closed).
    HomeViewController* Home() {
        auto* home = static_cast<HomeViewController*>(nullptr);
        // The controller is looked up afresh in each pass, because the cast gives null while
        // another screen is current. Being able to tap the settings button shows that home has
        // arrived and nothing covers it.
        driver_->RunUntil(
            [&] {
                // The popup would keep home from being the current view, so it is closed as soon
                // as it is on top.
                if (TopView() == ViewType::DailyReward) Brindle::SystemManager::UI()->View().TryQuitView(true);
                home = dynamic_cast<HomeViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
                return home && Engine::TestDriver::CanTap(home->gameObject()->Find("Content/Settings")) &&
                       !Category().Collections().IsLoading();
            },
            30);
        return home;
    }
    // Goes through Home(), so a lookup may run frames and close a daily reward on the way. Where
    // that would disturb the state under test, search from a home controller already at hand.
    Engine::GameObject* HomePart(const std::string& path) {
        auto* home = Home();
        return home ? home->gameObject()->Find(path) : nullptr;
    }
    // Taps tag i of the current category.
    bool TapTag(int i) { return driver_->Tap(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag" + std::to_string(i))); }

    // Waits in the same way, for the play button to take a tap. Null means the screen did not
    // become current in time, which is how a test notices that no difficulty was asked for.
    CategoryDifficultySelectViewController* DifficultyScreen() {
        CategoryDifficultySelectViewController* view = nullptr;
        driver_->RunUntil(
            [&] {
                view = dynamic_cast<CategoryDifficultySelectViewController*>(
                    Brindle::SystemManager::UI()->View().CurrentViewElementController());
                return view && Engine::TestDriver::CanTap(view->gameObject()->Find(CategoryDifficultySelectViewTemplate::kPlayPath));
            },
            5);
        return view;
    }
    // i counts from 0 while questions carry difficulties from 1: row 2 is difficulty 3. The extra
    // frame lets the tap take effect before the caller looks at the tick.
    bool TapDifficulty(CategoryDifficultySelectViewController* view, int i) {
        const bool tapped = driver_->Tap(view->gameObject()->Find(
            std::string(CategoryDifficultySelectViewTemplate::kDifficultyPrefix) + std::to_string(i)));
        Frames(1);
        return tapped;
    }
    // Compares the message's key, not the translated text, so the check holds in any language.
    static bool ToastShows(const std::string& key) {
        auto* toast = Brindle::UI::Toast::Toast::Instance();
        return toast && toast->IsShowing() && toast->Message() && toast->Message()->Key() == key;
    }
    // The tag is read only after the game screen is on top; the && keeps Game() from being asked
    // earlier.
    bool GameStarted(TagType tag) {
        return driver_->RunUntil([] { return TopView() == ViewType::Game; }, 5) && Game().CurrentTag() == tag;
    }

    // Opens or closes the category list and waits for it to settle.
    void ToggleList(HomeSelectContent* select) {
        // The header opens the list, the veil behind the open list closes it. A failed ASSERT
        // leaves this helper but not the calling test.
        ASSERT_TRUE(driver_->Tap(select->IsExpand() ? select->DropDown()->Find("Veil") : HomePart(HomeSelectContent::kHeaderPath)));
        Seconds(0.6);
    }
    // The box pictures the text's TextImageReplace made.
    static std::size_t Symbols(Engine::GameObject* textObject) {
        // A missing object or component counts as no pictures.
        auto* replace = textObject ? textObject->GetComponent<TextImageReplace>() : nullptr;
        return replace ? replace->Items().size() : 0;
    }

    // Read by the launch hook, so a change counts only if made before the game starts.
    bool practice_ = true;
};

class PlainHomeTest : public CategoryHomeTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which launches the game with the flag as it stands.
        practice_ = false;
        CategoryHomeTest::SetUp();
    }
};

// The category layout is not built at all here, rather than built and hidden. The play button is
// the opposite case: with practice on it still exists but is inactive.
TEST_F(PlainHomeTest, WithoutPracticeHomeKeepsItsPlayButtonAndNoCategories) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->SelectContent(), nullptr);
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
    // Finding a button by tag works for the current category alone: Exponents has none until its
    // category is chosen.
    EXPECT_NE(select->FindTagButton(TagType::Addition_MissingNumber), nullptr);
    EXPECT_EQ(select->FindTagButton(TagType::Exponents), nullptr);
    // Eight tags fill Tag0 to Tag7, so Tag8 is the first spare button: present, but inactive.
    EXPECT_FALSE(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag8")->activeInHierarchy());

    // The list opens from the header; choosing a category closes it and shows its tags.
    auto* tag1 = HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag1");
    ASSERT_TRUE(driver_->Tap(HomePart(HomeSelectContent::kHeaderPath)));
    Seconds(0.5);
    EXPECT_TRUE(select->IsExpand());
    ASSERT_TRUE(driver_->Tap(select->FindCategoryButton(CategoryType::Exponents)));
    // One frame is enough for the choice to count but not for the animation to end, so the checks
    // below see the new category while the old tags are still shrinking.
    Frames(1);
    EXPECT_FALSE(select->IsExpand());
    EXPECT_EQ(select->CurrentCategory(), CategoryType::Exponents);
    EXPECT_EQ(Category().GetCategorySelect(), CategoryType::Exponents) << "remembered";
    EXPECT_NE(select->FindTagButton(TagType::Exponents), nullptr);
    // The old tags shrink away first; the one left grows back as the new tag.
    EXPECT_TRUE(tag1->activeInHierarchy());
    // Long enough for the old tags to shrink and the new one to grow. Exponents has a single tag,
    // so Tag1 must be gone afterwards and the remaining button back at full scale.
    Seconds(0.6);
    EXPECT_FALSE(tag1->activeInHierarchy());
    EXPECT_FLOAT_EQ(select->FindTagButton(TagType::Exponents)->transform().localScale().x, 1.0f);

    // The choice outlives the screen.
    Relaunch();
    CompleteGameLessons();
    // The earlier pointers belong to the screen from before the relaunch, so home is fetched anew.
    ASSERT_NE(Home(), nullptr);
    EXPECT_EQ(Home()->SelectContent()->CurrentCategory(), CategoryType::Exponents);
}

TEST_F(CategoryHomeTest, TheLastTickedDifficultyCannotBeUnticked) {
    // Lets the tags come to rest before one is tapped.
    Seconds(0.6);
    ASSERT_TRUE(TapTag(6));  // Addition: Missing Number offers difficulties
    auto* view = DifficultyScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CategoryDifficultySelectViewController::CurrentTagType(), TagType::Addition_MissingNumber);
    // A new player starts with the first difficulty alone ticked; the steps below build on that.
    ASSERT_TRUE(view->Selected(0));
    ASSERT_FALSE(view->Selected(1));

    // One ticked: it stays, and the toast says why.
    ASSERT_TRUE(TapDifficulty(view, 0));
    EXPECT_TRUE(view->Selected(0));
    EXPECT_TRUE(ToastShows("You need to choose at least one difficulty."));
    // The refusal must hold in the stored choice as well as on the screen.
    EXPECT_TRUE(Category().GetDifficultySelect(TagType::Addition_MissingNumber, 0));

    // Two ticked: either may go.
    struct Case {
        int tick, untick;
    };
    // From row 0 alone, the first case ticks 1 and unticks 0, leaving 1; the second ticks 2 and
    // unticks 1, leaving 2. Each tick comes first, so the untick is not the last one and is
    // allowed.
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
    // Row 2 is the one left, and its questions carry difficulty 3.
    for (const auto& question : Game().GetLevelQuestions()) EXPECT_EQ(question.info.difficulty, 3);
}

// Each difficulty is its own button: it announces its changes, and its example shows boxes
// as pictures.
TEST_F(CategoryHomeTest, DifficultyButtonsAnnounceTheirChangesAndShowBoxesAsPictures) {
    Seconds(0.6);
    ASSERT_TRUE(TapTag(6));  // Addition: Missing Number
    auto* view = DifficultyScreen();
    ASSERT_NE(view, nullptr);
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < CategoryDifficultySelectViewController::kDifficultyCount; ++i) {
        auto* row = view->gameObject()->Find(std::string(CategoryDifficultySelectViewTemplate::kDifficultyPrefix) + std::to_string(i));
        auto* button = row->GetComponent<DifficultyButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Index(), i);
        EXPECT_EQ(Symbols(row->Find("Example")), 1u) << i << ": " << row->Find("Example")->GetComponent<Engine::Text>()->text();
        // The listener keeps a reference to changes, so the vector is declared outside the loop
        // and outlives the taps.
        button->OnSelectChanged().Add([&changes](int index, bool on) { changes.emplace_back(index, on); });
    }
    struct Case {
        int tap;
        std::vector<std::pair<int, bool>> changes;
    };
    // Traced from row 0 ticked: tapping 0 is refused, tapping 2 leaves rows 0 and 2, tapping 0
    // leaves 2 alone, and tapping 2 is refused again. The order of the cases matters, as each
    // starts from the state the one before left.
    const Case cases[] = {
        {0, {}},            // the only one ticked: refused, nothing announced
        {2, {{2, true}}},
        {0, {{0, false}}},
        {2, {}},            // the only one again
    };
    for (const auto& c : cases) {
        changes.clear();
        ASSERT_TRUE(TapDifficulty(view, c.tap));
        EXPECT_EQ(changes, c.changes) << c.tap;
        // Checked after refused taps too: screen and store must agree whether or not a change was
        // announced.
        EXPECT_EQ(Category().GetDifficultySelect(TagType::Addition_MissingNumber, c.tap), view->Selected(c.tap)) << "stored";
    }
    Brindle::SystemManager::UI()->View().TryQuitView(true);

    // A tag whose examples hold no box.
    ASSERT_NE(Home(), nullptr);
    // The screen is opened directly instead of by a tag button, so its tag has to be set before it
    // is entered.
    CategoryDifficultySelectViewController::SetCurrentTagType(TagType::Exponents);
    Brindle::SystemManager::UI()->View().EnterView(ViewType::CategoryDifficultySelect);
    auto* exponents = DifficultyScreen();
    ASSERT_NE(exponents, nullptr);
    for (int i = 0; i < CategoryDifficultySelectViewController::kDifficultyCount; ++i) {
        auto* row = exponents->gameObject()->Find(std::string(CategoryDifficultySelectViewTemplate::kDifficultyPrefix) + std::to_string(i));
        EXPECT_EQ(Symbols(row->Find("Example")), 0u) << i;
    }
}

// Follows one tag through the whole round: asked once, then told not to ask, played, pointed out
// by the lesson, asked again through its edit button, and at last started without a question.
TEST_F(CategoryHomeTest, DoNotAskAgainStartsTheTagStraightFromHome) {
    Seconds(0.6);
    ASSERT_TRUE(TapTag(7));  // Addition: Negative Numbers
    auto* view = DifficultyScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(driver_->Tap(view->gameObject()->Find(CategoryDifficultySelectViewTemplate::kDoNotShowPath)));
    EXPECT_TRUE(view->DoNotShowSelected());
    EXPECT_TRUE(Category().GetDoNotShowAgain(TagType::Addition_NegativeNumber));
    ASSERT_TRUE(driver_->Tap(view->gameObject()->Find(CategoryDifficultySelectViewTemplate::kPlayPath)));
    ASSERT_TRUE(GameStarted(TagType::Addition_NegativeNumber));

    // Back home, a lesson points at that tag's edit button, the way back to being asked.
    auto& guides = Brindle::SystemManager::Strategy()->Guide();
    // True while the lesson is still due. Asked here so that a failure below is not mistaken for a
    // lesson that had no reason to come.
    ASSERT_TRUE(guides.CheckCategoryEdit());
    // Goes home without finishing the level; arriving there is what brings up the lesson.
    Brindle::SystemManager::UI()->View().ChangeView(ViewType::Home, true);
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Guide; }, 3));
    EXPECT_EQ(guides.CurrentGuideType(), GuideType::CategoryEdit);
    ASSERT_EQ(guides.GuideTransforms().size(), 1u);
    auto* edit = guides.GuideTransforms().front().get();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->name(), "Edit");
    // Tapping the lifted button ends the lesson and asks for the tag's difficulties.
    ASSERT_TRUE(driver_->RunUntil([edit] { return Engine::TestDriver::CanTap(edit); }, 3));
    // Already false while the lesson is on screen, before the player has tapped anything.
    EXPECT_FALSE(guides.CheckCategoryEdit()) << "shown once in the player's life";
    ASSERT_TRUE(driver_->Tap(edit));
    auto* asked = DifficultyScreen();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(CategoryDifficultySelectViewController::CurrentTagType(), TagType::Addition_NegativeNumber);
    Brindle::SystemManager::UI()->View().TryQuitView(true);

    // The tag's button now plays at once; its edit button (back in its place) still asks; a
    // tag without a difficulty choice never asks.
    ASSERT_NE(Home(), nullptr);
    Seconds(0.6);
    // A second arrival at home must not bring the lesson back.
    EXPECT_NE(TopView(), ViewType::Guide);
    // The edit button asks although the tag is marked not to ask again; that mark applies to the
    // tag button itself, tapped next.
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
    // Addition_1Digits has no choice of difficulty, so its edit button stays inactive and a tap
    // starts the game at once.
    EXPECT_FALSE(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag0/Edit")->activeInHierarchy());
    ASSERT_TRUE(TapTag(0));
    EXPECT_TRUE(GameStarted(TagType::Addition_1Digits));
}

// Samples as questions show them: boxes as pictures; geometry by its shapes.
TEST_F(CategoryHomeTest, TagSamplesShowBoxesAsPicturesAndGeometryItsShapes) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    auto* select = home->SelectContent();
    struct Case {
        CategoryType category;
        TagType tag;
        std::size_t symbols;
        bool picture;
    };
    // symbols is the number of box pictures in the sample's text. The geometry row is the one
    // shown by a picture, with its example text inactive.
    const Case cases[] = {
        {CategoryType::Addition, TagType::Addition_1Digits, 0, false},
        {CategoryType::Addition, TagType::Addition_MissingNumber, 1, false},
        {CategoryType::Symbol, TagType::Symbol_FractionComparision, 1, false},
        {CategoryType::Other, TagType::Other, 1, false},
        {CategoryType::Geometry, TagType::Geometry, 0, true},
        {CategoryType::Division, TagType::Division_MissingNumber, 1, false},
    };
    for (const auto& c : cases) {
        // Sets the category directly, without the list; the pause after it covers the change of
        // tags.
        select->SetCurrentCategory(c.category);
        Seconds(0.6);
        auto* button = select->FindTagButton(c.tag);
        ASSERT_NE(button, nullptr) << ToString(c.tag);
        auto* example = button->Find("Example");
        EXPECT_EQ(example->activeInHierarchy(), !c.picture) << ToString(c.tag);
        EXPECT_EQ(button->Find("Picture")->activeInHierarchy(), c.picture) << ToString(c.tag);
        // The text is hidden for this tag, so there are no box pictures to place.
        if (c.picture) continue;
        ASSERT_EQ(Symbols(example), c.symbols) << ToString(c.tag) << ": the sample's boxes become pictures";
        for (const auto& item : example->GetComponent<TextImageReplace>()->Items()) {
            // On the box's glyph, inside the sample's line.
            ASSERT_TRUE(item && item->activeInHierarchy()) << ToString(c.tag);
            const auto at = item->transform().localPosition();
            const auto rect = example->transform().rect();
            // Strictly inside the sample's rectangle: a picture on its edge or beyond counts as
            // misplaced.
            EXPECT_TRUE(at.x > rect.x && at.x < rect.x + rect.w && at.y > rect.y && at.y < rect.y + rect.h) << ToString(c.tag);
        }
    }
}

// The tags' shine passes over every button at once, following the one source.
TEST_F(CategoryHomeTest, TheShineFollowsItsSourceOverEveryTag) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    auto* select = home->SelectContent();
    auto* source = select->ShinySource();
    ASSERT_NE(source, nullptr);
    std::vector<float> seen;
    std::vector<Engine::GameObject*> lights;
    // The first category is current, and its eight tags fill all eight buttons.
    for (int i = 0; i < 8; ++i) {
        lights.push_back(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag" + std::to_string(i) + "/Shiny/Light"));
        ASSERT_NE(lights.back(), nullptr);
    }
    // Over one whole sweep and rest.
    for (int step = 0; step < 16; ++step) {
        Seconds(0.25);
        // Taken in world space, because each light hangs under its own tag and local positions
        // would not compare.
        const float x = source->transform().position().x;
        seen.push_back(x);
        for (int i = 0; i < 8; ++i) {
            auto* light = lights[static_cast<std::size_t>(i)];
            EXPECT_NEAR(light->transform().position().x, x, 0.5f) << "tag " << i;
            // Only the x follows the source; in y the light stays level with its own parent.
            EXPECT_NEAR(light->transform().position().y, light->parent()->transform().position().y, 0.5f) << "tag " << i;
        }
    }
    // A shine that stood still would satisfy the checks above, so the source must also have
    // travelled more than 500 units between its leftmost and rightmost sample.
    EXPECT_LT(*std::min_element(seen.begin(), seen.end()) + 500, *std::max_element(seen.begin(), seen.end()))
        << "the shine crosses the tags";
}

// The list moves over everything while open and comes back under the selection; the gem
// counter stays where it is.
TEST_F(CategoryHomeTest, TheOpenListLivesInTheDropDownLayer) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    auto* select = home->SelectContent();
    Seconds(0.6);
    auto* drop = select->DropDown();
    auto* layer = Brindle::UI::GameLayerController::HomeDropDownLayer();
    ASSERT_EQ(drop->parent(), select->gameObject());
    auto* counter = Brindle::UI::FloatUI::FloatUILayerController::Instance()->GemCounterUIController();
    ASSERT_NE(counter, nullptr);
    // Noted before the list opens, so the later check compares with whatever state the counter was
    // in.
    const auto counterState = counter->VisibleElement()->VisibleState();

    ToggleList(select);
    ASSERT_TRUE(select->IsExpand());
    // The list is moved out of home's own objects while open, so a search for it from home would
    // miss it; DropDown() finds it in either place.
    EXPECT_EQ(drop->parent(), layer);
    EXPECT_EQ(counter->VisibleElement()->VisibleState(), counterState) << "the counter is not hidden";
    EXPECT_TRUE(Engine::TestDriver::CanTap(select->FindCategoryButton(CategoryType::Fractions)));
    // The tags lie under the open list's cover and take no taps.
    EXPECT_FALSE(Engine::TestDriver::CanTap(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag0")));

    ToggleList(select);
    ASSERT_FALSE(select->IsExpand());
    EXPECT_EQ(drop->parent(), select->gameObject());
    EXPECT_TRUE(Engine::TestDriver::CanTap(HomePart(std::string(HomeSelectContent::kPath) + "/Tags/Tag0")));

    // A screen left while its list is open takes the list with it.
    ToggleList(select);
    ASSERT_EQ(drop->parent(), layer);
    Brindle::SystemManager::UI()->View().ChangeView(ViewType::Home, true);
    // Gives the old screen time to be taken down before the layer is counted.
    Frames(2);
    // The layer is not part of the home screen, so a list left in it would stay behind over the
    // next one.
    EXPECT_EQ(layer->childCount(), 0u);
    ASSERT_NE(Home(), nullptr);
}

// The current category's button shows as current, its text in the colour for its background.
TEST_F(CategoryHomeTest, CategoryButtonsShowWhichOneIsCurrent) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    auto* select = home->SelectContent();
    // Two rounds, so that Addition is seen as current and then as ordinary again, while Fractions
    // is ordinary in both.
    for (CategoryType current : {CategoryType::Addition, CategoryType::Geometry}) {
        select->SetCurrentCategory(current);
        for (CategoryType type : {CategoryType::Addition, CategoryType::Fractions, CategoryType::Geometry}) {
            auto* button = select->FindCategoryButton(type);
            ASSERT_NE(button, nullptr);
            const bool isCurrent = type == current;
            const std::string sprite = isCurrent ? "button_green" : "card_blue";
            EXPECT_EQ(button->GetComponent<Engine::Image>()->sprite()->name, sprite) << ToString(type);
            EXPECT_EQ(button->Find("Label")->GetComponent<Engine::Text>()->color(),
                      Brindle::Tools::UiKit::LabelColorOn(sprite))
                << ToString(type);
        }
    }
}

TEST(CategoryLocateTest, TheListScrollsTheCurrentCategoryIntoView) {
    struct Case {
        float buttonY, padding, range, offset;
    };
    // The offset is -buttonY - padding, kept between 0 and range: -322 gives 322 - 22 = 300, and
    // -1622 gives 1600, cut to 900. A range of -100 allows no movement, so the result is 0, and 10
    // gives -32, raised to 0.
    const Case cases[] = {
        {-22, 22, 900, 0},       // the first row: the list stays at its top
        {-322, 22, 900, 300},    // a middle row comes up to the top
        {-1622, 22, 900, 900},   // the last row: no further than the list reaches
        {-322, 22, -100, 0},     // a list shorter than its window does not move
        {10, 22, 900, 0},        // above the content's top
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(HomeSelectContent::LocateOffset(c.buttonY, c.padding, c.range), c.offset) << c.buttonY;
    }
}

// More categories than the list's window holds: it scrolls, and opens on the current one.
TEST_F(CategoryHomeTest, ALongListOpensOnTheCurrentCategory) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    auto* select = home->SelectContent();
    Seconds(0.6);
    auto* scroll = select->CategoryScroll();
    ASSERT_NE(scroll, nullptr);
    // The whole catalogue fits the list as it is.
    select->SetCurrentCategory(CategoryType::Other);
    Seconds(0.6);
    ToggleList(select);
    // Even with the last category current the list stays at its top, since everything fits.
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 0);
    EXPECT_TRUE(Engine::TestDriver::CanTap(select->FindCategoryButton(CategoryType::Addition)));
    ToggleList(select);

    // A window of three rows.
    auto* list = select->DropDown()->Find("List");
    // Only the height changes; the width is kept as it was.
    list->transform().SetSizeDelta({list->transform().sizeDelta().x, 460});
    struct Case {
        CategoryType current;
        bool atEnd;
    };
    // Other lies at the end, so the list goes as far as it can; Addition comes first, so it stays
    // at the top. Fractions lies between, and it is enough that its button can be tapped.
    for (const Case& c : {Case{CategoryType::Other, true}, Case{CategoryType::Addition, false}, Case{CategoryType::Fractions, false}}) {
        select->SetCurrentCategory(c.current);
        Seconds(0.6);
        ToggleList(select);
        // How far the content reaches beyond the window. Measured with the list open and asserted
        // above 0, since without any overflow the cases would prove nothing.
        const float range = scroll->content()->rect().h - scroll->viewport()->rect().h;
        ASSERT_GT(range, 0);
        const float offset = scroll->content()->anchoredPosition().y;
        if (c.atEnd) {
            EXPECT_FLOAT_EQ(offset, range) << ToString(c.current);
        }
        if (c.current == CategoryType::Addition) {
            EXPECT_FLOAT_EQ(offset, 0);
        }
        EXPECT_TRUE(Engine::TestDriver::CanTap(select->FindCategoryButton(c.current))) << ToString(c.current);
        ToggleList(select);
    }
    // Another category is reached by scrolling.
    select->SetCurrentCategory(CategoryType::Addition);
    Seconds(0.6);
    ToggleList(select);
    // With the first category current the list opens at its top, which leaves the last one outside
    // the window.
    EXPECT_FALSE(Engine::TestDriver::CanTap(select->FindCategoryButton(CategoryType::Other)));
    // 0 is the bottom of the list, not the top.
    scroll->SetVerticalNormalizedPosition(0);
    Frames(2);
    ASSERT_TRUE(driver_->Tap(select->FindCategoryButton(CategoryType::Other)));
    Seconds(0.6);
    EXPECT_EQ(select->CurrentCategory(), CategoryType::Other);
}

// A tag pressed before its questions have arrived says so; once they have, it plays.
TEST_F(CategoryHomeTest, ATagPressedBeforeItsQuestionsArriveSaysItIsLoading) {
    auto* home = Home();
    ASSERT_NE(home, nullptr);
    // A language chosen over home: its questions are not there yet.
    Brindle::SystemManager::Localization()->SetCurrentLanguage(Language::Spanish);
    Seconds(0.6);
    // Searched from the home at hand instead of through HomePart: that would call Home(), which
    // runs frames until nothing is loading, and this test is about the moment before.
    auto* tag = home->gameObject()->Find(std::string(HomeSelectContent::kPath) + "/Tags/Tag0");
    ASSERT_TRUE(driver_->Tap(tag));
    Frames(1);
    EXPECT_TRUE(ToastShows(HomeSelectContent::kLoadingKey));
    EXPECT_EQ(TopView(), ViewType::Home);
    EXPECT_TRUE(Category().Collections().IsStarted(Language::Spanish)) << "the press starts them";

    // The collections are parsed on workers: frames that wait for them.
    for (int frame = 0; frame < 3000 && Category().Collections().IsLoading(); ++frame) Frames(1);
    ASSERT_FALSE(Category().Collections().IsLoading());
    ASSERT_TRUE(driver_->Tap(tag));
    EXPECT_TRUE(GameStarted(TagType::Addition_1Digits));
}

// A popup due at home comes first: the selection takes no taps until home shows again.
TEST_F(CategoryHomeTest, TheSelectionWaitsForTheDailyRewardToClose) {
    auto& reward = Brindle::SystemManager::Strategy()->DailyReward().DailyRewardData();
    // Both flags are set so that the popup is due on the next arrival at home, whatever the day.
    reward.SetIsEnable(true);
    reward.SetIsCanShowPopup(true);
    Brindle::SystemManager::UI()->View().ChangeView(ViewType::Home, true);
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::DailyReward; }, 5));
    Seconds(1);
    // Home is not the current view while the popup is over it, and Home() would close the popup,
    // so the controller is searched for from the scene's root.
    auto* home = Engine::Scene::Root()->GetComponentInChildren<HomeViewController>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->SelectContent(), nullptr);
    EXPECT_FALSE(home->SelectContent()->IsInteractable());
    Brindle::SystemManager::UI()->View().TryQuitView(false);
    // Waits for the condition, as the selection need not be free in the very frame the popup is
    // told to close.
    EXPECT_TRUE(driver_->RunUntil([home] { return home->SelectContent()->IsInteractable(); }, 3));
}

TEST_F(CategoryHomeTest, TheBotPlaysATagAtTheAskedDifficulty) {
    App::AutoplayBot bot(*driver_, 1.0, 1);
    bot.SetPauseOnce(false);
    // This 2 is the difficulty itself, counted from 1, not a row index: the questions below must
    // carry 2.
    bot.SetTag(TagType::Multiplication_MissingNumber, 2);
    // Two levels in a row, so the second shows that the first was counted for the tag.
    for (int level = 1; level <= 2; ++level) {
        auto result = bot.PlayLevel();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, App::AutoplayBot::Outcome::Won);
        EXPECT_EQ(result->level, level);
        EXPECT_EQ(Game().CurrentTag(), TagType::Multiplication_MissingNumber);
        for (const auto& question : Game().GetLevelQuestions()) EXPECT_EQ(question.info.difficulty, 2);
    }
    EXPECT_EQ(Player().GetCurrentLevel(TagType::Multiplication_MissingNumber, GameMode::Normal), 2);
    // Progress is kept per tag, so wins in one must not move the standard levels.
    EXPECT_EQ(Player().GetCurrentLevel(TagType::Normal, GameMode::Normal), 0) << "the standard levels untouched";
}

// Pictures of the category home (English and French) and of the difficulty screen, written
// to BRINDLE_SCREENSHOT_DIR when set (docs/ takes them from there).
TEST_F(CategoryHomeTest, Screenshots) {
    const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR");
    // A variable that is unset or empty sends the pictures to the fixture's own folder.
    const std::filesystem::path dir = out && *out ? std::filesystem::path(out) : root_;
    std::filesystem::create_directories(dir);
    ASSERT_NE(Home(), nullptr);
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "home-practice.png").string()));
    auto* select = Home()->SelectContent();
    // The shine half-way over the tags.
    ASSERT_TRUE(driver_->RunUntil(
        [select] {
            // Waits for the position instead of a fixed time, so the picture does not depend on
            // when the sweep began.
            const float x = select->ShinySource()->transform().anchoredPosition().x;
            return x > 180 && x < 400;
        },
        5));
    EXPECT_TRUE(driver_->Screenshot((dir / "home-practice-shine.png").string()));
    Seconds(3);
    ToggleList(select);
    EXPECT_TRUE(driver_->Screenshot((dir / "home-practice-expanded.png").string()));
    ASSERT_TRUE(driver_->Tap(select->FindCategoryButton(CategoryType::Geometry)));
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "home-practice-geometry.png").string()));
    // Back to Addition, where Tag6 is the missing number tag that offers difficulties.
    select->SetCurrentCategory(CategoryType::Addition);
    Seconds(1);

    ASSERT_TRUE(TapTag(6));
    auto* view = DifficultyScreen();
    ASSERT_NE(view, nullptr);
    // Ticks a second row, so the picture shows two difficulties chosen.
    ASSERT_TRUE(TapDifficulty(view, 1));
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "difficulty.png").string()));
    Brindle::SystemManager::UI()->View().TryQuitView(true);

    Brindle::SystemManager::Localization()->SetCurrentLanguage(Language::French);
    Seconds(1);
    // The language was just changed, so its questions are not there yet and the tap brings up the
    // loading toast.
    ASSERT_TRUE(TapTag(0));
    Seconds(0.3);
    EXPECT_TRUE(driver_->Screenshot((dir / "loading-toast-french.png").string()));
    // Also waits until the French questions have been loaded; Geometry's tag below can then be
    // opened.
    ASSERT_NE(Home(), nullptr);
    Seconds(3);
    EXPECT_TRUE(driver_->Screenshot((dir / "home-practice-french.png").string()));
    ToggleList(Home()->SelectContent());
    EXPECT_TRUE(driver_->Screenshot((dir / "home-practice-expanded-french.png").string()));
    ASSERT_TRUE(driver_->Tap(Home()->SelectContent()->FindCategoryButton(CategoryType::Geometry)));
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "home-practice-geometry-french.png").string()));
    ASSERT_TRUE(TapTag(0));
    auto* geometry = DifficultyScreen();
    ASSERT_NE(geometry, nullptr);
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "difficulty-geometry-french.png").string()));
}

TEST(CategoryCommandLineTest, TagAndDifficultyAreChecked) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string tag;
        int difficulty;
    };
    // A tag given alone leaves the difficulty at 0, yet 0 given by hand is refused: the option
    // takes 1 to 3. A difficulty needs a tag beside it. Normal is a tag type but not one to ask
    // for here, and names must match in full and by case.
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
        App::Options options;
        std::string error;
        std::vector<std::string> args;
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(App::ParseCommandLine(args, options, error), c.ok) << c.args.back() << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            // The options are compared for accepted lines alone; a refused one must just give a
            // reason.
            continue;
        }
        EXPECT_EQ(options.tag, c.tag);
        EXPECT_EQ(options.difficulty, c.difficulty);
    }
}

}  // namespace
}  // namespace PlayTesting

