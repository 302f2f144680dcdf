// Gem flights into the floating gem counter: the reward goes into the gem cache at once and
// reaches the balance gem by gem; a pause or a quit mid-flight loses nothing.
#include "PlayFixture.h"
#include "engine/prefs/PrefStore.h"
#include "game/Player/GemSpawner.h"
#include "game/UI/FloatUI/FloatUILayerController.h"

namespace PlayTesting {
namespace {

using Brindle::Player::GemSpawner;
using Brindle::UI::FloatUI::FloatUILayerController;

class GemFlightTest : public PlayTest {
protected:
    static FloatUILayerController& FloatLayer() { return *FloatUILayerController::Instance(); }
    static bool ButtonAtHome() { return FloatLayer().GemCounterButton()->parent() == FloatLayer().GemCounter(); }
};

TEST_F(GemFlightTest, LandingGemsCreditTheBalanceOneByOne) {
    const int balance = Player().GemBalance();
    std::vector<int> seen;
    ClearPlayed();
    Player().OnGemBalanceChanged().Add([&](int value) { seen.push_back(value); }, this);
    const auto bounds = FloatLayer().GemCounterButton()->transform().WorldBounds();
    GemSpawner::Spawn({540, 900}, 12, 5);
    // Lifted above the views, the counter stays where and as large as it was.
    const auto lifted = FloatLayer().GemCounterButton()->transform().WorldBounds();
    EXPECT_NEAR(lifted.x, bounds.x, 0.01f);
    EXPECT_NEAR(lifted.y, bounds.y, 0.01f);
    EXPECT_NEAR(lifted.w, bounds.w, 0.01f);
    EXPECT_NEAR(lifted.h, bounds.h, 0.01f);
    EXPECT_EQ(Player().GemCache(), 60);
    EXPECT_EQ(Player().GemBalance(), balance);
    EXPECT_EQ(GemSpawner::Instance()->FlyingCount(), 5u);
    EXPECT_FALSE(ButtonAtHome());
    Seconds(0.75);
    Player().OnGemBalanceChanged().RemoveOwner(this);
    EXPECT_EQ(seen, (std::vector<int>{balance + 12, balance + 24, balance + 36, balance + 48, balance + 60}));
    EXPECT_EQ(Player().GemCache(), 0);
    EXPECT_EQ(Played("AddGem"), 5);
    EXPECT_EQ(FloatLayer().TextGemCounter()->text(), std::to_string(balance + 60));
    Frames(1);
    EXPECT_EQ(GemSpawner::Instance()->FlyingCount(), 0u);
    EXPECT_TRUE(ButtonAtHome());
    const auto home = FloatLayer().GemCounterButton()->transform().WorldBounds();
    EXPECT_NEAR(home.w, bounds.w, 0.01f);
    EXPECT_NEAR(home.x, bounds.x, 0.01f);
    EXPECT_EQ(GemSpawner::Instance()->SpawnActionCount(), 0);
}

TEST_F(GemFlightTest, OverlappingRewardsKeepTheCounterLiftedUntilTheLastLands) {
    const int balance = Player().GemBalance();
    GemSpawner::Spawn({200, 400}, 10, 5);  // lands 0.5 .. 0.7 s
    Seconds(0.3);
    GemSpawner::Spawn({900, 400}, 1, 2);  // lands 0.8 .. 0.85 s
    EXPECT_EQ(GemSpawner::Instance()->SpawnActionCount(), 2);
    Seconds(0.45);
    EXPECT_EQ(Player().GemBalance(), balance + 50);
    EXPECT_FALSE(ButtonAtHome());
    Seconds(0.2);
    EXPECT_EQ(Player().GemBalance(), balance + 52);
    EXPECT_TRUE(ButtonAtHome());
    // A reward of nothing flies and adds nothing.
    GemSpawner::Spawn({540, 960}, 0, 5);
    Seconds(1);
    EXPECT_EQ(Player().GemBalance(), balance + 52);
    EXPECT_EQ(Player().GemCache(), 0);
}

TEST_F(GemFlightTest, APathBendsSidewaysUnlessStartAndTargetMeet) {
    const Engine::Vec2 c = GemSpawner::ControlPoint({0, 0}, {100, 0}, 0.5f);
    EXPECT_FLOAT_EQ(c.x, 50);
    EXPECT_FLOAT_EQ(c.y, -12.5f);  // side (0, -1) × 100 × 0.25 × 0.5
    const Engine::Vec2 same = GemSpawner::ControlPoint({30, 40}, {30, 40}, -0.4f);
    EXPECT_FLOAT_EQ(same.x, 30);
    EXPECT_FLOAT_EQ(same.y, 40);
}

TEST_F(GemFlightTest, PausingOrQuittingMidFlightLosesNoGem) {
    CompleteGameLessons();
    auto* view = Play();
    ASSERT_NE(view, nullptr);
    const int balance = Player().GemBalance();
    ASSERT_TRUE(TapOption(RightOption()));  // two gems fly from the button
    EXPECT_EQ(Player().GemCache(), 2);
    GemSpawner::Spawn({540, 300}, 10, 5);
    Seconds(0.55);  // some have landed
    EXPECT_GT(Player().GemBalance(), balance);
    EXPECT_EQ(Player().GemBalance() + Player().GemCache(), balance + 52);

    // Going to the background saves the records with the flight under way.
    driver_->Pause();
    Frames(1);
    driver_->Resume();
    Frames(1);
    EXPECT_EQ(Player().GemBalance() + Player().GemCache(), balance + 52);

    // Quitting before the last gem landed: the next start credits the rest.
    EXPECT_GT(Player().GemCache(), 0);
    Relaunch();
    EXPECT_EQ(Player().GemBalance(), balance + 52);
    EXPECT_EQ(Player().GemCache(), 0);
}

TEST_F(GemFlightTest, WithoutASpawnerTheRewardIsCreditedAtOnce) {
    const int balance = Player().GemBalance();
    Engine::GameObject::DestroyImmediate(GemSpawner::Instance()->gameObject());
    GemSpawner::Spawn({0, 0}, 5, 2);
    EXPECT_EQ(Player().GemBalance(), balance + 10);
    EXPECT_EQ(Player().GemCache(), 0);
}

}  // namespace
}  // namespace PlayTesting
