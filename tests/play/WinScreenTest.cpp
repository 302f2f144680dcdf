// The win screen on the real content: what it pays in every situation, in which order, the
// video offers (watched, closed early, not ready), and that a quit, a pause or the Back key
// at any moment of its sequences neither loses a granted gem nor pays one twice.
#include <algorithm>
#include <vector>

#include "ResultFixture.h"
#include "game/UI/Toast/Toast.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Result::AdStandIn;
using Brindle::UI::Result::SetAdStandIn;

class WinScreenTest : public ResultTest {
protected:
    // Plays the win screen to its next-level button; the first payment it made, in gems.
    int FinishNoting(WinViewController* win) {
        int first = 0;
        EXPECT_TRUE(driver_->RunUntil(
            [&] {
                if (first == 0) first = win->Paid();
                return Engine::TestDriver::CanTap(win->LevelButton()) && Player().GemCache() == 0;
            },
            20));
        return first;
    }
};

TEST_F(WinScreenTest, PaysTheChapterAndStreakGiftsOfEverySituation) {
    struct Case {
        const char* name;
        int level;  // index
        bool replay;
        int streakBefore;
        int paid;
        int firstPayment;
        const char* progress;  // empty: the chapter is not shown
        const char* nextLabel;
    };
    const int last = Brindle::SystemManager::Localization()->GetLevelCount(TagType::Normal) - 1;
        const Case cases[] = {
        {"chapter step 1", 0, false, 0, 0, 0, "1/4", "Play Level 2"},
        {"chapter step 2", 1, false, 0, 0, 0, "2/4", "Play Level 3"},
        {"chapter step 3", 2, false, 0, 0, 0, "3/4", "Play Level 4"},
        {"fourth level", 3, false, 0, 60, 60, "4/4", "Play Level 5"},
        {"replayed level", 5, true, 3, 0, 0, "", "Play Level 7"},
        {"streak threshold", 5, false, 1, 30, 30, "2/4", "Play Level 7"},
        {"streak threshold and chapter: the chapter first", 7, false, 3, 60 + 50, 60, "4/4", "Play Level 9"},
        {"the group's last threshold", 9, false, 5, 70, 70, "2/4", "Play Level 11"},
        {"second group", 13, false, 8, 120, 120, "2/4", "Play Level 15"},
        {"the tag's last level", last, false, 0, 60, 60, "4/4", "Complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStreak(c.streakBefore);
        const int before = Player().GemBalance();
        auto* win = Win(c.level, c.replay);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(FinishNoting(win), c.firstPayment);
        EXPECT_EQ(win->Paid(), c.paid);
        EXPECT_EQ(Player().GemBalance(), before + 3 * 2 + c.paid);
        EXPECT_EQ(win->TextLevel()->text(), c.nextLabel);
        const bool chapterShown = *c.progress != 0;
        EXPECT_EQ(win->ChapterProgress()->gameObject()->activeInHierarchy(), chapterShown);
        EXPECT_EQ(win->StreakText()->gameObject()->activeInHierarchy(), chapterShown);
        if (chapterShown) {
            EXPECT_EQ(win->TextProgress()->text(), c.progress);
        }
        const int streak = c.replay ? c.streakBefore : c.streakBefore + 1;
        EXPECT_EQ(Streak().WinningStreakCount(), streak);
        EXPECT_EQ(Streak().UIWinningStreakCount(), streak);
        // Every question of the level has its page.
        EXPECT_EQ(win->ScrollPanel()->pageCount(), Game().QuestionCount());

        ASSERT_TRUE(driver_->Tap(win->LevelButton()));
        if (c.level == last) {
            EXPECT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::AllComplete; }, 2));
        } else {
            EXPECT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game; }, 2));
            EXPECT_EQ(Game().CurrentLevelIndex(), c.level + 1);
            EXPECT_EQ(Game().CurrentQuestionIndex(), 0);
        }
    }
}

// The streak bar after a group change starts from a sliver; the next win fills one step of
// the new group.
TEST_F(WinScreenTest, TheStreakBarMovesOnToTheNextGroup) {
    SetStreak(5);
    auto* win = Win(4);
    ASSERT_TRUE(Finish(win));
    Seconds(1);  // the bar's last move
    auto* bar = win->StreakProgress();
    EXPECT_EQ(bar->GroupCache(), (std::vector<std::int32_t>{6, 9, 12, 15}));
    EXPECT_NEAR(bar->FillAmount(), 0.02f, 1e-4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->Box(i)->CurrentState(), Brindle::UI::Result::WinningStreakGiftBox::State::Normal);
    }

    win = Win(5);
    ASSERT_TRUE(Finish(win));
    Seconds(1);
    bar = win->StreakProgress();
    EXPECT_NEAR(bar->FillAmount(), 1.0f / 9.0f, 1e-4);
    EXPECT_EQ(win->Paid(), 0);
    EXPECT_EQ(win->StreakText()->ShownCount(), 7);
}

