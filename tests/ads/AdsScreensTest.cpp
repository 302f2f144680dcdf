// Ads on the real screens: the game screen's video button pays its 50 gems once per finished
// video, the house cards take the screen and keep their close rules, the banner leaves the
// game screen's buttons free, and a native ad is laid out by its area.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FakeAds.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/LayoutElement.h"
#include "game/Ads/AdsController.h"
#include "game/UI/Ads/AdTemplates.h"
#include "game/UI/Ads/AdsPresenter.h"
#include "game/UI/Ads/HouseAdActions.h"
#include "game/UI/Ads/HouseCreatives.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/UI/Ads/NativeAdArea.h"
#include "game/UI/GameLayerController.h"
#include "game/UI/Toast/Toast.h"
#include "tests/play/PlayFixture.h"

namespace AdsTesting {
namespace {

using Brindle::UI::Ads::AdsPresenter;
using Brindle::UI::Ads::AdTemplates;
using Brindle::UI::Ads::NativeAdArea;
using GameViewController = Brindle::UI::Game::GameViewController;
using Brindle::UI::Ads::HouseAdActions;
using Brindle::UI::View::ViewType;

// Runs the launched game with ads and checks what the player would see and be paid. One group of
// tests puts a fake SDK under the game and fires its callbacks by hand, a second uses the built-in
// house ads with short latencies, and a third switches ads off. In each, a launch hook set before
// the base SetUp chooses the ad source, and the tests then tap real buttons, let game time pass
// and read views, gems and timers. Provider and settings are global, so the TearDowns clear them
// after the game has gone down.
Brindle::Ads::AdsController& Ads() { return *Brindle::SystemManager::Ads(); }
using Brindle::UI::Game::GameTemplates;

Brindle::Player::PlayerManager& Gamer() { return *Brindle::SystemManager::Player(); }
// Counts gems already in the balance together with those still in the cache, so a payment shows up
// in the sum before its gems have landed.
int Gems() { return Gamer().GemBalance() + Gamer().GemCache(); }

// The real game with the fake SDK.
class FakeSdkScreens : public PlayTesting::PlayTest {
protected:
    // Steps whole frames until the given game time has passed. The 1e-9 tolerance keeps a rounding
    // error in the summed frame times from costing one extra frame.
    void Run(double seconds) {
        const double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-9) Frames(1);
    }
    void SetUp() override {
        sdk = std::make_shared<FakeSdk>();
        // The hook has to be in place before PlayTest::SetUp, which brings the game up. It reads
        // the sdk member when it runs, so the fake must exist by then too.
        beforeLaunch_ = [this] { Engine::Ads::SetProvider(std::make_shared<FakeProvider>(sdk)); };
        PlayTest::SetUp();
        Frames(2);
    }
    void TearDown() override {
        // The game goes down while the provider is still set; only then is the provider dropped,
        // so the next test doesn't inherit it.
        PlayTest::TearDown();
        Engine::Ads::Reset();
    }
    std::shared_ptr<FakeSdk> sdk;
};

// ---- the game screen's video button ----

struct VideoCase {
    const char* name;
    // Read from left to right, one callback per letter; a letter may repeat or come out of its
    // usual order.
    const char* events;  // s show, f finish with reward, d dismiss
    int gems;
};
inline void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class GameScreenVideo : public FakeSdkScreens, public ::testing::WithParamInterface<VideoCase> {};

// Plays the case's events after one tap on the button. With "ssffdd" each report comes twice and
// the gain must still be 50; with "sdf" the reward comes after the dismissal and the gain must be
// 0.
TEST_P(GameScreenVideo, PaysFiftyGemsOncePerFinishedVideo) {
    const auto& c = GetParam();
    CompleteGameLessons();
    auto* view = Play(0);
    ASSERT_NE(view, nullptr);
    sdk->videoLoaded = true;
    // The flag alone only changes the state of the fake; the callback is what reports the load to
    // the game, and the frames after it let the report arrive.
    FakeSdk::Fire(sdk->video.onSuccess);
    Frames(3);
    // Taken after the lessons and the start of the level, so that gems from those don't count as
    // the video's.
    const int before = Gems();
    ASSERT_TRUE(TapPart(GameTemplates::kVideoButtonPath));
    ASSERT_EQ(sdk->showVideoCalls, 1);
    for (const char* e = c.events; *e; ++e) {
        if (*e == 's') {
            FakeSdk::Fire(sdk->video.onShow);
            // Only the show event gets a frame of its own, because the pause is checked straight
            // after it. Finish and dismiss follow each other without a frame between, so their
            // order alone has to decide about the reward.
            Frames(1);
            // The countdown stands still under the ad.
            EXPECT_EQ(view->PauseFlag().count(GameViewController::PauseSource::Ad), 1u);
        }
        if (*e == 'f') FakeSdk::Fire(sdk->video.onFinishWithReward);
        if (*e == 'd') FakeSdk::Fire(sdk->video.onDismiss);
    }
    // Long enough for the callbacks to be handled and for the gems to move from the cache into the
    // balance, which the checks below rely on.
    Run(3);
    EXPECT_EQ(Gems() - before, c.gems);
    EXPECT_EQ(Gamer().GemCache(), 0);  // every gem has landed
    EXPECT_EQ(view->PauseFlag().count(GameViewController::PauseSource::Ad), 0u);
}

INSTANTIATE_TEST_SUITE_P(Videos, GameScreenVideo,
                         ::testing::Values(VideoCase{"watched", "sfd", 50}, VideoCase{"closed_early", "sd", 0},
                                           VideoCase{"everything_reported_twice", "ssffdd", 50},
                                           VideoCase{"reward_reported_after_closing", "sdf", 0}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

// The fake's videoLoaded is left unset here, so the tap must end in a toast and not reach the
// SDK's show call.
TEST_F(FakeSdkScreens, WithNoVideoLoadedTheButtonSaysSo) {
    CompleteGameLessons();
    ASSERT_NE(Play(0), nullptr);
    ASSERT_TRUE(TapPart(GameTemplates::kVideoButtonPath));
    EXPECT_EQ(sdk->showVideoCalls, 0);
    auto* toast = Brindle::UI::Toast::Toast::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(toast->Message()->Key(), "The video is loading, Please try again later.");
}

// ---- the native ad area ----

struct NativeCase {
    const char* name;
    Engine::AdCreative creative;
    // The text expected after shortening. An empty string also means that the text's object must
    // be inactive.
    const char* advertiserShown;
    bool sponsoredShown;
    bool bodyShown;
    bool iconShown;
};
inline void PrintTo(const NativeCase& c, std::ostream* os) { *os << c.name; }

class NativeLayout : public FakeSdkScreens, public ::testing::WithParamInterface<NativeCase> {};

// Builds the area, notes its untouched layout, then initialises it with the case's ad and
// compares. Destroying the area afterwards must hand the ad back exactly once.
TEST_P(NativeLayout, CutsHidesAndShiftsAsTheAdNeeds) {
    const auto& c = GetParam();
    // The ad must be ready before Initialize, which is where the area takes it.
    sdk->nativeLoaded = true;
    sdk->nativeCreative = c.creative;
    auto* area = AdTemplates::BuildNativeAdArea(Brindle::UI::GameLayerController::PopupLayer());
    auto* details = area->DetailsArea();
    // Position and preferred height are read before Initialize, since that call may change both;
    // the shift is measured against these values.
    const Engine::Vec2 position = details->transform().anchoredPosition();
    const float preferred = details->GetComponent<Engine::LayoutElement>()->preferredHeight();
    area->Initialize();
    ASSERT_TRUE(area->HasAd());
    EXPECT_EQ(area->TextAdName()->text(), c.advertiserShown);
    EXPECT_EQ(area->TextAdName()->gameObject()->activeSelf(), !std::string(c.advertiserShown).empty());
    EXPECT_EQ(area->TextSponsored()->gameObject()->activeSelf(), c.sponsoredShown);
    EXPECT_EQ(area->TextBody()->gameObject()->activeSelf(), c.bodyShown);
    EXPECT_EQ(area->IconRect()->activeSelf(), c.iconShown);
    // Without an icon the same amount is added to the y position and to the preferred height, so
    // the details move up and grow by what the icon left free.
    const float shift = c.iconShown ? 0.0f : NativeAdArea::kNoIconShift;
    EXPECT_FLOAT_EQ(details->transform().anchoredPosition().y, position.y + shift);
    EXPECT_FLOAT_EQ(details->GetComponent<Engine::LayoutElement>()->preferredHeight(), preferred + shift);
    // Root, media, button, icon and headline answer taps as the ad's.
    ASSERT_EQ(sdk->clickTargets.size(), 1u);
    EXPECT_EQ(sdk->clickTargets[0].size(), 5u);

    Engine::GameObject::Destroy(area->gameObject());
    // Gives the destruction time to take effect; the return of the ad is counted only after that.
    Frames(2);
    EXPECT_EQ(sdk->reloadedNatives.size(), 1u);
}

// "Brindle Question Work" has 21 characters, so it keeps its first 20 and gains three dots, while
// "Brindle Daily Reward" has exactly 20 and stays whole.
INSTANTIATE_TEST_SUITE_P(
    Ads, NativeLayout,
    ::testing::Values(
        NativeCase{"twenty_one_characters_are_cut",
                   {"a", "H", "B", "Go", "Brindle Question Work", "S", "star"}, "Brindle Question Wor...", true, true,
                   true},
        NativeCase{"twenty_characters_stay", {"b", "H", "B", "Go", "Brindle Daily Reward", "S", "star"},
                   "Brindle Daily Reward", true, true, true},
        NativeCase{"empty_lines_are_hidden", {"c", "H", "", "Go", "", "", "star"}, "", false, false, true},
        NativeCase{"without_an_icon_the_details_move_up", {"d", "H", "B", "Go", "Brindle", "S", ""}, "Brindle", true,
                   true, false}),
    [](const ::testing::TestParamInfo<NativeCase>& info) { return std::string(info.param.name); });

// Every house ad in every language, in the card and in the strip of the result screens:
// each text fits its place (none runs over the card or loses the foot of its last line) and
// no advertiser is cut.
TEST_F(FakeSdkScreens, EveryHouseAdFitsItsNativeLayoutsInEveryLanguage) {
    auto& localization = *Brindle::SystemManager::Localization();
    for (const auto& creative : Brindle::UI::Ads::HouseCreatives::For(true)) {
        SCOPED_TRACE(creative.id);
        EXPECT_EQ(NativeAdArea::ShortenAdvertiser(creative.advertiser), creative.advertiser);
        // Both builders are called through a function pointer, where default arguments don't
        // apply. That is why the empty second argument is spelled out below, although a direct
        // call can omit it.
        for (auto build : {&AdTemplates::BuildNativeAdArea, &AdTemplates::BuildNativeAdStrip}) {
            // Set again for each build, so that every pass starts with an ad ready, whatever the
            // pass before left in the fake.
            sdk->nativeLoaded = true;
            sdk->nativeCreative = creative;
            auto* area = build(Brindle::UI::GameLayerController::PopupLayer(), {});
            area->Initialize();
            ASSERT_TRUE(area->HasAd());
            for (const auto& info : localization.GetKnownLanguages()) {
                SCOPED_TRACE(info.EnglishName());
                localization.SetCurrentLanguage(info.Language());
                // The texts need a frame to take on the new language before their layout is
                // measured.
                Frames(1);
                for (auto* text : area->gameObject()->GetComponentsInChildren<Engine::Text>()) {
                    // Empty and hidden texts take up no visible place, so their fit says nothing.
                    if (text->text().empty() || !text->gameObject()->activeInHierarchy()) continue;
                    EXPECT_TRUE(text->Layout().fits) << text->gameObject()->Path() << " \"" << text->text() << "\"";
                }
            }
            Engine::GameObject::Destroy(area->gameObject());
            Frames(1);
        }
    }
    // The loop ends on whichever language is listed last; English is put back so that the choice
    // doesn't linger.
    localization.SetCurrentLanguage(GameFramework::Localization::Language::English);
}

// No native ad is loaded in the fake, so Initialize finds none. The area must then register no
// click targets, and destroying it must not return an ad it never had.
TEST_F(FakeSdkScreens, AnAreaWithoutAnAdGivesNothingBack) {
    auto* area = AdTemplates::BuildNativeAdArea(Brindle::UI::GameLayerController::PopupLayer());
    area->Initialize();
    EXPECT_FALSE(area->HasAd());
    Engine::GameObject::Destroy(area->gameObject());
    Frames(2);
    EXPECT_TRUE(sdk->reloadedNatives.empty());
    EXPECT_TRUE(sdk->clickTargets.empty());
}

// Needs no running game, as ShortenAdvertiser works on the string alone. In the last case the 20th
// character is the G of "GmbH"; four letters before it take two bytes each in UTF-8, so a cut at
// 20 bytes would fall four characters too early.
TEST(NativeAdAreaText, AdvertiserNamesAreCutAtTwentyCharacters) {
    struct Case {
        std::string name, shown;
    };
    const Case cases[] = {
        {"", ""},
        {"Brindle", "Brindle"},
        {"12345678901234567890", "12345678901234567890"},
        {"123456789012345678901", "12345678901234567890..."},
        // Characters, not bytes: the cut never splits one.
        {"Ünïcödé Spielwaren GmbH", "Ünïcödé Spielwaren G..."},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeAdArea::ShortenAdvertiser(c.name), c.shown) << c.name;
}

// ---- house ads on the real screens ----

class HouseScreens : public PlayTesting::PlayTest {
protected:
    void Run(double seconds) {
        const double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-9) Frames(1);
    }
    void SetUp() override {
        // Runs at launch and reads practice_ at that moment, so a derived fixture must set the
        // flag before calling this SetUp. The latencies of 0.2 s keep the waits for a loaded ad
        // well inside the tests' limits of 3 and 5 s.
        beforeLaunch_ = [this] {
            ASSERT_TRUE(Engine::Settings::LoadText(
                R"({"ads": "house", "adsRewardedVideoLatency": 0.2, "adsInterstitialLatency": 0.2, "adsBannerLatency": 0.2})"));
            if (practice_) {
                ASSERT_TRUE(Engine::Settings::LoadText(R"({"practice": true})"));
            }
        };
        PlayTest::SetUp();
        CompleteGameLessons();
    }
    void TearDown() override {
        PlayTest::TearDown();
        Engine::Ads::Reset();
        // Settings outlive the game, so without this the house ads and the practice flag would
        // reach later tests.
        Engine::Settings::Clear();
    }
    // Null means that no full-screen card is up, either because there is no live presenter or
    // because it shows nothing. Tests call it again after closing an ad instead of looking at the
    // old card pointer.
    static Brindle::UI::Ads::HouseAdCard* Card() {
        auto* presenter = AdsPresenter::Live();
        return presenter ? presenter->Current() : nullptr;
    }
    // Lets the time pass and then reads the top view, so that a screen change has finished before
    // it is judged. Being static, it needs the fixture passed in to reach Run.
    static ViewType TopAfter(double seconds, HouseScreens& self) {
        self.Run(seconds);
        return TopView();
    }
    bool practice_ = false;
};

struct CloseCase {
    const char* name;
    // Game seconds the card stays open before the tap on its close button, counted from after the
    // first three frames.
    double closeAfter;
    int gems;
};
inline void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class HouseVideo : public HouseScreens, public ::testing::WithParamInterface<CloseCase> {};

// Closes the same rewarded card at two moments. At 2 s nothing is paid and at 5.5 s the full 50
// gems are, so the end of the ad must lie between the two.
TEST_P(HouseVideo, TheCardTakesTheScreenAndPaysOnlyAtTheEnd) {
    const auto& c = GetParam();
    auto* view = Play(0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(driver_->RunUntil([] { return Ads().IsRewardVideoLoaded(); }, 5));
    const int before = Gems();
    ASSERT_TRUE(TapPart(GameTemplates::kVideoButtonPath));
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Kind(), Engine::AdKind::RewardedVideo);
    Frames(3);
    // Read after three frames under the card, when the pause has taken hold; the level's timer
    // must still show this value when the card is closed.
    const float left = view->GetTimer()->Time();
    // Nothing beneath the card takes a touch; the card can be closed at once.
    EXPECT_FALSE(Engine::TestDriver::CanTap(Part(GameTemplates::OptionButtonPath(0))));
    EXPECT_TRUE(Engine::TestDriver::CanTap(card->CloseButton()));
    Run(c.closeAfter);
    EXPECT_FLOAT_EQ(view->GetTimer()->Time(), left);
    // No button on a rewarded ad: no tap gives its reward up.
    EXPECT_EQ(card->gameObject()->Find(AdTemplates::kActionPath), nullptr);
    ASSERT_TRUE(driver_->Tap(card->CloseButton()));
    Run(3);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(Gems() - before, c.gems);
    EXPECT_LT(view->GetTimer()->Time(), left);  // running again
}

INSTANTIATE_TEST_SUITE_P(Closes, HouseVideo,
                         ::testing::Values(CloseCase{"closed_at_2_s_pays_nothing", 2.0, 0},
                                           CloseCase{"closed_after_the_end_pays_50", 5.5, 50}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(HouseScreens, AnInterstitialCanBeClosedOnlyAfterThreeSeconds) {
    ASSERT_TRUE(driver_->RunUntil([] { return Ads().IsInterstitialLoaded(); }, 5));
    ASSERT_TRUE(Ads().ShowInterstitial(Brindle::Ads::InterRequestSource::Win));
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Kind(), Engine::AdKind::Interstitial);
    Run(2.5);
    EXPECT_TRUE(Ads().IsShowAd());
    EXPECT_FALSE(Engine::TestDriver::CanTap(card->CloseButton()));
    Run(0.6);
    ASSERT_TRUE(driver_->Tap(card->CloseButton()));
    Frames(3);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(Ads().IsShowAd());
}

// Presses Back three times in a row with a different owner each time: the ad before it can be
// closed, the ad once it can, and then the game screen.
TEST_F(HouseScreens, AFullScreenAdTakesTheBackKey) {
    ASSERT_NE(Play(0), nullptr);
    ASSERT_TRUE(driver_->RunUntil([] { return Ads().IsInterstitialLoaded(); }, 5));
    ASSERT_TRUE(Ads().ShowInterstitial(Brindle::Ads::InterRequestSource::Win));
    auto current = [] { return Brindle::SystemManager::UI()->View().CurrentViewType(); };
    // Before its close button: Back does nothing at all.
    driver_->Back();
    EXPECT_NE(Card(), nullptr);
    Run(3.5);
    // Then it closes the ad, and only the ad.
    driver_->Back();
    Frames(2);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(current(), Brindle::UI::View::ViewType::Game);
    // With the ad gone the game screen has the key again: its pause popup opens.
    driver_->Back();
    Frames(2);
    EXPECT_EQ(current(), Brindle::UI::View::ViewType::Pause);
}

// Waits until the banner is really up before trying the buttons, since they would be free anyway
// without it. Hiding it must work at once, without a frame in between.
TEST_F(HouseScreens, TheBannerLeavesTheGameScreensButtonsFree) {
    auto* view = Play(0);
    ASSERT_NE(view, nullptr);
    Ads().CheckBannerEnableToShow();
    auto* presenter = AdsPresenter::Live();
    ASSERT_TRUE(driver_->RunUntil([presenter] { return presenter->IsBannerShown(); }, 3));
    for (const char* path : {GameTemplates::kVideoButtonPath, "PlayArea/Items/AddTime/Button", "PlayArea/Items/Hint/Button"}) {
        EXPECT_TRUE(Engine::TestDriver::CanTap(Part(path))) << path;
    }
    Ads().SetBannerVisibility(false);
    EXPECT_FALSE(presenter->IsBannerShown());
}

// ---- where a house ad leads ----

TEST(HouseCreativeActions, EveryHouseAdLeadsSomewhere) {
    for (bool practice : {false, true}) {
        const auto creatives = Brindle::UI::Ads::HouseCreatives::For(practice);
        // The practice setting changes the set of house ads, five with it and three without, so
        // adding or removing a creative means changing these counts.
        EXPECT_EQ(creatives.size(), practice ? 5u : 3u);
        for (const auto& c : creatives) EXPECT_FALSE(c.action.empty()) << c.id;
    }
}

struct ActionCase {
    const char* name;
    const char* action;
    bool practice;
    ViewType opens;
};
inline void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class HouseAdLeads : public HouseScreens, public ::testing::WithParamInterface<ActionCase> {
protected:
    void SetUp() override {
        // Must come before the base SetUp, because the launch hook inside it reads the flag; set
        // later, it would have no effect on this launch.
        practice_ = GetParam().practice;
        HouseScreens::SetUp();
    }
};

// Starts from the home screen, follows the action and checks the view 1.5 s later. The fractions
// action appears twice in the table: without practice it opens the level map, with practice it
// stays at home.
TEST_P(HouseAdLeads, FromHomeToWhatItSpeaksOf) {
    const auto& c = GetParam();
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Home; }, 5));
    EXPECT_TRUE(HouseAdActions::Open(c.action));
    EXPECT_EQ(TopAfter(1.5, *this), c.opens);
    // Here the expected view is the one the test started from, so the view alone would prove
    // nothing; the selected category shows that the action did its work.
    if (std::string(c.action) == HouseAdActions::kPracticeFractions && c.practice) {
        EXPECT_EQ(Brindle::SystemManager::Strategy()->Category().GetCategorySelect(),
                  Brindle::Strategy::Category::CategoryType::Fractions);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HouseAdLeads,
    ::testing::Values(ActionCase{"play_starts_the_next_level", HouseAdActions::kPlay, false, ViewType::Game},
                      ActionCase{"the_level_map", HouseAdActions::kLevelMap, false, ViewType::Level},
                      ActionCase{"the_daily_reward", HouseAdActions::kDailyReward, false, ViewType::DailyReward},
                      ActionCase{"a_category_without_practice_is_the_level_map", HouseAdActions::kPracticeFractions,
                                 false, ViewType::Level},
                      ActionCase{"a_category_of_the_practice_home", HouseAdActions::kPracticeFractions, true,
                                 ViewType::Home}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// The test doesn't choose which house ad comes up, so it works out the expected view from the
// card's own action. Anything other than play or the daily reward counts as the level map, as in
// the table above for a game without practice.
TEST_F(HouseScreens, AnInterstitialsButtonClosesItAndOpensItsPlace) {
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Home; }, 5));
    ASSERT_TRUE(driver_->RunUntil([] { return Ads().IsInterstitialLoaded(); }, 5));
    ASSERT_TRUE(Ads().ShowInterstitial(Brindle::Ads::InterRequestSource::Win));
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    // Copied before the tap, since the card goes away with it and the text is still needed
    // afterwards.
    const std::string action = card->Creative().action;
    const ViewType expected = action == HouseAdActions::kPlay          ? ViewType::Game
                              : action == HouseAdActions::kDailyReward ? ViewType::DailyReward
                                                                       : ViewType::Level;
    // The button works at once, before the close button has come.
    ASSERT_TRUE(driver_->Tap(card->gameObject()->Find(AdTemplates::kActionPath)));
    Frames(3);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(Ads().IsShowAd());
    EXPECT_EQ(TopAfter(1.5, *this), expected) << action;
}

