// The ad controller against a fake SDK: the interstitial policy, the rewarded roads and the
// rewarded interstitial's back-off, native ad or cross-promotion panel, the app-open ad, and
// SDKs that call back from other threads, twice, never, or too late.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "game/UI/Ads/RewardVideoButton.h"

namespace AdsTesting {
namespace {

// ---- the interstitial policy ----

struct PolicyCase {
    const char* name;
    // The cases below take 3 as enough for interstitials and 2 as too low.
    int maxUnlockLevel;
    // While this is false no interstitial shows, even at level 3.
    bool rateShown;
    // W a win, F a failure, V a rewarded video watched, O an outside link followed.
    const char* script;
    // One mark per W or F: 1 an interstitial shows, 0 none.
    const char* shown;
};
// GoogleTest finds this by argument type and prints the case name in its messages instead of the
// raw bytes of the struct.
inline void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class InterstitialPolicy : public AdsGameTest, public ::testing::WithParamInterface<PolicyCase> {};

// Plays the script step by step and notes for each result whether the SDK was asked to show. For
// WWVWW the first win shows, the second is skipped, the video uses up the chance the third would
// have had, and the fourth shows: 1001.
TEST_P(InterstitialPolicy, ShowsAtMostEveryOtherEligibleResult) {
    const auto& c = GetParam();
    Launch();
    SetProgress(c.maxUnlockLevel, c.rateShown);
    std::string shown;
    for (const char* step = c.script; *step; ++step) {
        switch (*step) {
            case 'W':
            case 'F': {
                // The fake counts shows over the whole script, so only a rise across this one call
                // tells whether this result showed an ad.
                const int before = sdk->showInterstitialCalls;
                Ads().CheckInterstitialEnableToShow(*step == 'W' ? InterRequestSource::Win : InterRequestSource::Failed);
                const bool showed = sdk->showInterstitialCalls > before;
                shown += showed ? '1' : '0';
                if (showed) {
                    EXPECT_EQ(Ads().InterSource(), *step == 'W' ? InterRequestSource::Win : InterRequestSource::Failed);
                    // The ad is played through to its dismissal, so the next result does not meet
                    // one still on screen. While it is up it must not be reported as loaded.
                    FakeSdk::Fire(sdk->interstitial.onShow);
                    EXPECT_FALSE(Ads().IsInterstitialLoaded());
                    FakeSdk::Fire(sdk->interstitial.onDismiss);
                }
                break;
            }
            case 'V': PlayVideo(RewardRequestSource::LevelComplete, true); break;
            case 'O': Ads().CancelNextInterstitial(); break;
        }
        // SDK callbacks are queued for the main thread; this frame delivers them before the next
        // step depends on them.
        Frames(1);
    }
    EXPECT_EQ(shown, c.shown);
}

// Only W and F leave a mark, so a script can be longer than its result: VWW has three steps and
// gives 01, OWWW has four and gives 010.
INSTANTIATE_TEST_SUITE_P(
    Results, InterstitialPolicy,
    ::testing::Values(PolicyCase{"max_unlock_2_never", 2, true, "WWWW", "0000"},
                      PolicyCase{"max_unlock_3_before_the_rate_prompt_never", 3, false, "WWW", "000"},
                      PolicyCase{"eligible_win_1_shows_win_2_skipped_win_3_shows", 3, true, "WWW", "101"},
                      PolicyCase{"failures_count_like_wins", 5, true, "FWFW", "1010"},
                      PolicyCase{"a_video_between_uses_up_the_next_chance", 3, true, "WWVWW", "1001"},
                      PolicyCase{"a_video_first_skips_the_first_result", 3, true, "VWW", "01"},
                      PolicyCase{"an_outside_link_skips_the_next_result", 3, true, "OWWW", "010"}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

// A result that finds no ad loaded must not count as the one that showed. If it did, the second
// win here would be skipped under the every-other rule, and the show count would stay at 0.
TEST_F(AdsGameTest, NoInterstitialLoadedShowsNoneAndLeavesTheNextChance) {
    Launch();
    SetProgress(3, true);
    sdk->interstitialLoaded = false;
    Ads().CheckInterstitialEnableToShow(InterRequestSource::Win);
    EXPECT_EQ(sdk->showInterstitialCalls, 0);
    EXPECT_FALSE(Ads().IsNextInterstitialCancel());
    sdk->interstitialLoaded = true;
    Ads().CheckInterstitialEnableToShow(InterRequestSource::Win);
    EXPECT_EQ(sdk->showInterstitialCalls, 1);
    EXPECT_TRUE(Ads().IsInterFirstShown());
}

// ---- rewarded roads ----

struct RewardCase {
    const char* name;
    bool videoLoaded;
    bool interstitialLoaded;  // a rewarded interstitial is loaded
    // Whether the SDK reports the reward as earned before the ad closes.
    bool finish;
    // False only where neither kind is loaded.
    bool expectShown;
};
inline void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardedRoads : public AdsGameTest, public ::testing::WithParamInterface<RewardCase> {};

// Takes both kinds of ad through the same steps: ask, show, perhaps earn, close. The asker must
// hear exactly one completion, whose flag says whether the reward was earned, so an ad closed
// early still answers, with false.
TEST_P(RewardedRoads, ReportTheCloseOnceWithWhetherTheRewardWasEarned) {
    const auto& c = GetParam();
    Launch();
    // The first rewarded-interstitial load comes 2 s after the SDK is up.
    while (sdk->rewardedInterstitialRequests.empty() && Engine::Time::time() < 5) Frames(1);
    ASSERT_EQ(sdk->rewardedInterstitialRequests.size(), 1u);
    if (c.interstitialLoaded) sdk->AnswerRewardedInterstitial(true);
    sdk->videoLoaded = c.videoLoaded;
    Frames(2);
    // Either kind is enough for a reward video to count as loaded; the asker does not learn which
    // one it will get.
    EXPECT_EQ(Ads().IsRewardVideoLoaded(), c.videoLoaded || c.interstitialLoaded);

    auto completions = WatchCompletions();
    int shows = 0;
    Ads().OnRewardShow().Add([&shows] { ++shows; });
    Ads().ShowRewardVideo(RewardRequestSource::FreeDiamonds);
    // A rewarded ad uses up the next interstitial's chance, but only if one really goes up: asking
    // with nothing loaded must leave the chance alone.
    EXPECT_EQ(Ads().IsNextInterstitialCancel(), c.expectShown);
    if (!c.expectShown) {
        EXPECT_EQ(sdk->showVideoCalls, 0);
        Frames(5);
        // With nothing to show the request is dropped without an answer, not even one with false.
        EXPECT_TRUE(completions->seen.empty());
        return;
    }
    // When both kinds are loaded the video is taken, so this flag also says which fake has to send
    // the events below.
    const bool video = c.videoLoaded;
    EXPECT_EQ(sdk->showVideoCalls, video ? 1 : 0);
    if (!video) {
        ASSERT_EQ(sdk->lastRewardedInterstitial->Shows(), 1);
        // The ad is spent as soon as it is asked to show, before its opened event arrives.
        EXPECT_FALSE(Ads().IsRewardedInterstitialLoaded());
    }
    video ? FakeSdk::Fire(sdk->video.onShow) : sdk->lastRewardedInterstitial->FireOpened();
    Frames(1);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(Ads().IsShowAd());
    // While an ad is up nothing counts as loaded, although the fake's videoLoaded flag has not
    // been lowered here.
    EXPECT_FALSE(Ads().IsRewardVideoLoaded());
    // An ad closed early skips this event and goes straight to its close.
    if (c.finish) video ? FakeSdk::Fire(sdk->video.onFinishWithReward) : sdk->lastRewardedInterstitial->FireEarned();
    video ? FakeSdk::Fire(sdk->video.onDismiss) : sdk->lastRewardedInterstitial->FireClosed();
    Frames(2);
    EXPECT_FALSE(Ads().IsShowAd());
    // Fatal on purpose: the lines below index the first entry, which would be out of range if no
    // completion had come.
    ASSERT_EQ(completions->seen.size(), 1u);
    EXPECT_EQ(completions->seen[0].first, RewardRequestSource::FreeDiamonds);
    EXPECT_EQ(completions->seen[0].second, c.finish);
    if (!video) {
        // A closed rewarded interstitial starts the loading loop again, with a fresh 2 s.
        const double closedAt = Engine::Time::time();
        while (sdk->rewardedInterstitialRequests.size() < 2 && Engine::Time::time() < closedAt + 5) Frames(1);
        ASSERT_EQ(sdk->rewardedInterstitialRequests.size(), 2u);
        // The tolerance covers the frames the close needs to reach the main thread and the step of
        // the frame clock.
        EXPECT_NEAR(sdk->rewardedInterstitialRequests[1].at - closedAt, 2.0, 0.1);
    }
}

// The third case loads both kinds to pin down the order of preference; the last loads neither and
// is the only one that expects no show.
INSTANTIATE_TEST_SUITE_P(
    Roads, RewardedRoads,
    ::testing::Values(RewardCase{"video_watched", true, false, true, true},
                      RewardCase{"video_closed_early", true, false, false, true},
                      RewardCase{"the_video_comes_first", true, true, true, true},
                      RewardCase{"rewarded_interstitial_watched", false, true, true, true},
                      RewardCase{"rewarded_interstitial_closed_early", false, true, false, true},
                      RewardCase{"nothing_loaded_nothing_happens", false, false, true, false}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// Fails seven loads in a row and measures the wait before each, then lets the eighth succeed. The
// wait doubles from 2 s to a ceiling of 64 s, and a success puts it back to 2 s.
TEST_F(AdsGameTest, FailedRewardedInterstitialLoadsBackOffUpTo64Seconds) {
    Launch();
    const double up = Engine::Time::time();
    // Waits before each attempt, measured on the virtual clock.
    const std::vector<double> waits{2, 4, 8, 16, 32, 64, 64};
    // Time of the latest failure, from which the next wait is measured; the first pass uses the
    // end of the launch instead.
    double last = up;
    // The wait for each request is limited to 70 s, a little over the longest interval of 64 s, so
    // a loop that has stopped fails the assertion below instead of hanging the test.
    for (std::size_t i = 0; i < waits.size(); ++i) {
        while (sdk->rewardedInterstitialRequests.size() <= i && Engine::Time::time() < last + 70) Frames(1);
        // Exactly one request more than in the last pass: a missing attempt fails here, and so
        // does an extra one.
        ASSERT_EQ(sdk->rewardedInterstitialRequests.size(), i + 1) << "attempt " << i + 1;
        const double at = sdk->rewardedInterstitialRequests[i].at;
        if (i == 0) {
            // The loop started with the SDK, a little before the launch was over.
            EXPECT_LE(at - up, waits[0]);
        } else {
            // The failure's way back to the main thread takes a frame or two.
            EXPECT_GE(at - last, waits[i] - 1e-6) << "attempt " << i + 1;
            // Together the two bounds put attempt 3, for example, between 8 and 8.1 s after the
            // second failure.
            EXPECT_LT(at - last, waits[i] + 0.1) << "attempt " << i + 1;
        }
        sdk->AnswerRewardedInterstitial(false);
        last = Engine::Time::time();
        // Read straight after the failure, the interval is already the next one: 4 after the wait
        // of 2, 64 after 32, and still 64 after 64, where doubling alone would give 128.
        EXPECT_FLOAT_EQ(Ads().ReloadInterval(), std::min(waits[i] * 2, 64.0));
    }
    // A load that works starts over at 2 s.
    while (sdk->rewardedInterstitialRequests.size() <= waits.size()) Frames(1);
    int successes = 0;
    Ads().OnRewardSuccess().Add([&successes] { ++successes; });
    sdk->AnswerRewardedInterstitial(true);
    // The interval stood at 64 after the seventh failure. It must be back at 2 as soon as the load
    // succeeds, before the frames that carry the success to listeners.
    EXPECT_FLOAT_EQ(Ads().ReloadInterval(), 2.0f);
    Frames(2);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(Ads().IsInternalRewardInterstitialLoaded());
    // Loaded and unused: no further loads.
    Frames(600);
    // Seven failures and one success make eight requests, and the count has to stay there.
    EXPECT_EQ(sdk->rewardedInterstitialRequests.size(), waits.size() + 1);
}

// A show that fails must still end the request. The asker gets one completion without a reward,
// the ad no longer counts as on screen, and the loading loop starts again at 2 s.
TEST_F(AdsGameTest, ARewardedInterstitialThatFailsToPresentAnswersTheAskerAndTheLoopGoesOn) {
    Launch();
    while (sdk->rewardedInterstitialRequests.empty() && Engine::Time::time() < 5) Frames(1);
    ASSERT_EQ(sdk->rewardedInterstitialRequests.size(), 1u);
    sdk->AnswerRewardedInterstitial(true);
    Frames(2);
    ASSERT_TRUE(Ads().IsInternalRewardInterstitialLoaded());

    auto completions = WatchCompletions();
    Ads().ShowRewardVideo(RewardRequestSource::FailedRecovery);
    ASSERT_EQ(sdk->lastRewardedInterstitial->Shows(), 1);
    sdk->lastRewardedInterstitial->FireFailedToPresent("the screen is busy");
    // Taken before the frames that deliver the failure, so the wait checked further down includes
    // that delay; the tolerance of 0.1 s allows for it.
    const double failedAt = Engine::Time::time();
    Frames(2);
    // The screen that asked hears of it as of an ad closed early: no reward.
    ASSERT_EQ(completions->seen.size(), 1u);
    EXPECT_EQ(completions->seen[0].first, RewardRequestSource::FailedRecovery);
    EXPECT_FALSE(completions->seen[0].second);
    EXPECT_FALSE(Ads().IsShowAd());
    // And the next one loads 2 s later.
    while (sdk->rewardedInterstitialRequests.size() < 2 && Engine::Time::time() < failedAt + 5) Frames(1);
    ASSERT_EQ(sdk->rewardedInterstitialRequests.size(), 2u);
    EXPECT_NEAR(sdk->rewardedInterstitialRequests[1].at - failedAt, 2.0, 0.1);
    // A late failure report of the same ad pays or answers nothing more.
    sdk->lastRewardedInterstitial->FireFailedToPresent("again");
    Frames(2);
    // The first report already answered the asker, so the second finds no request left to
    // complete.
    EXPECT_EQ(completions->seen.size(), 1u);
}

TEST_F(AdsGameTest, AFailedRewardedInterstitialLoadIsLoggedInWords) {
    Launch();
    while (sdk->rewardedInterstitialRequests.empty() && Engine::Time::time() < 5) Frames(1);
    std::vector<std::string> lines;
    // The sink writes to a local by reference, so it has to be removed before this test returns.
    // Taking it off right after the answer also keeps later log lines from becoming the last one.
    const auto sink = Engine::Log::AddSink([&lines](Engine::LogLevel, const std::string& line) { lines.push_back(line); });
    sdk->AnswerRewardedInterstitial(false, "no fill");
    Engine::Log::RemoveSink(sink);
    ASSERT_FALSE(lines.empty());
    // Searches within the line rather than comparing it whole, so anything the logger puts around
    // the message does not matter.
    EXPECT_NE(lines.back().find("Rewarded interstitial load failed: no fill"), std::string::npos) << lines.back();
}

// Family ads: a provider that serves only the rewarded kinds is never asked for the others.
TEST_F(AdsGameTest, KindsTheProviderDoesNotServeAreNeverAskedFor) {
    // A launch comes before the relaunch because app-open ads are loaded only from the second
    // launch on; on a first launch a loader count of 0 would prove nothing.
    Launch();
    Relaunch([this](Brindle::MainController*) {
        Install();
        provider->served = {false, false, true, true, false, false};  // rewarded kinds only
    });
    RunUntilLoaded();
    Frames(5);
    EXPECT_EQ(sdk->bannerShowCalls, 0);
    EXPECT_EQ(sdk->interstitialLoads, 0);
    EXPECT_EQ(sdk->nativeLoads, 0);
    EXPECT_EQ(sdk->appOpenLoaders, 0);
    // Nobody waits for an app-open ad that cannot come.
    EXPECT_TRUE(Ads().IsOpenAdFailed());
    EXPECT_EQ(sdk->videoLoads, 1);
    // Offered depends on which kinds are served, unlike loaded, which needs an ad in hand.
    EXPECT_TRUE(Ads().IsRewardVideoOffered());
    // The banner stays away even once the home screen enables it.
    Ads().CheckBannerEnableToShow();
    EXPECT_FALSE(sdk->bannerVisible);
    while (sdk->rewardedInterstitialRequests.empty() && Engine::Time::time() < 10) Frames(1);
    EXPECT_EQ(sdk->rewardedInterstitialRequests.size(), 1u);
}

TEST_F(AdsGameTest, WithNoRewardedKindServedNoVideoIsOffered) {
    Launch();
    Relaunch([this](Brindle::MainController*) {
        Install();
        // An empty list leaves every kind unserved, the rewarded ones included.
        provider->served = {};
    });
    RunUntilLoaded();
    Frames(5);
    EXPECT_FALSE(Ads().IsRewardVideoOffered());
    EXPECT_EQ(sdk->videoLoads, 0);
    // Even with a provider that serves it, the first rewarded interstitial is requested only 2 s
    // after the SDK is up, so the zero below means something only after a longer run.
    Frames(300);
    EXPECT_TRUE(sdk->rewardedInterstitialRequests.empty());
}

// ---- native ad or cross-promotion panel ----

class FakePush final : public Brindle::Ads::IPushManager {
public:
    bool IsPushLoaded() const override { return loaded; }
    // Counts the attempt whether or not a panel is loaded; only the returned value tells the two
    // apart.
    int Push() override {
        ++pushes;
        return loaded ? 0 : -1;
    }
    void Pull() override { ++pulls; }
    bool loaded = true;
    int pushes = 0;
    int pulls = 0;
};

struct AlternationCase {
    const char* name;
    bool native;
    bool push;  // a panel manager exists and has its panel loaded
    const char* screens;  // per result screen: N native ad, P panel, - neither
};
inline void PrintTo(const AlternationCase& c, std::ostream* os) { *os << c.name; }

class NativeOrPush : public AdsGameTest, public ::testing::WithParamInterface<AlternationCase> {};

// Asks for three result screens in a row, as the choice depends on the one before. With both
// sources the panel goes first and they take turns, PNP; with only one, it fills each screen.
TEST_P(NativeOrPush, AlternatesWhenBothAreThere) {
    const auto& c = GetParam();
    Launch();
    FakePush push;
    // The manager is registered in all cases. A false here means only that its panel is not
    // loaded, so native_only covers a manager that has nothing to show.
    push.loaded = c.push;
    Ads().SetPushManager(&push);
    sdk->nativeLoaded = c.native;
    std::string screens;
    for (int i = 0; i < 3; ++i) {
        Ads().CheckNativeAndPushAd();
        screens += Ads().IsNativeEnable() ? 'N' : Ads().IsPushAdEnable() ? 'P' : '-';
        // The mark above looks at the native ad first and would hide a panel enabled at the same
        // time, so the overlap is checked separately.
        EXPECT_FALSE(Ads().IsNativeEnable() && Ads().IsPushAdEnable());
    }
    EXPECT_EQ(screens, c.screens);
    // The controller was given the address of a local, so it is detached before push goes out of
    // scope.
    Ads().SetPushManager(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, NativeOrPush,
                         ::testing::Values(AlternationCase{"both", true, true, "PNP"},
                                           AlternationCase{"native_only", true, false, "NNN"},
                                           AlternationCase{"panel_only", false, true, "PPP"},
                                           AlternationCase{"neither", false, false, "---"}),
                         [](const ::testing::TestParamInfo<AlternationCase>& info) {
                             return std::string(info.param.name);
                         });

// Follows the banner through both things that cover it. It must go when the panel or the native ad
// comes up, and return when that one is taken down.
TEST_F(AdsGameTest, ThePanelAndTheNativeAdHideTheBannerWhileTheyAreUp) {
    Launch();
    EXPECT_FALSE(sdk->bannerVisible);  // hidden until the home screen enables it
    Ads().CheckBannerEnableToShow();
    EXPECT_TRUE(sdk->bannerVisible);
    // Without a panel manager nothing shows and the banner stays.
    Ads().SetPushAd(true);
    EXPECT_FALSE(Ads().IsPushAdShow());
    EXPECT_TRUE(sdk->bannerVisible);

    FakePush push;
    Ads().SetPushManager(&push);
    Ads().SetPushAd(true);
    EXPECT_TRUE(Ads().IsPushAdShow());
    EXPECT_FALSE(sdk->bannerVisible);
    Ads().SetPushAd(false);
    // Taking the panel down must reach the manager exactly once, besides bringing the banner back.
    EXPECT_EQ(push.pulls, 1);
    EXPECT_TRUE(sdk->bannerVisible);
    // Detached here so that the native ad alone accounts for the banner's changes below.
    Ads().SetPushManager(nullptr);

    sdk->nativeLoaded = true;
    auto handle = Ads().GetValidNativeAd();
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(sdk->bannerVisible);
    // Handing the native ad back for a reload is also what ends its time on screen, so the banner
    // returns with this call.
    Ads().ReloadNativeAd(handle);
    EXPECT_TRUE(sdk->bannerVisible);
    ASSERT_EQ(sdk->reloadedNatives.size(), 1u);
    EXPECT_EQ(sdk->reloadedNatives[0], handle);
}

// ---- the app-open ad ----

TEST_F(AdsGameTest, TheAppOpenAdIsLoadedFromTheSecondLaunchOnAndShownOnce) {
    // On the first launch not even a loader is created, which is stricter than having no ad
    // loaded.
    Launch();
    Frames(5);
    EXPECT_EQ(sdk->appOpenLoaders, 0);
    EXPECT_FALSE(Ads().IsOpenAdLoaded());

    NextLaunch();
    EXPECT_EQ(sdk->appOpenLoaders, 1);
    EXPECT_EQ(sdk->appOpenFetches, 1);
    EXPECT_TRUE(Ads().IsOpenAdLoaded());
    int shows = 0;
    Ads().OnOpenAdShow().Add([&shows] { ++shows; });
    Ads().ShowOpenAd();
    Frames(2);
    EXPECT_EQ(sdk->appOpenShows, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(Ads().IsOpenAdLoaded());
    // It uses up the next interstitial's chance, and shows only once.
    EXPECT_TRUE(Ads().IsNextInterstitialCancel());
    // The ad was spent by the first show and none has replaced it, so this call must not reach the
    // SDK: the count stays at 1.
    Ads().ShowOpenAd();
    Frames(2);
    EXPECT_EQ(sdk->appOpenShows, 1);
}

// Here the ad is served and fetched once but does not fill. Failure has to be reported as clearly
// as when the kind is not served at all, where no loader is made.
TEST_F(AdsGameTest, AnAppOpenAdThatCannotComeIsReported) {
    Launch();
    Relaunch([this](Brindle::MainController*) {
        Install();
        // Set during the relaunch, so it is in force for the fetch that has to fail.
        sdk->appOpenFills = false;
    });
    RunUntilLoaded();
    Frames(2);
    EXPECT_EQ(sdk->appOpenFetches, 1);
    EXPECT_TRUE(Ads().IsOpenAdFailed());
    EXPECT_FALSE(Ads().IsOpenAdLoaded());
}

// ---- threads and misbehaving SDKs ----

TEST_F(AdsGameTest, CallbacksFromAnotherThreadReachListenersOnTheMainThread) {
    Launch();
    const auto main = std::this_thread::get_id();
    struct Seen {
        int calls = 0;
        bool offMain = false;
    };
    // Shared rather than captured by reference: each copy of the listener keeps the counters
    // alive, however long the controller holds on to it.
    auto seen = std::make_shared<Seen>();
    auto note = [seen, main] {
        ++seen->calls;
        // Once set, the flag stays set, so a single call from the wrong thread is not hidden by
        // later ones from the right one.
        seen->offMain = seen->offMain || std::this_thread::get_id() != main;
    };
    Ads().OnRewardShow().Add(note);
    Ads().OnRewardSuccess().Add(note);
    Ads().OnRewardComplete().Add([note](RewardRequestSource, bool) { note(); });

    sdk->videoLoaded = true;
    Ads().ShowRewardVideo(RewardRequestSource::GameIcon);
    FakeSdk::Fire(sdk->video.onSuccess);
    FakeSdk::Fire(sdk->video.onShow);
    FakeSdk::Fire(sdk->video.onDismiss);
    // Queued: nothing ran on the SDK's thread.
    EXPECT_EQ(seen->calls, 0);
    Frames(1);
    // One frame delivers the whole queue: the success, the show and the dismissal each raise one
    // event, which makes three calls.
    EXPECT_EQ(seen->calls, 3);
    EXPECT_FALSE(seen->offMain);
}

struct MisbehaviourCase {
    const char* name;
    // s show, f finish with reward, d dismiss, in the order the SDK sends them
    const char* events;
    int completions;
    // Looked at only when a completion is expected; for the cases with none its value has no
    // effect.
    bool finished;
};
inline void PrintTo(const MisbehaviourCase& c, std::ostream* os) { *os << c.name; }

class MisbehavingSdk : public AdsGameTest, public ::testing::WithParamInterface<MisbehaviourCase> {};

// Sends the events exactly as the script orders them, without frames between them, so they all
// wait in the queue together. Repeated events must not pay twice, and a reward counts only if it
// comes before the close.
TEST_P(MisbehavingSdk, PaysAtMostOnceAndOnlyForAFinishedVideo) {
    const auto& c = GetParam();
    Launch();
    auto completions = WatchCompletions();
    sdk->videoLoaded = true;
    Ads().ShowRewardVideo(RewardRequestSource::GameIcon);
    for (const char* e = c.events; *e; ++e) {
        if (*e == 's') FakeSdk::Fire(sdk->video.onShow);
        if (*e == 'f') FakeSdk::Fire(sdk->video.onFinishWithReward);
        if (*e == 'd') FakeSdk::Fire(sdk->video.onDismiss);
    }
    // Plenty of frames, so a second completion that arrives late would still be caught by the
    // count below.
    Frames(60);
    ASSERT_EQ(static_cast<int>(completions->seen.size()), c.completions);
    if (c.completions > 0) {
        EXPECT_EQ(completions->seen[0].second, c.finished);
    }
    // Whatever happened, the next video can still be asked for.
    if (!Ads().IsShowAd()) {
        // Skipped while an ad still counts as on screen, as after a show without a close.
        // Otherwise this is the second request, and it has to reach the SDK like the first.
        Ads().ShowRewardVideo(RewardRequestSource::GameIcon);
        EXPECT_EQ(sdk->showVideoCalls, 2);
    }
}

// In sdf the close arrives first and answers with false, and the reward behind it changes nothing.
// In ssffdd each event comes twice, yet there is one completion, with true.
INSTANTIATE_TEST_SUITE_P(Sdks, MisbehavingSdk,
                         ::testing::Values(MisbehaviourCase{"never_calls_back", "", 0, false},
                                           MisbehaviourCase{"shows_and_never_closes", "sf", 0, false},
                                           MisbehaviourCase{"closes_twice", "sfdd", 1, true},
                                           MisbehaviourCase{"reports_everything_twice", "ssffdd", 1, true},
                                           MisbehaviourCase{"rewards_after_closing", "sdf", 1, false},
                                           MisbehaviourCase{"closes_without_showing", "d", 1, false}),
                         [](const ::testing::TestParamInfo<MisbehaviourCase>& info) {
                             return std::string(info.param.name);
                         });

// The SDK sends a complete run of events, reward included, but ShowRewardVideo was not called, so
// there is no source to pay.
TEST_F(AdsGameTest, ACloseNobodyAskedForPaysNothing) {
    Launch();
    auto completions = WatchCompletions();
    FakeSdk::Fire(sdk->video.onShow);
    FakeSdk::Fire(sdk->video.onFinishWithReward);
    FakeSdk::Fire(sdk->video.onDismiss);
    Frames(5);
    EXPECT_TRUE(completions->seen.empty());
}

// The button is destroyed after the reward is earned but before the ad closes. Payment comes with
// the close, so by then nobody is left to receive it.
TEST_F(AdsGameTest, ACloseAfterTheAskingButtonIsGoneReachesNobody) {
    Launch();
    sdk->videoLoaded = true;
    auto* object = Engine::GameObject::Create("VideoButton");
    object->AddComponent<Engine::Button>();
    auto* button = object->AddComponent<Brindle::UI::Ads::RewardVideoButton>();
    button->SetRequestSource(RewardRequestSource::GameIcon);
    int rewards = 0;
    button->OnRewardVideoCloseAndFinish().Add([&rewards] { ++rewards; });
    Frames(1);
    button->OnClick();
    EXPECT_EQ(sdk->showVideoCalls, 1);
    FakeSdk::Fire(sdk->video.onShow);
    FakeSdk::Fire(sdk->video.onFinishWithReward);
    Engine::GameObject::Destroy(object);
    // Lets the destruction take effect and delivers the queued show and reward, so that the close
    // is the only event to arrive after the button is gone.
    Frames(1);
    FakeSdk::Fire(sdk->video.onDismiss);
    Frames(5);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsGameTest, CallbacksAfterTheControllerIsGoneDoNothing) {
    Launch();
    sdk->videoLoaded = true;
    Ads().ShowRewardVideo(RewardRequestSource::GameIcon);
    // The callbacks are copied out before the shutdown, so they can still be fired afterwards, as
    // an SDK that holds on to them would do.
    auto video = sdk->video;
    ShutDown();
    FakeSdk::Fire(video.onShow);
    FakeSdk::Fire(video.onFinishWithReward);
    FakeSdk::Fire(video.onDismiss);
    Frames(3);
    EXPECT_EQ(Brindle::SystemManager::Ads(), nullptr);
}

// Each event appends a letter, so one string checks both which events came and in what order.
// There is a single R, for the button's own finished video, and no C, as that video was not closed
// early.
TEST_F(AdsGameTest, TheRewardButtonFollowsWhatIsLoadedAndPaysOnlyItsOwnSource) {
    Launch();
    auto* object = Engine::GameObject::Create("VideoButton");
    object->AddComponent<Engine::Button>();
    auto* button = object->AddComponent<Brindle::UI::Ads::RewardVideoButton>();
    button->SetRequestSource(RewardRequestSource::GameIcon);
    std::string events;
    button->OnRewardVideoLoaded().Add([&events] { events += 'L'; });
    button->OnRewardVideoNotLoaded().Add([&events] { events += 'n'; });
    button->OnClickVideoNotLoaded().Add([&events] { events += 'x'; });
    button->OnClickVideoLoaded().Add([&events] { events += 'c'; });
    button->OnRewardVideoCloseAndFinish().Add([&events] { events += 'R'; });
    button->OnRewardVideoClose().Add([&events] { events += 'C'; });
    // The listeners are added first because Initialize already reports the current state: the n at
    // the start of the string comes from here.
    button->Initialize();
    button->OnClick();  // nothing loaded: the toast
    sdk->videoLoaded = true;
    FakeSdk::Fire(sdk->video.onSuccess);
    Frames(3);
    // The same click as before, now with a video loaded, so it gives c and asks for the ad instead
    // of giving x.
    button->OnClick();
    FakeSdk::Fire(sdk->video.onShow);
    FakeSdk::Fire(sdk->video.onFinishWithReward);
    FakeSdk::Fire(sdk->video.onDismiss);
    Frames(3);
    // Another button's video pays this one nothing.
    PlayVideo(RewardRequestSource::DailyReward, true);
    Frames(3);
    // The video played for DailyReward adds no second R: a button pays only for the source it was
    // given.
    EXPECT_EQ(events, "nxLcnRn");
}

}  // namespace
}  // namespace AdsTesting
