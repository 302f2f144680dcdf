// Pictures of the level map, written to BRINDLE_SCREENSHOT_DIR (docs/ takes them from there).
#include "LevelMapFixture.h"

namespace LevelMapTesting {
namespace {

TEST_F(LevelMapTest, Screenshots) {
    const auto dir = ShotDir();
    // A few levels in: the current chapter (the first) open at the top.
    ASSERT_NE(Open(2, 2), nullptr);
    EXPECT_TRUE(driver_->Screenshot((dir / "level-map.png").string()));
    Brindle::SystemManager::UI()->View().TryQuitView(true);
    Frames(2);

    // Far on: the tab 901-1000 in the middle.
    ASSERT_NE(Open(922, 922), nullptr);
    EXPECT_EQ(Strip().CurrentItemIndex(), 9);
    EXPECT_TRUE(driver_->Screenshot((dir / "level-map-late.png").string()));
}

}  // namespace
}  // namespace LevelMapTesting