// Which ad the banner carries isn't fixed here, so the test only asks that the tap leads away from
// the home screen.
TEST_F(HouseScreens, TheBannersButtonOpensItsPlace) {
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Home; }, 5));
    Ads().CheckBannerEnableToShow();
    auto* presenter = AdsPresenter::Live();
    ASSERT_TRUE(driver_->RunUntil([presenter] { return presenter->IsBannerShown(); }, 3));
    ASSERT_TRUE(driver_->Tap(presenter->Banner()->Find("Action")));
    EXPECT_NE(TopAfter(1.5, *this), ViewType::Home) << "the banner's button opened nothing";
}

// During a level the action is refused: Open returns false, the game view stays on top, and the
// toast is still showing one second later.
TEST_F(HouseScreens, InTheMiddleOfALevelAnAdOpensNothingAndSaysWhy) {
    ASSERT_NE(Play(0), nullptr);
    EXPECT_FALSE(HouseAdActions::Open(HouseAdActions::kLevelMap));
    EXPECT_EQ(TopAfter(1.0, *this), ViewType::Game);
    auto* toast = Brindle::UI::Toast::Toast::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(toast->Message()->Key(), "Finish your level first!");
}

// ---- no ads at all: no video buttons ----

class NoAdsScreens : public PlayTesting::PlayTest {
protected:
    void SetUp() override {
        // The setting has to be there before the game launches, so it goes into the hook and not
        // after the base SetUp.
        beforeLaunch_ = [] { Engine::Settings::SetString("ads", "none"); };
        PlayTest::SetUp();
        CompleteGameLessons();
    }
    void TearDown() override {
        PlayTest::TearDown();
        Engine::Ads::Reset();
        Engine::Settings::Clear();
    }
};

