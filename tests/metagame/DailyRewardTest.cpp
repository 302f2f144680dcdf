// The daily reward over many starts on an injected calendar, the ways to collect it, and
// configurations that are not what they should be.
#include <map>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/core/Input.h"
#include "engine/input/Button.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/UI/DailyReward/DailyRewardViewController.h"
#include "game/UI/DailyReward/DailyRewardViewTemplate.h"

namespace HomeTest {
namespace {

using Brindle::Configure::DailyRewardConfigure;
using Brindle::Configure::DailyRewardInfo;
using Brindle::Configure::DailyRewardType;
using Brindle::UI::DailyReward::DailyRewardButton;
using Brindle::UI::DailyReward::DailyRewardViewController;
using FrameworkTools::DateTime;
using CollectState = Brindle::Storage::DailyRewardData::CollectState;

// Type and day are passed separately and not checked, so a test can build entries whose type and
// day disagree or lie outside the cycle.
DailyRewardInfo Info(int type, int day, int gems) { return {static_cast<DailyRewardType>(type), day, gems}; }

// Gives entry i the type i and the day i + 1: Cycle({10, 20, 30}, 3) makes days 1, 2 and 3 with
// types 0, 1 and 2. The reset day is stored as given, even when it doesn't match the number of
// entries.
DailyRewardConfigure Cycle(std::vector<int> gems, int resetDay) {
    DailyRewardConfigure config;
    config.resetDay = resetDay;
    for (std::size_t i = 0; i < gems.size(); ++i) {
        config.dailyRewardInfos.push_back(Info(static_cast<int>(i), static_cast<int>(i) + 1, gems[i]));
    }
    return config;
}

class DailyRewardTest : public HomeTestBase {
protected:
    // The configuration of the next start; with `fresh`, on a new player's data.
    void UseConfig(const DailyRewardConfigure& daily, bool fresh = false) {
        // The game is ended before its data directory is removed, so anything the shutdown itself
        // writes is deleted as well.
        if (fresh) {
            ShutDown();
            std::filesystem::remove_all(root_ / "data");
            std::filesystem::create_directories(root_ / "data");
        }
        GameTesting::ContentSpec spec;
        spec.dailyReward = daily;
        WriteContent(spec);
    }
    static Brindle::Strategy::DailyReward::DailyRewardManager& Manager() {
        return Brindle::SystemManager::Strategy()->DailyReward();
    }
    // Null when the top view is not the daily reward. Code that dereferences the result has to
    // know first that the popup is up.
    static DailyRewardViewController* Popup() {
        return dynamic_cast<DailyRewardViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }
    // A start at `at` that reaches the home screen (or the popup over it).
    void StartAt(const DateTime& at, bool first = false) {
        // The calendar is set before the start, because the start is what decides whether a day is
        // offered.
        SetNow(at);
        if (first) {
            Launch();
        } else {
            NextLaunch();
        }
        // Gives up silently at 20 seconds of engine time, so the caller has to check which screen
        // it got.
        while (!TopIs(ViewType::Home) && !TopIs(ViewType::DailyReward) && !TopIs(ViewType::Game) &&
               Engine::Time::time() < 20) {
            Frame();
        }
        // The loop already ends on the home screen, and the popup may open only after that. These
        // frames give it time before OfferedDay looks for it.
        Frames(30);
    }
    // A first start (into the first level) and a second one the same day: home, and the
    // first offer, if there is one.
    void ToOffer() {
        // The first start ends in the first level, where nothing is offered, so it takes the
        // second one to bring the popup.
        StartAt(DateTime::FromParts(2026, 12, 23, 9, 0, 0), true);
        StartAt(DateTime::FromParts(2026, 12, 23, 9, 5, 0));
    }
    // Frames until every gem granted has landed.
    static void Land() {
        // The cache holds gems that are granted but not yet in the balance. After 300 frames the
        // wait ends without failing, and a wrong balance then shows in the caller's checks.
        for (int i = 0; i < 300 && Player().GemCache() != 0; ++i) Frames(1);
        Frames(5);
    }
    // The day the popup offers; 0 without a popup.
    static int OfferedDay() {
        // A negative index means that no button can be collected. It is ruled out before the cast,
        // which would turn it into a huge index.
        auto* popup = TopIs(ViewType::DailyReward) ? Popup() : nullptr;
        if (!popup || popup->CollectableIndex() < 0) return 0;
        return popup->DailyRewardButtons()[static_cast<std::size_t>(popup->CollectableIndex())]->DailyRewardInfo().Day();
    }
    // Keyed by day, so iterating gives the days in ascending order however the buttons are
    // arranged. The comparison of the shown days further down relies on that. The popup must be
    // up.
    static std::map<int, DailyRewardButton::State> States() {
        std::map<int, DailyRewardButton::State> out;
        for (auto* b : Popup()->DailyRewardButtons()) {
            if (b && b->gameObject()->activeSelf()) out[b->DailyRewardInfo().Day()] = b->ButtonState();
        }
        return out;
    }
    static void Press(Engine::GameObject* object) {
        // A failed assertion leaves only this helper. The test goes on and fails again at its next
        // check.
        ASSERT_NE(object, nullptr);
        object->GetComponent<Engine::Button>()->Press();
        Frames(20);
    }
    static void Back() {
        // The key is held for exactly one frame and then released, so it counts as a single press
        // and is not still down for the next step.
        Engine::Input::SetKey(Engine::Key::Escape, true);
        Frames(1);
        Engine::Input::SetKey(Engine::Key::Escape, false);
        Frames(20);
    }
};

// The offered days add up to the final balance: 300 + 10 + 20 + 30 + 10 + 20 + 30 = 420. How the
// popup is left changes when the gems reach the balance, not how many there are. Skipped calendar
// days don't skip a day of the cycle: after day 2 on the 24th comes day 3 on the 28th.
TEST_F(DailyRewardTest, OneDayOfTheCyclePerCalendarDayOnWhichTheGameStarts) {
    UseConfig(Cycle({10, 20, 30}, 3));
    enum class Way { None, Tap, Close, Back, Quit };
    struct Step {
        const char* name;
        DateTime at;
        int offered;  // 0: no popup
        Way way;
        int balance;  // after the step
    };
    const auto day = [](int d, int hour) { return DateTime::FromParts(2026, 12, d, hour, 0, 0); };
    const std::vector<Step> steps = {
        {"before the first level: nothing", day(23, 10), 0, Way::None, 300},
        {"the same day, after playing once", day(23, 15), 1, Way::Tap, 310},
        {"the same day again", day(23, 20), 0, Way::None, 310},
        {"the next day, closed", day(24, 9), 2, Way::Close, 330},
        {"three days skipped, Back", day(28, 9), 3, Way::Back, 360},
        {"the end of the cycle: day 1 again", day(29, 9), 1, Way::Tap, 370},
        {"offered, never used", day(30, 9), 2, Way::Quit, 370},
        {"the cache paid at the next start, no second offer", day(30, 18), 0, Way::None, 390},
        {"the day after: the next day, paid once", day(31, 9), 3, Way::Tap, 420},
    };
    bool first = true;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        StartAt(step.at, first);
        if (first) {
            // A new player is taken into the first level; from now on the reward is offered.
            ASSERT_TRUE(TopIs(ViewType::Game));
            EXPECT_TRUE(User().DailyReward().IsEnable());
            first = false;
        }
        // Asserted, not just expected, because the code below dereferences the popup whenever a
        // day is offered.
        ASSERT_EQ(OfferedDay(), step.offered);
        if (step.offered) {
            auto states = States();
            EXPECT_EQ(states.size(), 3u);
            for (auto [d, state] : states) {
                // With day 2 offered, day 1 is Collected, day 2 CanCollect and day 3
                // CanNotCollect. When the cycle wraps to day 1, days 2 and 3 must be back to
                // CanNotCollect although they were collected in the round before.
                const auto expected = d == step.offered  ? DailyRewardButton::State::CanCollect
                                      : d < step.offered ? DailyRewardButton::State::Collected
                                                         : DailyRewardButton::State::CanNotCollect;
                EXPECT_EQ(state, expected) << "day " << d;
            }
        }
        switch (step.way) {
            case Way::Tap:
                Press(Popup()->gameObject()->Find(Brindle::UI::DailyReward::DailyRewardViewTemplate::DayButtonPath(step.offered)));
                break;
            case Way::Close:
                // The delay is in seconds and is turned into frames at 60 a second, with 10 more
                // as a margin, so the close button is there to be pressed.
                Frames(static_cast<int>(DailyRewardViewController::kCloseDelay * 60) + 10);
                Press(Popup()->gameObject()->Find(Brindle::UI::DailyReward::DailyRewardViewTemplate::kCloseButtonPath));
                break;
            case Way::Back: Back(); break;
            // The popup stays open and Land is not called, so the balance is still 370 here. The
            // 20 gems wait in the cache until the next step's start.
            case Way::Quit:
            case Way::None: break;
        }
        if (step.way != Way::Quit && step.way != Way::None) {
            Land();
            EXPECT_TRUE(TopIs(ViewType::Home));
        }
        EXPECT_EQ(Player().GemBalance(), step.balance);
    }
    // The stored day stays on the one offered last; it has not moved on to day 1 yet.
    EXPECT_EQ(User().DailyReward().RewardDay(), 3);
}

TEST_F(DailyRewardTest, AVideoTriplesTheDayAndATapPaysWholeFives) {
    struct Case {
        int gems;
        bool video;
        int paid;
    };
    // 23 gems hold four whole fives, so a tap pays 4 * 5 = 20. The video adds ten for each of the
    // four, 40 more, which makes 60. With 25 gems there is no remainder: 25, or 75 with the video.
    for (const Case c : {Case{25, false, 25}, Case{25, true, 75}, Case{23, false, 20}, Case{23, true, 10 * 4 + 20}}) {
        SCOPED_TRACE(std::to_string(c.gems) + (c.video ? " with the video" : ""));
        UseConfig(Cycle({c.gems}, 1), true);
        ToOffer();
        ASSERT_TRUE(TopIs(ViewType::DailyReward));
        // Read while the popup is up, when the grant is still in the cache, so the difference
        // below is just what collecting pays.
        const int before = Player().GemBalance();
        // Both handlers are called directly: no video has to play and no button has to be tappable
        // yet.
        if (c.video) {
            Popup()->OnVideoButtonFinish();
        } else {
            Popup()->OnRewardButtonClick(Popup()->CollectableIndex());
        }
        Land();
        EXPECT_EQ(Player().GemBalance() - before, c.paid);
        // The 3 gems left over from 23 must not stay in the cache, where a later start would pay
        // them out.
        EXPECT_EQ(Player().GemCache(), 0);
    }
}

TEST_F(DailyRewardTest, AConfigurationThatIsNotRightShowsWhatIsValidAndPaysOnce) {
    struct Case {
        const char* name;
        DailyRewardConfigure config;
        std::vector<int> shown;    // the days of the popup's buttons
        std::vector<int> offered;  // days offered on six new days in a row (0: none)
    };
    // Days 1 and 2 are valid. One extra entry repeats type 0 on day 2, the other repeats day 1
    // under a new type.
    DailyRewardConfigure duplicates = Cycle({10, 20}, 2);
    duplicates.dailyRewardInfos.push_back(Info(0, 2, 99));  // Day1 again
    duplicates.dailyRewardInfos.push_back(Info(2, 1, 99));  // another type on day 1
    // Day 1 is the one valid entry, so the cycle is a single day long and day 1 comes up every
    // time.
    DailyRewardConfigure outside = Cycle({10}, 0);
    outside.dailyRewardInfos.push_back(Info(1, 0, 50));     // no day 0
    outside.dailyRewardInfos.push_back(Info(2, 9, 50));     // no day 9
    outside.dailyRewardInfos.push_back(Info(3, 2, -50));    // no negative reward
    // Days 2 and 4 have no entry. After day 3 the cycle has to wrap to day 1 and must not stop at
    // the empty reset day.
    DailyRewardConfigure gaps;
    gaps.resetDay = 4;
    gaps.dailyRewardInfos = {Info(0, 1, 10), Info(2, 3, 30)};
    // The longest valid cycle here has three days, so six offers go round each cycle at least
    // twice and show the wrap.
    const std::vector<Case> cases = {
        {"gaps are passed over", gaps, {1, 3}, {1, 3, 1, 3, 1, 3}},
        {"a type or a day listed twice keeps its first", duplicates, {1, 2}, {1, 2, 1, 2, 1, 2}},
        {"a reset day of 0 ends with the last day", Cycle({10, 20, 30}, 0), {1, 2, 3}, {1, 2, 3, 1, 2, 3}},
        {"a reset day before the last day", Cycle({10, 20, 30, 40}, 2), {1, 2}, {1, 2, 1, 2, 1, 2}},
        {"a reset day past the last day", Cycle({10, 20}, 9), {1, 2}, {1, 2, 1, 2, 1, 2}},
        {"days outside the cycle are left out", outside, {1}, {1, 1, 1, 1, 1, 1}},
        {"no day at all", DailyRewardConfigure{}, {}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseConfig(c.config, true);
        ToOffer();
        for (std::size_t n = 0; n < c.offered.size(); ++n) {
            // The first offer came with the start; then one new day after another.
            const int cache = n == 0 ? 0 : Player().GemCache();
            if (n > 0) {
                // Setting this flag stands in for a new calendar day; the clock is not moved and
                // the game is not restarted.
                User().DailyReward().SetIsCanShowPopup(true);
                Manager().ShowDailyReward();
                Frames(30);
            }
            if (c.offered[n] == 0) {
                EXPECT_FALSE(TopIs(ViewType::DailyReward));
                EXPECT_FALSE(Manager().CheckDailyReward()) << "nothing to offer: not asked again today";
                continue;
            }
            ASSERT_TRUE(TopIs(ViewType::DailyReward)) << n;
            EXPECT_EQ(OfferedDay(), c.offered[n]) << n;
            std::vector<int> shown;
            for (auto [d, state] : States()) shown.push_back(d);
            EXPECT_EQ(shown, c.shown) << n;
            // A copy, because it is used again after the popup has been closed.
            const auto info = Popup()->DailyRewardButtons()[static_cast<std::size_t>(Popup()->CollectableIndex())]->DailyRewardInfo();
            // The gems are granted when the popup opens, before anything is clicked. That is why
            // the cache was read before the offer.
            EXPECT_EQ(Player().GemCache() - cache, info.GemCount()) << "offered once, into the cache";
            Popup()->OnClickClose();
            Land();
            // Collected: neither the popup nor the manager pays that day again.
            EXPECT_FALSE(Manager().CollectReward(info));
            EXPECT_EQ(Manager().GetCollectState(info.Day()), CollectState::Collected);
            EXPECT_TRUE(TopIs(ViewType::Home));
        }
    }
}

}  // namespace
}  // namespace HomeTest