TEST_F(WinScreenTest, VideoOffersPayOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        int level;
        bool chapterVideo;  // else the level's video
        bool readyAtTap;
        bool finished;
        int paid;
    };
    const Case cases[] = {
        {"chapter video watched", 3, true, true, true, 180},
        {"chapter video closed early, gift taken", 3, true, true, false, 60},
        {"chapter video gone by the tap, gift taken", 3, true, false, false, 60},
        {"level video watched", 0, false, true, true, 60},
        {"level video failed", 0, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ready = true;
        int shown = 0;
        SetAdStandIn(AdStandIn{.ready = [&] { return ready; },
                               .show = [&](Brindle::Ads::RewardRequestSource, std::function<void(bool)> done) {
                                   ++shown;
                                   done(c.finished);
                               }});
        SetStreak(0);
        const int before = Player().GemBalance();
        auto* win = Win(c.level);
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(win->IsRewardVideoLoaded());
        auto* video = c.chapterVideo ? win->Video2Button() : win->Video1Button();
        ASSERT_TRUE(driver_->RunUntil([video] { return Engine::TestDriver::CanTap(video); }, 10));
        if (c.chapterVideo) {
            // Without a video the gift would have been taken by now; with one it waits.
            ASSERT_TRUE(driver_->RunUntil([win] { return Engine::TestDriver::CanTap(win->NoButton()); }, 3));
            EXPECT_EQ(win->Paid(), 0);
        }
        ready = c.readyAtTap;
        ASSERT_TRUE(driver_->Tap(video));
        EXPECT_EQ(shown, c.readyAtTap ? 1 : 0);
        if (!c.readyAtTap) {
            EXPECT_TRUE(Brindle::UI::Toast::Toast::Instance()->IsShowing());
        }
        if (c.chapterVideo && !c.finished) {
            ASSERT_TRUE(driver_->Tap(win->NoButton()));
        }
        ASSERT_TRUE(Finish(win));
        EXPECT_EQ(win->Paid(), c.paid);
        EXPECT_EQ(Player().GemBalance(), before + 3 * 2 + c.paid);
        SetAdStandIn({});
    }
}

// Quit or pause at any moment of a win that pays a chapter and a streak gift: both gifts are
// the player's from the moment the screen opens (landed or as cache on disk) and credited
// once at the next start, even when they had not begun to fly.
TEST_F(WinScreenTest, AQuitOrAPauseAtAnyMomentLosesNoGrantedGemAndPaysNoneTwice) {
    std::vector<int> paidAt;
    bool inFlight = false;
    for (double at : {0.2, 2.6, 4.3, 4.9, 6.4, 9.0, 9.8, 12.0}) {
        SCOPED_TRACE(at);
        SetStreak(3);
        const int before = Player().GemBalance();
        auto* win = Win(7);
        ASSERT_NE(win, nullptr);
        Seconds(at);
        const int paid = win->Paid();
        EXPECT_TRUE(paid == 0 || paid == 60 || paid == 110) << paid;
        EXPECT_EQ(paid + win->Owed(), 110);
        const int balance = Player().GemBalance();
        const int cache = Player().GemCache();
        EXPECT_EQ(balance + cache, before + 3 * 2 + 110);
        paidAt.push_back(paid);
        inFlight = inFlight || cache > win->Owed();
        Relaunch();
        EXPECT_EQ(Player().GemBalance(), before + 3 * 2 + 110);
        EXPECT_EQ(Player().GemCache(), 0);
        Seconds(1);
        EXPECT_EQ(Player().GemBalance(), balance + cache);
        CompleteGameLessons();
    }
    // The moments cover each stage: before the gifts, between them, after both, with gems in the air.
    for (int stage : {0, 60, 110}) EXPECT_NE(std::find(paidAt.begin(), paidAt.end(), stage), paidAt.end()) << stage;
    EXPECT_TRUE(inFlight);

    // Paused half way (the game goes to the background and comes back): all of it, once.
    SetStreak(3);
    const int before = Player().GemBalance();
    auto* win = Win(7);
    Seconds(3.5);
    driver_->Pause();
    Seconds(2);
    driver_->Resume();
    ASSERT_TRUE(Finish(win));
    EXPECT_EQ(win->Paid(), 110);
    EXPECT_EQ(Player().GemBalance(), before + 3 * 2 + 110);
}

// Home (and Back) leave the win screen at any moment; gifts not yet flown fly then, once.
TEST_F(WinScreenTest, HomeAndBackGoHomeAndPayEveryGiftOnce) {
    struct Case {
        const char* name;
        double at;  // seconds after the screen opened; < 0: once it has finished
        bool back;
    };
    const Case cases[] = {{"Back before the gifts", 0.3, true}, {"Home between the gifts", 5.0, false},
                          {"Back at the end", -1, true}, {"Home at the end", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStreak(3);
        const int before = Player().GemBalance();
        auto* win = Win(7);
        ASSERT_NE(win, nullptr);
        if (c.at < 0) {
            ASSERT_TRUE(Finish(win));
        } else {
            Seconds(c.at);
        }
        EXPECT_TRUE(Engine::TestDriver::CanTap(win->HomeButton()));
        if (c.back) {
            driver_->Back();
        } else {
            ASSERT_TRUE(driver_->Tap(win->HomeButton()));
        }
        ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Home && Player().GemCache() == 0; }, 5));
        Seconds(2);
        EXPECT_EQ(Player().GemBalance(), before + 3 * 2 + 110);
    }
}

