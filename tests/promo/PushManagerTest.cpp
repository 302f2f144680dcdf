// The cross-promotion panel against a loopback promotion server: tiles that arrive, that are
// missing, are no picture, are too large or never come; configurations of the wrong shape;
// package names that try to leave the cache folder; a server that never answers.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameSandbox.h"
#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "LoopbackServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/testing/TestDriver.h"
#include "game/Ads/Push/PushConfig.h"
#include "game/Ads/Push/PushManager.h"
#include "game/Game/PlayAids.h"
#include "game/Strategy/Category/CategoryManager.h"

namespace {

namespace fs = std::filesystem;
using Brindle::Ads::PushUtil::PushConfig;
using Brindle::Ads::PushUtil::PushConfigReader;
using Brindle::Ads::PushUtil::PanelLayout;
using Brindle::Ads::PushUtil::PanelSettingData;
using Brindle::Ads::PushUtil::PushManager;
using Brindle::Ads::PushUtil::SizeMode;
using TestSupport::LoopbackServer;

// Prefix of the paths served and counted here. It has to match what the manager requests, and it
// ends in a slash because names are appended directly.
constexpr const char* kFolder = "/WordServer/CrossPromote_Pin4HP/";

// A missing file reads as an empty string, so comparing the result with known content also checks
// that the file exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A real PNG of w × h.
std::string Png(const fs::path& folder, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 226, 104, 77, 255));
    // Written beside the data directory, not in it, so FilesOutside does not report it. The next
    // call overwrites it.
    const fs::path file = folder / "tile.png";
    IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    return ReadAll(file);
}

// Names go into the JSON text unescaped, so callers write the escapes themselves: "a\\\\b" in C++
// is a\\b in the document and a\b once parsed.
std::string Config(const std::vector<std::string>& names, int minPushCount = 1) {
    std::string list;
    for (const auto& name : names) {
        if (!list.empty()) list += ",";
        list += R"({"packageName":")" + name + R"(","assetSize":0,"PushMode_Install":false})";
    }
    return R"({"PushList":[)" + list + R"(],"minPushCount":)" + std::to_string(minPushCount) +
           R"(,"PushMode_random":false,"PushMode_Install":false})";
}

class PromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because it supplies the root folder that the tile is drawn in. The server is
        // a member and already exists, so its address can be set next.
        root = TestSupport::GameSandbox::Enter("brindle-promo", FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        Engine::Settings::SetString("promotionServer", server.Url());
        // The time-outs these tests wait for pass as the frames go.
        TestSupport::NetworkTimeOnTheVirtualClock();
        tile = Png(root, 220, 220);
        // Records the address instead of opening it. The hook captures this fixture, which is why
        // TearDown removes it before the fixture goes.
        Engine::Platform::SetOpenUrlHook([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        // The game's objects go first, while the sandbox folder and the server they may use are
        // still there.
        driver.reset();
        Engine::Platform::SetOpenUrlHook(nullptr);
        TestSupport::GameSandbox::Leave(root);
    }

    // A status of 0 makes the server take the request and never answer it.
    void Serve(const std::string& name, std::string body, int status = 200) {
        server.Serve(kFolder + name, std::move(body), status);
    }

    // A fresh start of the game's objects: a canvas and the manager on it.
    void Launch() {
        // The old objects are destroyed before the preferences are reset and new ones are made.
        // What was stored survives this: the reports test finds its queue again after a second
        // Launch.
        driver.reset();
        Engine::Prefs::Reset();
        driver = std::make_unique<Engine::TestDriver>([this] {
            auto* canvas = Engine::GameObject::Create("Canvas");
            // The pointer is replaced on each Launch; a copy kept from before it would point to an
            // object that is gone.
            manager = Engine::GameObject::Create("PushManager")->AddComponent<PushManager>();
            manager->SetCanvas(canvas);
        });
    }

    // Frames (with a moment of real time each, for loopback answers) until loading is over;
    // the game time it took.
    double RunUntilLoaded(double maxSeconds = 30) {
        double seconds = 0;
        // Gives up after maxSeconds without failing, so a test that needs the load to be over has
        // to assert it. The default of 30 seconds is 1800 frames of 1/60 second.
        while (!manager->IsLoadOver() && seconds < maxSeconds) {
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            driver->Frames(1);
            seconds += 1.0 / 60;
        }
        return seconds;
    }

    int Requests(const std::string& name) const {
        int n = 0;
        // Compares the whole path and adds 1 for a match, so a request for a longer name with the
        // same beginning is not counted.
        for (const auto& p : server.Paths()) n += p == kFolder + name;
        return n;
    }

    std::vector<std::string> AnalyticsLines(const std::string& event) const {
        // Reports may still be buffered, so they are written out before the file is read. The file
        // keeps growing over several launches of one test, and the counts include the earlier
        // ones.
        Engine::Analytics::Flush();
        std::vector<std::string> found;
        std::ifstream in(Engine::Analytics::FilePath(Engine::Paths::DataDir()));
        for (std::string line; std::getline(in, line);) {
            // Searching for the name with its quotes keeps an event whose name merely contains
            // this one from matching.
            if (line.find("\"" + event + "\"") != std::string::npos) found.push_back(line);
        }
        return found;
    }

    // Every file the run left anywhere in the test's folder.
    std::vector<fs::path> FilesOutside(const fs::path& allowed) const {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            // The path relative to the data directory starts with ".." for a file that lies
            // elsewhere; such files are skipped.
            const auto rel = e.path().lexically_relative(root / "data");
            if (rel.empty() || *rel.begin() == "..") continue;  // not in the data directory
            // Only files directly in the allowed folder are left out. One in a subfolder of it is
            // still reported.
            if (e.path().parent_path() == allowed) continue;
            files.push_back(e.path());
        }
        return files;
    }

    LoopbackServer server;
    fs::path root;
    std::string tile;
    std::vector<std::string> opened;
    std::unique_ptr<Engine::TestDriver> driver;
    // Not owned here: it belongs to the engine object made in Launch and is valid until the driver
    // is reset.
    PushManager* manager = nullptr;
};