// With the video item hidden, the two others must sit evenly around x = 0, one spacing apart: for
// a spacing of s, that is -s/2 for the time item and s/2 for the hint.
TEST_F(NoAdsScreens, TheGameScreenHasNoVideoItemAndTheOthersCloseUp) {
    ASSERT_NE(Play(0), nullptr);
    EXPECT_FALSE(Part("PlayArea/Items/Video")->activeInHierarchy());
    const float addTime = Part("PlayArea/Items/AddTime")->transform().anchoredPosition().x;
    const float hint = Part("PlayArea/Items/Hint")->transform().anchoredPosition().x;
    EXPECT_FLOAT_EQ(addTime, -hint);
    EXPECT_FLOAT_EQ(hint - addTime, GameViewController::kItemSpacing);
}

TEST_F(NoAdsScreens, TheDailyRewardOffersNoVideo) {
    auto* strategy = Brindle::SystemManager::Strategy();
    // Marks the popup as allowed before asking for it, so the test doesn't depend on the state of
    // the saved data.
    strategy->DailyReward().DailyRewardData().SetIsCanShowPopup(true);
    strategy->DailyReward().ShowDailyReward();
    Frames(30);
    auto* popup = Brindle::SystemManager::UI()->View().CurrentViewElementController();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(TopView(), ViewType::DailyReward);
    // The video button must exist and be inactive: the null check keeps a changed path from
    // passing as a hidden button.
    auto* video = popup->gameObject()->Find("Card/Body/Video");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->activeInHierarchy());
    EXPECT_FALSE(popup->gameObject()->Find("Card/Body/VideoCaption")->activeInHierarchy());
}

}  // namespace
}  // namespace AdsTesting