// A tap while the win animates skips to where the player chooses (the chapter video, when
// one is ready) or to the next-level button; every gift is paid, once.
TEST_F(WinScreenTest, ATapSkipsTheAnimations) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "a video ready" : "no video");
        SetAdStandIn(AdStandIn{.ready = [video] { return video; },
                               .show = [](Brindle::Ads::RewardRequestSource, std::function<void(bool)> done) { done(false); }});
        SetStreak(3);
        const int before = Player().GemBalance();
        auto* win = Win(7);
        ASSERT_NE(win, nullptr);
        Seconds(0.6);
        ASSERT_TRUE(Engine::TestDriver::CanTap(win->SkipArea()));
        ASSERT_TRUE(driver_->Tap(win->SkipArea()));
        if (video) {
            ASSERT_TRUE(driver_->RunUntil([win] { return Engine::TestDriver::CanTap(win->NoButton()); }, 0.5));
            EXPECT_TRUE(Engine::TestDriver::CanTap(win->Video2Button()));
            EXPECT_EQ(win->Paid(), 0);
            ASSERT_TRUE(driver_->Tap(win->NoButton()));
            ASSERT_TRUE(driver_->Tap(win->SkipArea()));
        }
        ASSERT_TRUE(driver_->RunUntil([win] { return Engine::TestDriver::CanTap(win->LevelButton()); }, 0.5));
        EXPECT_FALSE(win->SkipArea()->activeInHierarchy());
        EXPECT_EQ(win->Paid(), 110);
        EXPECT_EQ(win->Owed(), 0);
        ASSERT_TRUE(Finish(win));
        Seconds(2);
        EXPECT_EQ(win->Paid(), 110);
        EXPECT_EQ(Player().GemBalance(), before + 3 * 2 + 110);
        EXPECT_EQ(win->StreakText()->ShownCount(), 4);
        SetAdStandIn({});
    }
}

// A picture question in the review is drawn as wide as its page, inside its frame.
TEST_F(WinScreenTest, TheReviewDrawsAPictureAcrossItsPage) {
    int level = 0, question = 0;
    ASSERT_TRUE(FindQuestion([](const Brindle::Core::Question& q) { return !q.info.image.empty(); }, level, question));
    auto* win = Win(level);
    ASSERT_TRUE(Finish(win));
    auto* panel = win->QuestionPanelAt(static_cast<std::size_t>(question));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ImageLayout()->activeSelf());
    auto width = [](Engine::GameObject* o) { return o->transform().width() * o->transform().lossyScale().x; };
    auto* movie = panel->ImageMovie()->gameObject();
    EXPECT_GT(width(movie), 0.85f * width(panel->gameObject()));
    // The frame holds the whole picture.
    const auto& frame = panel->ImageLayout()->transform();
    EXPECT_LE(movie->transform().height(), frame.height());
    EXPECT_LE(movie->transform().width(), frame.width());
}

// The review: one page per question with the answer shown; the page buttons turn them.
TEST_F(WinScreenTest, TheReviewShowsEveryQuestionWithItsAnswer) {
    auto* win = Win(0);
    ASSERT_TRUE(Finish(win));
    const auto& questions = Game().GetLevelQuestions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        auto* panel = win->QuestionPanelAt(i);
        ASSERT_NE(panel, nullptr);
        const auto filled = Brindle::UI::Game::QuestionPanel::FilledText(questions[i]);
        if (filled.empty()) {
            EXPECT_EQ(panel->TextQuestion()->text(), questions[i].text);
            EXPECT_TRUE(panel->TextAnswer()->gameObject()->activeSelf());
        } else {
            EXPECT_EQ(panel->TextQuestion()->text(), filled);
            EXPECT_FALSE(panel->TextAnswer()->gameObject()->activeSelf());
        }
    }
    auto* pages = win->ScrollPanel();
    auto* next = win->gameObject()->Find("Content/Area/Review/Next");
    auto* previous = win->gameObject()->Find("Content/Area/Review/Previous");
    for (int page = 1; page < 3; ++page) {
        ASSERT_TRUE(driver_->Tap(next));
        Seconds(0.4);
        EXPECT_EQ(pages->currentPage(), page);
    }
    ASSERT_TRUE(driver_->Tap(previous));
    Seconds(0.4);
    EXPECT_EQ(pages->currentPage(), 1);
}

}  // namespace
}  // namespace PlayTesting
