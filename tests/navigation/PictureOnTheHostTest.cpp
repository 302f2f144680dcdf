// A question picture that only the host has, as a site that brings pictures on demand has it
// when the prefetch did not bring it in time: the frame says it is loading and the countdown
// holds; when it cannot be had the frame says it needs a connection and it is tried again
// while the question is on screen; the moment it comes it is shown and the countdown runs.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "LoopbackServer.h"
#include "NavigationFixture.h"
#include "engine/net/Http.h"
#include "engine/resources/Resources.h"
#include "game/Game/LevelCollectionManager.h"
#include "game/UI/Game/QuestionArea.h"

namespace NavigationTesting {
namespace {

namespace fs = std::filesystem;
using Brindle::UI::Game::QuestionArea;
using Wait = QuestionArea::PictureWait;

class PictureOnTheHostTest : public NavigationTest {
protected:
    void SetUp() override {
        server_.Hold(true);
        beforeLaunchExtra_ = [this] {
            Engine::Paths::SetResourcesDir(LinkResourcesWithout(root_ / "resources-without-pictures", {kImages}).string());
            std::map<std::string, std::string> files;
            for (const auto& entry : fs::directory_iterator(fs::path(BRINDLE_TEST_RESOURCES) / kImages)) {
                const std::string name = entry.path().filename().string();
                files.emplace(std::string(kImages) + "/" + name, name);
            }
            Engine::Resources::SetRemote(server_.Url("/content/"), std::move(files));
        };
        NavigationTest::SetUp();
    }
    void TearDown() override {
        server_.Hold(false);
        Engine::Http::Shutdown();
        NavigationTest::TearDown();
    }
    // Frames while the loopback server answers in real time.
    void Until(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static constexpr const char* kImages = "Brindle/Images";
    TestSupport::LoopbackServer server_;
};

TEST_F(PictureOnTheHostTest, TheQuestionWaitsForItsPictureAndShowsItTheMomentItComes) {
    const Brindle::Core::LevelCollection* collection = nullptr;
    ASSERT_TRUE(Brindle::SystemManager::GameSystem()->Level().TryGetLevelCollection(Language::English, TagType::Normal,
                                                                                   collection));
    int level = 0, question = 0;
    ASSERT_TRUE(Brindle::Game::LevelCollectionManager::FindQuestion(
        *collection, [](const Brindle::Core::Question& q) { return !q.info.image.empty(); }, level, question));
    ClearViews();
    auto* view = Play(level, question);
    ASSERT_NE(view, nullptr);
    auto* area = view->GetQuestionArea();
    const std::string name = area->ShownQuestion().info.image;
    const std::string route = "/content/" + name + ".bytes";
    Seconds(2);
    // On its way: "Loading..." in the empty frame, the countdown standing at its start.
    EXPECT_EQ(area->WaitingForPicture(), Wait::Coming);
    ASSERT_NE(area->TextPictureWait(), nullptr);
    EXPECT_TRUE(area->TextPictureWait()->gameObject()->activeInHierarchy());
    EXPECT_EQ(area->TextPictureWait()->text(), "Loading...");
    EXPECT_FALSE(area->ImageMovie()->gameObject()->activeSelf());
    EXPECT_EQ(view->PauseFlag().count(GameViewController::PauseSource::Picture), 1u);
    const float full = view->GetTimer()->Time();
    Seconds(2);
    EXPECT_FLOAT_EQ(view->GetTimer()->Time(), full);
    // Still an answerable screen: nothing hangs on the picture.
    EXPECT_TRUE(Engine::TestDriver::CanTap(view->GetOptionButton(0)->gameObject()));
    if (const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR")) driver_->Screenshot((fs::path(out) / "picture-loading.png").string());

    // The line is down: the frame says what is missing, the countdown still holds.
    server_.Serve(route, "", 404);
    server_.Hold(false);
    Until([&] { return area->WaitingForPicture() == Wait::Unavailable; });
    ASSERT_EQ(area->WaitingForPicture(), Wait::Unavailable);
    EXPECT_EQ(area->TextPictureWait()->text(), "The picture needs an internet connection.");
    Seconds(1);
    EXPECT_FLOAT_EQ(view->GetTimer()->Time(), full);
    if (const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR")) driver_->Screenshot((fs::path(out) / "picture-unavailable.png").string());
    const int asked = server_.Requests();
    Seconds(QuestionArea::kPictureRetrySeconds + 0.5);
    Until([&] { return server_.Requests() > asked; });
    EXPECT_GT(server_.Requests(), asked);  // tried again

    // Back: the next try brings it, it shows, and the countdown runs from where it stood.
    server_.Serve(route, Read(fs::path(BRINDLE_TEST_RESOURCES) / kImages / (name + ".bytes")));
    Until([&] { return area->WaitingForPicture() == Wait::None; });
    ASSERT_EQ(area->WaitingForPicture(), Wait::None);
    EXPECT_FALSE(area->TextPictureWait()->gameObject()->activeSelf());
    EXPECT_TRUE(area->ImageMovie()->gameObject()->activeSelf());
    EXPECT_NE(area->ImageMovie()->sprite(), nullptr);
    Frames(2);
    EXPECT_EQ(view->PauseFlag().count(GameViewController::PauseSource::Picture), 0u);
    Seconds(1);
    EXPECT_LT(view->GetTimer()->Time(), full);
    EXPECT_GT(view->GetTimer()->Time(), full - 1.5f);
    if (const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR")) driver_->Screenshot((fs::path(out) / "picture-came.png").string());
}

}  // namespace
}  // namespace NavigationTesting
