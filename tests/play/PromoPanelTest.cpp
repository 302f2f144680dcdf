// The cross-promotion panel on the result screens, from a loopback promotion server: with no
// native ad to show, each result screen shows the panel in the banner's place, in every size
// mode clear of its buttons (the server asking for a panel taller than the screen too), and
// takes the panel away when it goes.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "ResultFixture.h"
#include "game/Ads/Push/PushManager.h"

namespace PlayTesting {
namespace {

using Brindle::Ads::PushUtil::PushManager;

// Prefix of the paths served here: the config and the four tile pictures. It ends in a slash
// because the names are appended directly.
constexpr const char* kFolder = "/WordServer/CrossPromote_Pin4HP/";

// One run of the test. mode is the size mode setting and also names the test instance and its
// screenshots, so it must be unique and alphanumeric; panelSetting is raw JSON.
struct SizeCase {
    const char* mode;
    const char* panelSetting;
};
// GoogleTest finds this by argument lookup and prints the mode in its messages instead of the
// bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.mode; }

// The settings point the game at a loopback server holding one config and four tiles. The test
// then waits for the load to end and opens the result screens one after another under the size
// mode of the parameter.
class PromoPanelTest : public ResultTest, public ::testing::WithParamInterface<SizeCase> {
protected:
    void ConfigureAds() override {
        Engine::Settings::SetString("ads", "none");
        Engine::Settings::SetString(PushManager::kSizeModeSetting, GetParam().mode);
        const std::string tile = Tile();
        std::string list;
        for (const char* name : {"com.brindle.one", "com.brindle.two", "com.brindle.three", "com.brindle.four"}) {
            if (!list.empty()) list += ",";
            // The raw strings carry the quotes around the name, so an entry starts
            // {"packageName":"com.brindle.one","assetSize":0. A comma goes in front of all entries
            // but the first.
            list += R"({"packageName":")" + std::string(name) + R"(","assetSize":0,"PushMode_Install":false})";
            server_.Serve(kFolder + std::string(name), tile);
        }
        // The panel setting goes in without quotes, as a JSON object. The list must be complete by
        // now, so this follows the loop.
        server_.Serve(std::string(kFolder) + "PushConfig",
                      R"({"PushList":[)" + list + R"(],"minPushCount":1,"PushMode_random":false,"PanelSetting":)" +
                          GetParam().panelSetting + "}");
        Engine::Settings::SetString("promotionServer", server_.Url());
    }

    // A real picture for a tile.
    std::string Tile() const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 220, 220, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 226, 104, 77, 255));
        // IMG_SavePNG writes to a path, so the picture takes a detour through a file. The process
        // id in its name keeps tests running in parallel from overwriting each other's.
        const auto file = std::filesystem::temp_directory_path() / ("brindle-tile-" + std::to_string(::getpid()) + ".png");
        IMG_SavePNG(surface, file.string().c_str());
        SDL_FreeSurface(surface);
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        std::filesystem::remove(file);
        return out.str();
    }

    // Frames with a moment of real time each, so the loopback answers arrive.
    bool WaitForPromotion() {
        // At most 3000 rounds of 300 microseconds, so at least 0.9 s of real waiting before giving
        // up with false. A load that ended without a promotion returns false at once.
        for (int i = 0; i < 3000; ++i) {
            auto* push = PushManager::Instance();
            if (push && push->IsLoadOver()) return push->IsPushLoaded();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            Frames(1);
        }
        return false;
    }

    static bool PanelShown() {
        auto* push = PushManager::Instance();
        return push && push->Panel() && push->Panel()->activeInHierarchy();
    }

    // A fixture member is destroyed after TearDown, so the server outlives the game that asks it.
    TestSupport::LoopbackServer server_;
};

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap. Spans 0..10 and
    // 10..20 fail 10 < 10.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_P(PromoPanelTest, EachResultScreenShowsThePanelClearOfItsButtonsAndTakesItAwayWhenItGoes) {
    ASSERT_TRUE(WaitForPromotion());
    EXPECT_FALSE(PanelShown()) << "the panel waits for a result screen";
    for (const auto& c : ResultScreens(false)) {
        SCOPED_TRACE(c.name);
        const auto buttons = c.open();
        ASSERT_FALSE(buttons.empty());
        ASSERT_TRUE(driver_->RunUntil([] { return PanelShown(); }, 3));
        Frames(2);
        auto* panel = PushManager::Instance()->Panel();
        const auto panelBounds = panel->transform().WorldBounds();
        for (auto* button : buttons) {
            EXPECT_TRUE(Engine::TestDriver::CanTap(button)) << button->name();
            // Checked apart from the tap, so a panel covering just a corner of the button fails
            // too.
            EXPECT_FALSE(Overlap(panelBounds, button->transform().WorldBounds())) << button->name();
        }
        EXPECT_EQ(PushManager::Instance()->ShowedCount(), 4);
        for (const char* name : {"com.brindle.one", "com.brindle.two", "com.brindle.three", "com.brindle.four"}) {
            auto* tile = panel->Find(std::string("ContentList/Tile_") + name);
            ASSERT_NE(tile, nullptr) << name;
            EXPECT_TRUE(Engine::TestDriver::CanTap(tile)) << name;
            const auto bounds = tile->transform().WorldBounds();
            // Half a unit of slack absorbs rounding in the layout; a tile further outside the
            // panel fails.
            EXPECT_GE(bounds.xMin(), panelBounds.xMin() - 0.5f) << name;
            EXPECT_LE(bounds.xMax(), panelBounds.xMax() + 0.5f) << name;
            EXPECT_GE(bounds.yMin(), panelBounds.yMin() - 0.5f) << name;
            EXPECT_LE(bounds.yMax(), panelBounds.yMax() + 0.5f) << name;
        }
        EXPECT_TRUE(driver_->Screenshot(
            (ShotDir() / ("promo-" + std::string(GetParam().mode) + "-" + std::string(c.name) + ".png")).string()));
        // The panel must be gone before the next round, or the wait for it there would succeed at
        // once on the old one.
        ClearViews();
        Frames(2);
        EXPECT_FALSE(PanelShown()) << "the screen took it away as it went";
    }
}

INSTANTIATE_TEST_SUITE_P(
    SizeModes, PromoPanelTest,
    ::testing::Values(SizeCase{"auto", "{}"}, SizeCase{"custom", "{}"},
                      SizeCase{"server", R"({"PanelWidth":5000,"PanelHeight":1900,"ItemWidth":300,"ItemHeight":900,"SpacingWidth":10,"SpaceHeight":10})"}),
    [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace PlayTesting