// ---- reading the configuration ----

struct ConfigCase {
    const char* name;
    std::string text;
    bool readable;
    // The names expected to be left after reading, in document order. The single entry "*16" is a
    // marker: then only the number of names is compared, with kMaxItems.
    std::vector<std::string> packages;
    int minPushCount;
};
// Makes a failing case print its name rather than the raw bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

std::string HugeList() {
    std::string list;
    // A thousand different well-formed names, com.app.n0 to com.app.n999, so that neither
    // duplicates nor bad names shorten the list and only the limit on items can.
    for (int i = 0; i < 1000; ++i) list += std::string(i ? "," : "") + R"({"packageName":"com.app.n)" + std::to_string(i) + "\"}";
    return R"({"PushList":[)" + list + "]}";
}

class ConfigShapes : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigShapes, WrongTypesReadAsDefaultsAndUnsafeNamesAreDropped) {
    const auto& c = GetParam();
    PushConfig config;
    std::string error;
    // The checks below also run for a document that cannot be read: the configuration must then
    // still have an empty list and a count of 0.
    ASSERT_EQ(PushConfigReader::TryParse(c.text, config, error), c.readable) << error;
    std::vector<std::string> names;
    for (const auto& item : config.PushList) names.push_back(item.packageName);
    if (c.packages.size() == 1 && c.packages[0] == "*16") {
        EXPECT_EQ(names.size(), PushConfigReader::kMaxItems);
    } else {
        EXPECT_EQ(names, c.packages);
    }
    EXPECT_EQ(config.minPushCount, c.minPushCount);
}

