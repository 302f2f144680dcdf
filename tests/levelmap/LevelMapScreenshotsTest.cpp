// Pictures of the level map, written to BRINDLE_SCREENSHOT_DIR (docs/ takes them from there).
#include "LevelMapFixture.h"

namespace LevelMapTesting {
namespace {

TEST_F(LevelMapTest, Screenshots) {
    const auto dir = ShotDir();
    // A few levels in, the player back at level 3: its chapter open at the top, the next
    // chapter reached, the rest locked.
    ASSERT_NE(Open(6, 2), nullptr);
    EXPECT_TRUE(driver_->Screenshot((dir / "level-map.png").string()));
    Brindle::SystemManager::UI()->View().TryQuitView(true);
    Frames(2);

    // Far on: the tab 901-1000 in the middle.
    ASSERT_NE(Open(922, 918), nullptr);
    EXPECT_EQ(Strip().CurrentItemIndex(), 9);
    EXPECT_TRUE(driver_->Screenshot((dir / "level-map-late.png").string()));
}

}  // namespace
}  // namespace LevelMapTesting
