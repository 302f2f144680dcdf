// A gem payment that lands is on disk by the end of the frame it lands in; a reward that was
// granted but is still flying is on disk as gem cache.
#include <memory>

#include "PlayFixture.h"
#include "GameFramework/Runtime/Storage/StorageSystem.h"
#include "engine/prefs/PrefStore.h"
#include "game/Player/GemSpawner.h"
#include "game/Storage/PlayerData.h"

namespace PlayTesting {
namespace {

std::unique_ptr<Brindle::Storage::PlayerData> OnDisk() {
    Engine::Prefs::Reset();  // read back from the file, not from the store's memory
    std::string text;
    Engine::Prefs::Store().TryGetString("Brindle_User_Player", text);
    auto record = std::make_unique<Brindle::Storage::PlayerData>();
    EXPECT_TRUE(GameFramework::Storage::StorageSystem::ParseStoredText(text, *record, {"Test"}));
    return record;
}

TEST_F(PlayTest, EveryLandedGemIsOnDiskAtTheEndOfItsFrame) {
    Frames(1);
    const int balance = Player().GemBalance();
    Brindle::Player::GemSpawner::Spawn({540, 1500}, 7, 3);
    Frames(1);
    auto flying = OnDisk();
    EXPECT_EQ(flying->GemCache(), 21);
    EXPECT_EQ(flying->GemBalance(), balance);
    int landed = 0;
    for (int i = 0; i < 120 && Player().GemCache() != 0; ++i) {
        Frames(1);
        auto stored = OnDisk();
        // Balance and cache on disk always add up to the whole reward: never a gem lost or twice.
        EXPECT_EQ(stored->GemBalance() + stored->GemCache(), balance + 21);
        EXPECT_EQ(stored->GemBalance(), Player().GemBalance());
        landed = stored->GemBalance() - balance;
    }
    EXPECT_EQ(landed, 21);
    EXPECT_EQ(OnDisk()->GemCache(), 0);
}

}  // namespace
}  // namespace PlayTesting