// Wrong types do not make a document unreadable. "minPushCount":"2" and -3 both read as 0, and an
// assetSize of "big" does not cost the entry its place. In the last case com.good.one is listed
// twice and kept once, while the count of 1 beside the dropped names is still taken.
INSTANTIATE_TEST_SUITE_P(
    Documents, ConfigShapes,
    ::testing::Values(
        ConfigCase{"ok", Config({"com.a.one", "com.a.two"}, 1), true, {"com.a.one", "com.a.two"}, 1},
        ConfigCase{"not json", "<html>", false, {}, 0},
        ConfigCase{"an array", "[1,2]", false, {}, 0},
        ConfigCase{"wrong types", R"({"PushList":"com.a","minPushCount":"2","PushMode_random":1,"PanelSetting":[]})",
                   true, {}, 0},
        ConfigCase{"entries of wrong types",
                   R"({"PushList":[7,null,{"packageName":5},{"packageName":"com.ok.x","assetSize":"big"}],"minPushCount":-3})",
                   true, {"com.ok.x"}, 0},
        ConfigCase{"huge list", HugeList(), true, {"*16"}, 0},
        ConfigCase{"too large", std::string(PushConfigReader::kMaxBytes + 1, ' '), false, {}, 0},
        ConfigCase{"names that are no package id",
                   Config({"../evil", "/etc/passwd", "a/b", "a\\\\b", "..", "a..b", ".hidden", "com.x.",
                           std::string("nul\\u0000x"), "C:\\\\x", "white space", "com.good.one", "com.good.one"}),
                   true, {"com.good.one"}, 1}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "not json" becomes
        // not_json. The cast is needed because isalnum is undefined for negative char values.
        for (auto& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(PackageNames, OnlySafeNamesHaveACachePathAndItStaysInTheCacheFolder) {
    // The name with a NUL is given its length of 3, or it would end after the "a". The last three
    // are names of the game's own preferences, which are refused as package names as well.
    for (const std::string& bad : std::vector<std::string>{"", "..", "../x", "/abs", "a/b", "a\\b", std::string("a\0b", 3), "a..b", "1abc",
                                  std::string(101, 'a'), "practice", "relaxed", "Brindle_User_Player"}) {
        EXPECT_FALSE(PushConfigReader::IsSafePackageName(bad)) << bad;
        // AssetPath makes the check itself and answers with an empty string, so a caller cannot
        // get a file path out of a refused name.
        EXPECT_EQ(PushManager::AssetPath(bad), "") << bad;
    }
    const auto path = PushManager::AssetPath("com.brindle.sums");
    // The folder is normalised before the comparison, so that a different spelling of the same
    // path does not count as a difference.
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(PushManager::CacheFolder()).lexically_normal());
}

// ---- against the server ----

TEST_F(PromoTest, TilesAreCachedShownReportedAndOpenTheirStorePage) {
    Serve("PushConfig", Config({"com.a.one", "com.a.two", "com.a.three"}, 1));
    for (const char* name : {"com.a.one", "com.a.two", "com.a.three"}) Serve(name, tile);
    Launch();
    RunUntilLoaded();
    ASSERT_TRUE(manager->IsLoadOver());
    EXPECT_TRUE(manager->IsAllAssetLoad());
    EXPECT_TRUE(manager->IsPushLoaded());
    // The cached file has to hold the served bytes unchanged, not a picture that was encoded
    // again.
    EXPECT_EQ(ReadAll(fs::path(PushManager::CacheFolder()) / "com.a.two"), tile);
    // Push returns the number of tiles shown; the tests further down get -1 when there is nothing
    // to show.
    EXPECT_EQ(manager->Push(), 3);
    ASSERT_NE(manager->Panel(), nullptr);
    EXPECT_TRUE(manager->Panel()->activeInHierarchy());

    // One show report every 5 seconds, in order.
    driver->Seconds(11);
    // Reports leave at 5 and 10 seconds, so 11 seconds see two of them. The third is due at 15,
    // within the 5 seconds that follow.
    EXPECT_EQ(AnalyticsLines("PushShow").size(), 2u);
    driver->Seconds(5);
    const auto shows = AnalyticsLines("PushShow");
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_NE(shows[2].find("com.a.three"), std::string::npos) << shows[2];

    // Tiles are found by the name of their object, "Tile_" and the package name, so renaming them
    // in the panel breaks this path.
    ASSERT_TRUE(driver->Tap("Canvas/PushPanel/ContentList/Tile_com.a.two"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GameFramework::Platform::PlatformUtility::StorePageUrl("com.a.two"));
    EXPECT_NE(opened[0].find("id=com.a.two"), std::string::npos);
    // The click is queued as the shows were, so it may take one 5-second interval to reach the
    // file.
    driver->Seconds(6);
    EXPECT_EQ(AnalyticsLines("PushClick").size(), 1u);

    manager->Pull();
    EXPECT_FALSE(manager->Panel()->activeInHierarchy());
    // Besides the tiles in the cache folder, the run may leave files only at the top of the data
    // directory.
    for (const auto& f : FilesOutside(PushManager::CacheFolder())) {
        EXPECT_EQ(f.parent_path(), fs::path(Engine::Paths::DataDir())) << f;
    }
}

struct TileFault {
    const char* name;
    std::string body;
    int status;  // 0: never answers
};
void PrintTo(const TileFault& c, std::ostream* os) { *os << c.name; }

// PromoTest is already a test class, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class TileFaults : public PromoTest, public ::testing::WithParamInterface<TileFault> {};

TEST_P(TileFaults, ABadTileIsNeitherCachedNorShownAndTheOthersStill) {
    const auto& c = GetParam();
    Serve("PushConfig", Config({"com.a.good", "com.a.bad"}, 0));
    Serve("com.a.good", tile);
    Serve("com.a.bad", c.body, c.status);
    Launch();
    const double took = RunUntilLoaded();
    ASSERT_TRUE(manager->IsLoadOver()) << c.name;
    // A tile that never comes is given up after its time-out, not waited for.
    EXPECT_LT(took, PushManager::kConfigTimeOut + PushManager::kAssetTimeOut + 1) << c.name;
    // Loading can be over without everything being there: over means that nothing is being waited
    // for, and the failed tile still counts against this.
    EXPECT_FALSE(manager->IsAllAssetLoad()) << c.name;
    EXPECT_TRUE(manager->HasTile("com.a.good"));
    EXPECT_FALSE(manager->HasTile("com.a.bad"));
    EXPECT_FALSE(fs::exists(fs::path(PushManager::CacheFolder()) / "com.a.bad")) << c.name;
    // One bad tile does not hold back the rest; the panel comes up with com.a.good alone.
    EXPECT_EQ(manager->Push(), 1);
    // A retry follows.
    EXPECT_EQ(manager->DownLoadTimes(), 3);
}

// The third body starts with the real 8-byte PNG signature, so looking at the first bytes is not
// enough to refuse it; the picture has to be decoded. A status of 404 fails before its body
// matters.
INSTANTIATE_TEST_SUITE_P(Faults, TileFaults,
                         ::testing::Values(TileFault{"missing", "", 404}, TileFault{"not a picture", "GIF89a<script>", 200},
                                           TileFault{"png header, broken body", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage", 200},
                                           TileFault{"too large", std::string(PushManager::kMaxAssetBytes + 10, 'x'), 200},
                                           TileFault{"never finishes", "", 0}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // For example, "png header, broken body" becomes
                             // png_header__broken_body.
                             for (auto& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(PromoTest, ATileOfHugeDimensionsIsRefused) {
    Serve("PushConfig", Config({"com.a.huge"}, 0));
    // A valid PNG and small in bytes, so neither the decoder nor the size limit has a reason to
    // refuse it. It is one pixel too wide and only 4 high: one side over the limit is enough.
    Serve("com.a.huge", Png(root, PushManager::kMaxAssetSide + 1, 4));
    Launch();
    RunUntilLoaded();
    EXPECT_FALSE(manager->HasTile("com.a.huge"));
    // The only tile was refused, so there is no panel at all, and the answer is -1 and not a count
    // of 0.
    EXPECT_EQ(manager->Push(), -1);
}

TEST_F(PromoTest, TraversalNamesAreNeverRequestedNorWritten) {
    Serve("PushConfig", Config({"../../evil", "..", "a/b", "a\\\\b", "com.a.good"}, 0));
    Serve("com.a.good", tile);
    Launch();
    RunUntilLoaded();
    // Has to stop the test when there is no configuration, because the next line dereferences the
    // optional.
    ASSERT_NE(manager->Config(), std::nullopt);
    ASSERT_EQ(manager->Config()->PushList.size(), 1u);
    // Names the two paths that are allowed instead of looking for bad ones, so a request for a
    // refused name fails in whatever form it was sent.
    for (const auto& p : server.Paths()) {
        EXPECT_TRUE(p == std::string(kFolder) + "PushConfig" || p == std::string(kFolder) + "com.a.good") << p;
    }
    for (const auto& f : FilesOutside(PushManager::CacheFolder())) {
        EXPECT_EQ(f.parent_path(), fs::path(Engine::Paths::DataDir())) << f;
    }
    // FilesOutside skips what lies outside the data directory, so a file that climbed above it has
    // to be looked for separately.
    EXPECT_FALSE(fs::exists(root / "evil"));
}

TEST_F(PromoTest, ACachedTileOfTheAnnouncedSizeIsNotFetchedAgainAndWorksOffline) {
    // The announced size is the tile's real size in bytes. The cached file is taken as current
    // because the two agree.
    const std::string config = R"({"PushList":[{"packageName":"com.a.one","assetSize":)" + std::to_string(tile.size()) +
                               R"(}],"minPushCount":0})";
    Serve("PushConfig", config);
    Serve("com.a.one", tile);
    Launch();
    RunUntilLoaded();
    EXPECT_EQ(Requests("com.a.one"), 1);
    Launch();
    RunUntilLoaded();
    // Still 1 after the second start: the count covers both launches, so the tile came from the
    // cache.
    EXPECT_EQ(Requests("com.a.one"), 1);
    EXPECT_TRUE(manager->HasTile("com.a.one"));

    // The server gone silent: the cached configuration and tile still make a panel.
    server.Serve(std::string(kFolder) + "PushConfig", "", 0);
    Launch();
    const double took = RunUntilLoaded();
    // Only the configuration's time-out is spent. A tile already in the cache adds no wait of its
    // own.
    EXPECT_LT(took, PushManager::kConfigTimeOut + 1);
    EXPECT_EQ(manager->Push(), 1);
}

TEST_F(PromoTest, AnUnreachableServerMeansNoPanelAndNoWait) {
    server.SetMode(LoopbackServer::Mode::Hang);
    Launch();
    // Asked before a single frame has run: both calls must answer at once while the request is
    // still open.
    EXPECT_FALSE(manager->IsPushLoaded());
    EXPECT_EQ(manager->Push(), -1);
    const double took = RunUntilLoaded();
    EXPECT_LT(took, PushManager::kConfigTimeOut + 1);
    EXPECT_FALSE(manager->IsPushLoaded());
    EXPECT_EQ(manager->Push(), -1);
    // The panel may not have been made at all or may exist hidden; either is right.
    EXPECT_EQ(manager->Panel() == nullptr || !manager->Panel()->activeInHierarchy(), true);
}

// However fast the frames run, a slow server gets its time in real seconds.
TEST_F(PromoTest, TheTimeOutsCountRealSecondsNotFrames) {
    // The clock source keeps its own share of the number, so it stays valid even if it is called
    // after this function has returned.
    auto network = std::make_shared<double>(0);
    // Takes the place of the virtual clock from SetUp, under which frames would move the time-outs
    // along.
    Engine::NetworkClock::SetSource([network] { return *network; });
    server.SetMode(LoopbackServer::Mode::Hang);
    Launch();
    // A minute of game time passes while the network clock stands at 0, so the request must still
    // be waiting.
    driver->Seconds(60);
    EXPECT_FALSE(manager->IsLoadOver());
    *network = PushManager::kConfigTimeOut + 0.01;
    // The clock now stands just past the time-out, and a frame or two is enough for the manager to
    // notice.
    driver->Frames(2);
    EXPECT_TRUE(manager->IsLoadOver());
}

TEST_F(PromoTest, WithoutAServerNothingIsFetched) {
    // Undoes the address from SetUp. It has to happen before Launch, so that the manager starts
    // without a server.
    Engine::Settings::SetString("promotionServer", "");
    Launch();
    driver->Frames(5);
    // Counts requests of any kind, so fetching a tile named by some cached configuration would
    // show up too.
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_FALSE(manager->IsPushLoaded());
    EXPECT_EQ(manager->Push(), -1);
}

TEST_F(PromoTest, AnAppInstalledLaterIsReportedOnceAndNoLongerPromoted) {
    Serve("PushConfig", Config({"com.a.one", "com.a.two"}, 0));
    Serve("com.a.one", tile);
    Serve("com.a.two", tile);
    Launch();
    RunUntilLoaded();
    EXPECT_EQ(manager->PushCount(), 2);
    // Stands in for the device's list of installed apps and takes effect from the next start.
    Engine::Settings::SetString("installedPackages", "com.a.two");
    // The first start notices the install and reports it; the second must find it already known
    // and add nothing.
    for (int start = 0; start < 2; ++start) {
        Launch();
        RunUntilLoaded();
        EXPECT_EQ(manager->PushCount(), 1);
        EXPECT_EQ(manager->Push(), 1);
        // Two report intervals, at 5 and 10 seconds, leave room for the install report as well as
        // the show of the remaining tile.
        driver->Seconds(11);
    }
    const auto installed = AnalyticsLines("PushInstalled");
    ASSERT_EQ(installed.size(), 1u);
    EXPECT_NE(installed[0].find("com.a.two"), std::string::npos);
}

// ---- what the server names, kept apart from the player's preferences ----

TEST_F(PromoTest, PackageNamesFromTheServerNeverBecomeThePlayersPreferences) {
    // Names of the game's own preferences, and one real package.
    Serve("PushConfig", Config({"practice", "relaxed", "Brindle_User_Player", "com.a.one"}, 0));
    Serve("com.a.one", tile);
    Launch();
    RunUntilLoaded();
    ASSERT_NE(manager->Config(), std::nullopt);
    ASSERT_EQ(manager->Config()->PushList.size(), 1u);
    auto& prefs = Engine::Prefs::Store();
    // com.a.one is in this list too: an accepted name is not used as a bare key either, and its
    // state is found under InstalledKey below.
    for (const char* key : {"practice", "relaxed", "Brindle_User_Player", "com.a.one"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
    // Asks the game's own code as well, so the two play options are seen to be off and not just
    // their keys to be absent.
    EXPECT_FALSE(Brindle::Strategy::Category::CategoryManager::IsPracticeEnabled());
    EXPECT_FALSE(Brindle::Game::PlayAids::Relaxed());
    std::int32_t state = 0;
    EXPECT_TRUE(prefs.TryGetInt(PushManager::InstalledKey("com.a.one"), state));
    // A state of 1 belongs to a promoted package that is not installed. The next test uses 2 for
    // one that is.
    EXPECT_EQ(state, 1);
    // A refused name gets an empty key, in the same way as AssetPath gives it an empty path.
    EXPECT_EQ(PushManager::InstalledKey("practice"), "");
}

TEST_F(PromoTest, AnInstallStateStoredUnderTheBarePackageIdMovesUnderThePrefix) {
    Serve("PushConfig", Config({"com.a.one", "com.a.two"}, 0));
    Serve("com.a.one", tile);
    Serve("com.a.two", tile);
    // The old entry is written between Launch and the first frame: after the preferences were
    // reset, but before loading, which is when the manager looks for it.
    Launch();
    // As an earlier version left it: com.a.two installed.
    Engine::Prefs::Store().SetInt("com.a.two", 2);
    RunUntilLoaded();
    auto& prefs = Engine::Prefs::Store();
    // The bare key must be gone and not merely copied, or the next start would meet it again.
    EXPECT_FALSE(prefs.HasKey("com.a.two"));
    std::int32_t state = 0;
    EXPECT_TRUE(prefs.TryGetInt(PushManager::InstalledKey("com.a.two"), state));
    EXPECT_EQ(state, 2);
    // The state that was moved counts at once: com.a.two is left out of the promotion in the same
    // run.
    EXPECT_EQ(manager->PushCount(), 1);
    // Already known as installed: no report of a new install.
    driver->Seconds(11);
    EXPECT_TRUE(AnalyticsLines("PushInstalled").empty());
}

struct UnreadableAnswer {
    const char* name;
    int status;
    // Sent as it stands with the status above; none of these bodies is a JSON object.
    std::string body;
};
void PrintTo(const UnreadableAnswer& c, std::ostream* os) { *os << c.name; }

class UnreadableAnswers : public PromoTest, public ::testing::WithParamInterface<UnreadableAnswer> {};

TEST_P(UnreadableAnswers, OnlyAReadableConfigurationReplacesTheCachedOne) {
    const auto& c = GetParam();
    const std::string good = Config({"com.a.one"}, 0);
    Serve("PushConfig", good);
    Serve("com.a.one", tile);
    Launch();
    RunUntilLoaded();
    const fs::path cached = fs::path(Engine::Paths::DataDir()) / PushManager::kConfigName;
    // Makes sure that the first run cached the configuration byte for byte. Without that, the
    // comparison after the second run would prove nothing.
    ASSERT_EQ(ReadAll(cached), good);

    Serve("PushConfig", c.body, c.status);
    // Created before the launch, so that messages from the whole second start are captured.
    Engine::LogCapture log;
    Launch();
    RunUntilLoaded();
    EXPECT_EQ(ReadAll(cached), good) << c.name;
    EXPECT_TRUE(log.Contains("the cached one stays")) << c.name << "\n" << log.All();
    // The cached configuration and tile still make the panel; a retry follows.
    EXPECT_EQ(manager->Push(), 1) << c.name;
    // The panel is complete from the cache, but the refresh failed, so the load does not count as
    // complete.
    EXPECT_FALSE(manager->IsAllAssetLoad()) << c.name;
}

// Three of these answers come with status 200, so a success status alone must not be enough to
// overwrite the cached configuration.
INSTANTIATE_TEST_SUITE_P(Answers, UnreadableAnswers,
                         ::testing::Values(UnreadableAnswer{"empty 200", 200, ""}, UnreadableAnswer{"204", 204, ""},
                                           UnreadableAnswer{"not JSON", 200, "<html>{oops"},
                                           UnreadableAnswer{"JSON but no object", 200, "[1,2,3]"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (auto& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(PromoTest, ReportsNotSentBeforeTheGameEndsAreSentAtTheNextStart) {
    Serve("PushConfig", Config({"com.a.one", "com.a.two", "com.a.three"}, 1));
    for (const char* name : {"com.a.one", "com.a.two", "com.a.three"}) Serve(name, tile);
    Launch();
    RunUntilLoaded();
    ASSERT_EQ(manager->Push(), 3);
    // Six seconds cover one interval of 5, so one of the three show reports is sent and two stay
    // queued.
    driver->Seconds(6);
    ASSERT_EQ(AnalyticsLines("PushShow").size(), 1u);
    EXPECT_EQ(manager->QueuedReports(), 2u);

    // The game ends with two reports waiting; the next start sends them, in order, also
    // without a promotion server.
    Engine::Settings::SetString("promotionServer", "");
    Launch();
    // One frame lets the manager take the stored reports back. None is due yet, so both are still
    // counted.
    driver->Frames(1);
    EXPECT_EQ(manager->QueuedReports(), 2u);
    driver->Seconds(11);
    const auto shows = AnalyticsLines("PushShow");
    // One report from the first run and two from the second, read from the same file. The order by
    // package shows that the queue went on where it had stopped.
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_NE(shows[1].find("com.a.two"), std::string::npos) << shows[1];
    EXPECT_NE(shows[2].find("com.a.three"), std::string::npos) << shows[2];
    // The stored queue is removed once it is empty; a leftover copy would be sent again at the
    // next start.
    EXPECT_FALSE(Engine::Prefs::Store().HasKey(PushManager::kReportsKey));

    // And never twice.
    Launch();
    // Long enough for two more reports, so a queue that had been kept would show up in the count.
    driver->Seconds(11);
    EXPECT_EQ(AnalyticsLines("PushShow").size(), 3u);
}

// ---- the panel's geometry ----

struct LayoutCase {
    const char* name;
    SizeMode mode;
    int shown;
    float panelWidth;
    // Compared only for two to four tiles. A single tile has no neighbour, and for more than four
    // the checks of position have to do.
    float spacingX;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class PanelLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Custom and Server size the panel by the number of tiles; Auto keeps its row on the card.
// Whatever the count, one row inside the strip, every tile inside the panel and clear of
// its neighbours.
TEST_P(PanelLayouts, OneRowInsideTheStrip) {
    const auto& c = GetParam();
    PanelSettingData d;
    d.SizeMode = c.mode;
    // Tiles asked for wider than their cells.
    d.CellSize = {300, 150};
    const float w = 1080;
    const PanelLayout layout = PushManager::LayOutPanel(d, c.shown, w);
    // Half a unit of tolerance here and below absorbs rounding in the layout.
    EXPECT_NEAR(layout.panelSize.x, c.panelWidth, 0.5f);
    if (c.shown > 1 && c.shown <= 4) EXPECT_NEAR(layout.spacing.x, c.spacingX, 0.5f);
    EXPECT_LE(layout.panelSize.x, w);
    EXPECT_LE(layout.panelSize.y, PushManager::kMaxPanelHeight);
    ASSERT_EQ(layout.positions.size(), static_cast<std::size_t>(c.shown));
    // What a tile takes up is its design size times the scale of the layout, not the cell size
    // that was asked for.
    const float tileW = d.DesignSize.x * layout.tileScale.x;
    const float tileH = d.DesignSize.y * layout.tileScale.y;
    EXPECT_LE(tileH, layout.panelSize.y);
    // Positions are tile centres measured from the middle of the panel, so a panel 1080 wide
    // reaches from -540 to 540. Half a tile is added on each side to test its edges.
    for (std::size_t i = 0; i < layout.positions.size(); ++i) {
        EXPECT_FLOAT_EQ(layout.positions[i].y, 0);
        EXPECT_GE(layout.positions[i].x - tileW / 2, -layout.panelSize.x / 2 - 0.5f) << i;
        EXPECT_LE(layout.positions[i].x + tileW / 2, layout.panelSize.x / 2 + 0.5f) << i;
        // Centres at least one tile width apart cannot overlap. This also requires the tiles to
        // run from left to right.
        if (i > 0) EXPECT_GE(layout.positions[i].x - layout.positions[i - 1].x, tileW) << i;
    }
}

// The spacing is what the tiles leave free, shared among the gaps. With tiles 220 wide, two in
// 712.8 leave 272.8 for one gap, and three in 842.4 leave 182.4, or 91.2 for each of two gaps.
INSTANTIATE_TEST_SUITE_P(
    Counts, PanelLayouts,
    ::testing::Values(LayoutCase{"custom_1", SizeMode::Custom, 1, 220, 0},
                      LayoutCase{"custom_2", SizeMode::Custom, 2, 712.8f, 272.8f},
                      LayoutCase{"custom_3", SizeMode::Custom, 3, 842.4f, 91.2f},
                      LayoutCase{"custom_4", SizeMode::Custom, 4, 1080, 66},
                      LayoutCase{"custom_7", SizeMode::Custom, 7, 1080, 0},
                      LayoutCase{"server_4", SizeMode::Server, 4, 1080, 66},
                      LayoutCase{"auto_1", SizeMode::Auto, 1, 960, 0}, LayoutCase{"auto_2", SizeMode::Auto, 2, 960, 60},
                      LayoutCase{"auto_4", SizeMode::Auto, 4, 960, 60},
                      LayoutCase{"auto_7", SizeMode::Auto, 7, 960, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ServerPanel {
    const char* name;
    const char* setting;
    // What the server sent: width and height of the panel, then of a cell, then of the spacing.
    // The three fields below are what must come out of it.
    Brindle::Ads::PushUtil::PanelSetting panel;
    Engine::Vec2 panelSize, cellSize, cellSpacing;
};
void PrintTo(const ServerPanel& c, std::ostream* os) { *os << c.name; }

class ServerPanels : public ::testing::TestWithParam<ServerPanel> {
protected:
    // The settings are shared by the whole process, so they are cleared on both sides of a case.
    void SetUp() override { Engine::Settings::Clear(); }
    void TearDown() override { Engine::Settings::Clear(); }
};

// The server's numbers are taken where they fit the strip; what would climb over the
// screen's buttons or make no sense stays within bounds or falls back to the build's.
TEST_P(ServerPanels, TheServersGeometryStaysWithinTheStrip) {
    const auto& c = GetParam();
    // The mode decides whether the server's numbers are looked at; they are ignored unless it is
    // "server".
    Engine::Settings::SetString(PushManager::kSizeModeSetting, c.setting);
    PushConfig config;
    config.panelSetting = c.panel;
    const PanelSettingData d = PushManager::PanelData(&config);
    EXPECT_EQ(d.PanelSize, c.panelSize);
    EXPECT_EQ(d.CellSize, c.cellSize);
    EXPECT_EQ(d.CellSpacing, c.cellSpacing);
}

// Sizes that are too large are cut to 1080 by 180, side by side: a cell of 400 by 1500 becomes 400
// by 180. Missing, zero and negative numbers fall back to the build's 960 by 180, 150 by 150 and
// 60 by 20. A mode that is not known gives those same values, whatever the server sent.
INSTANTIATE_TEST_SUITE_P(
    Panels, ServerPanels,
    ::testing::Values(ServerPanel{"taken", "server", {900, 170, 140, 140, 30, 10}, {900, 170}, {140, 140}, {30, 10}},
                      ServerPanel{"too_tall", "server", {5000, 1900, 400, 1500, 2000, 900}, {1080, 180}, {400, 180}, {1080, 180}},
                      ServerPanel{"missing", "server", {}, {960, 180}, {150, 150}, {60, 20}},
                      ServerPanel{"negative", "server", {-5, -5, -1, 0, -30, -3}, {960, 180}, {150, 150}, {60, 20}},
                      ServerPanel{"custom_ignores_server", "custom", {900, 170, 140, 140, 30, 10}, {960, 180}, {150, 150}, {60, 20}},
                      ServerPanel{"unknown_mode_is_auto", "sideways", {900, 170, 140, 140, 30, 10}, {960, 180}, {150, 150}, {60, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanelSettings, TheCustomGeometryComesFromTheSettings) {
    Engine::Settings::Clear();
    Engine::Settings::SetString(PushManager::kSizeModeSetting, "custom");
    Engine::Settings::SetString(PushManager::kPanelSizeSetting, "1000x150");
    Engine::Settings::SetString(PushManager::kCellSizeSetting, "120x120");
    // Not a pair of numbers. Only this value falls back; the two sizes set before it are still
    // used.
    Engine::Settings::SetString(PushManager::kCellSpacingSetting, "wide");
    // No configuration has arrived yet: the settings alone must be enough.
    const PanelSettingData d = PushManager::PanelData(nullptr);
    EXPECT_EQ(d.SizeMode, SizeMode::Custom);
    EXPECT_EQ(d.PanelSize, (Engine::Vec2{1000, 150}));
    EXPECT_EQ(d.CellSize, (Engine::Vec2{120, 120}));
    EXPECT_EQ(d.CellSpacing, (Engine::Vec2{60, 20})) << "not WxH: the default";
    Engine::Settings::Clear();
}

// ---- scene changes and the show modes ----

TEST_F(PromoTest, ASceneChangeStartsAfreshAndTheAutoShowModePushesAfterTheDelay) {
    Serve("PushConfig", Config({"com.a.one", "com.a.two", "com.a.three"}, 1));
    for (const char* name : {"com.a.one", "com.a.two", "com.a.three"}) Serve(name, tile);
    for (const char* mode : {"custom", "auto"}) {
        SCOPED_TRACE(mode);
        Engine::Settings::SetString(PushManager::kShowModeSetting, mode);
        Engine::Settings::LoadText(R"({"promotionShowDelay": 2})");
        Engine::Settings::SetString("promotionServer", server.Url());
        Launch();
        RunUntilLoaded();
        // The panel has to be up with its tiles before the scene changes, or their absence
        // afterwards would mean nothing.
        ASSERT_EQ(manager->Push(), 3);
        manager->OnSceneChanged();
        driver->Frames(1);
        EXPECT_EQ(manager->ShowedCount(), 0) << "a new scene starts without tiles";
        ASSERT_NE(manager->Panel(), nullptr);
        EXPECT_FALSE(manager->Panel()->activeInHierarchy());
        // Counts the canvas's children, so an old panel left beside the new one would make it two.
        EXPECT_EQ(driver->Find("Canvas")->childCount(), 1u) << "the old panel went with the old scene";
        // Together with the one frame above this is short of the 2-second delay, and the next
        // second goes past it.
        driver->Seconds(1.5);
        EXPECT_FALSE(manager->Panel()->activeInHierarchy());
        driver->Seconds(1);
        const bool autoMode = std::string(mode) == "auto";
        EXPECT_EQ(manager->Panel()->activeInHierarchy(), autoMode);
        // In custom mode nothing comes up by itself; the game would have to call Push again.
        EXPECT_EQ(manager->ShowedCount(), autoMode ? 3 : 0);
    }
}

TEST_F(PromoTest, DamagedStoredReportsAreLeftOut) {
    // Five entries of which one is usable: the others have a refused package name, an unknown
    // type, no object at all and a package that is not a string. A bad entry is dropped by itself
    // and does not cost the good one its place.
    Engine::Prefs::Store().SetString(
        PushManager::kReportsKey,
        R"([{"pkg":"com.a.one","type":0},{"pkg":"practice","type":0},{"pkg":"com.a.two","type":9},7,{"pkg":5}])");
    Engine::Settings::SetString("promotionServer", "");
    Launch();
    driver->Frames(1);
    EXPECT_EQ(manager->QueuedReports(), 1u);
    // One interval of 5 seconds is enough for the single report that is left.
    driver->Seconds(6);
    const auto shows = AnalyticsLines("PushShow");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_NE(shows[0].find("com.a.one"), std::string::npos);
}

}  // namespace
