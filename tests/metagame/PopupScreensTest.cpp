// Every lesson and prompt with the real content, as a player sees it: every text fits its
// box in every language. Set BRINDLE_SCREENSHOT_DIR to keep a picture of each (in English).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Text.h"
#include "game/Storage/StorageSystem.h"
#include "game/UI/DailyReward/DailyRewardViewController.h"
#include "game/UI/View/RateViewTemplate.h"
#include "tests/play/PlayFixture.h"

namespace PlayTesting {
namespace {

using Brindle::Strategy::Guide::GuideType;
using CollectState = Brindle::Storage::DailyRewardData::CollectState;

// The fixture's base class needs this type, so the fixture can't be defined before it; naming the
// class inside the parameter list is enough to declare it.
struct PopupCase {
    const char* picture;
    ViewType view;
    std::function<void(class PopupScreensTest&)> open;
};

// GoogleTest finds this by its name in the namespace of the parameter's type and prints the
// picture's name instead of raw bytes.
void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.picture; }

// The helpers are public because the lambdas in the list of cases call them from outside the
// class.
class PopupScreensTest : public PlayTest, public ::testing::WithParamInterface<PopupCase> {
public:
    void SetUp() override {
        // No ad over the popups (the pictures are of them), but videos to watch.
        beforeLaunch_ = [] { Engine::Settings::LoadText(R"({"adsAppOpenFill": 0, "adsBannerFill": 0})"); };
        // Runs after the hook is assigned, so a start made in here already uses those settings.
        PlayTest::SetUp();
    }
    static void Lessons(std::vector<GuideType> done) { Brindle::SystemManager::Storage()->UserData().Guide().SetGuideComplted(done); }
    void Lesson(std::vector<GuideType> done, int level, int question) {
        Lessons(std::move(done));
        ASSERT_NE(Play(level, question), nullptr);
    }
    // The next start finds this update configuration in its cache (no game server here).
    void UpdateRule(int remindTimes) {
        // The rule names the version that is running, so it applies to this game. The number of
        // reminders is what separates the two update pictures, 3 for the suggestion and 100 for
        // the forced one.
        Brindle::SystemManager::Storage()->Application().Version().SetUpdateConfigCache(
            R"({"Update":{"Type":[{"RemindTimes":)" + std::to_string(remindTimes) +
            R"(,"Country":"","RemindVersion":")" + std::to_string(BRINDLE_VERSION_CODE) + R"("}],"NewAppID":"com.example"}})");
        Relaunch();
    }
    void DailyReward() {
        // Puts the player in the middle of a cycle, with days 1 and 2 collected, and allows the
        // popup. The restart then opens it, with no need to play the first level.
        auto& data = Brindle::SystemManager::Storage()->UserData().DailyReward();
        data.SetIsEnable(true);
        data.SetIsCanShowPopup(true);
        data.SetRewardDay(2);
        data.SetCollectMap({{1, CollectState::Collected}, {2, CollectState::Collected}});
        Relaunch();
    }
    void Rate() {
        // Without lessons in the way, the fourth level opens the prompt. The stars are tapped one
        // after the other, which leaves four lit for the picture.
        CompleteGameLessons();
        ASSERT_NE(Play(3), nullptr);
        Seconds(0.5);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(driver_->Tap(Brindle::SystemManager::UI()->View().CurrentViewElementController()->gameObject()->Find(
                Brindle::UI::View::RateViewTemplate::StarPath(i))));
        }
    }
};

TEST_P(PopupScreensTest, EveryTextFitsInEveryLanguage) {
    const PopupCase& c = GetParam();
    // Begins before the popup is opened, so problems logged while it is being built count as well.
    Engine::LogCapture log;
    c.open(*this);
    ASSERT_TRUE(driver_->RunUntil([&] { return TopView() == c.view; }, 8)) << c.picture;
    // Fully shown, the daily reward's close button too.
    Seconds(c.view == ViewType::DailyReward ? 3.5 : 1.0);
    ASSERT_EQ(TopView(), c.view);
    auto* view = Brindle::SystemManager::UI()->View().CurrentViewElementController();
    auto& localization = *Brindle::SystemManager::Localization();
    // The language changes while the popup is open, so its texts must follow without being opened
    // again.
    for (const auto& info : localization.GetKnownLanguages()) {
        SCOPED_TRACE(info.EnglishName());
        localization.SetCurrentLanguage(info.Language());
        // One frame for the new texts to be in place before they are measured.
        Frames(1);
        for (auto* text : view->gameObject()->GetComponentsInChildren<Engine::Text>()) {
            if (text->text().empty() || !text->gameObject()->activeInHierarchy()) continue;
            EXPECT_TRUE(text->Layout().fits) << text->gameObject()->Path() << " \"" << text->text() << "\"";
        }
    }
    // The picture is to be in English, whichever language came last in the loop.
    localization.SetCurrentLanguage(Language::English);
    Frames(2);
    EXPECT_FALSE(log.Contains("Localization text missing.")) << log.All();
    EXPECT_FALSE(log.Contains("Wiring:")) << log.All();
    const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR");
    // An unset variable and an empty one are treated alike: the picture goes to the test's own
    // directory.
    const std::filesystem::path dir = out && *out ? std::filesystem::path(out) : root_;
    EXPECT_TRUE(driver_->Screenshot((dir / (std::string(c.picture) + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupScreensTest,
    ::testing::Values(
        PopupCase{"guide-question-and-options", ViewType::Guide, [](PopupScreensTest& t) { t.Lesson({}, 0, 0); }},
        PopupCase{"guide-time", ViewType::Guide,
                  [](PopupScreensTest& t) { t.Lesson({GuideType::QuestionAndOptions}, 0, 0); }},
        PopupCase{"guide-question", ViewType::Guide,
                  [](PopupScreensTest& t) { t.Lesson({GuideType::QuestionAndOptions, GuideType::Time}, 0, 1); }},
        PopupCase{"guide-hint", ViewType::Guide, [](PopupScreensTest& t) { t.Lesson({}, 1, 0); }},
        PopupCase{"guide-add-time", ViewType::Guide, [](PopupScreensTest& t) { t.Lesson({}, 2, 0); }},
        PopupCase{"daily-reward", ViewType::DailyReward, [](PopupScreensTest& t) { t.DailyReward(); }},
        PopupCase{"update-suggest", ViewType::AppUpdate, [](PopupScreensTest& t) { t.UpdateRule(3); }},
        PopupCase{"update-force", ViewType::AppUpdate, [](PopupScreensTest& t) { t.UpdateRule(100); }},
        PopupCase{"rate", ViewType::Rate, [](PopupScreensTest& t) { t.Rate(); }}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so
        // "guide-add-time" becomes "guide_add_time". Two pictures must not end up with the same
        // name.
        std::string name = info.param.picture;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can have.
        for (auto& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
}  // namespace PlayTesting
