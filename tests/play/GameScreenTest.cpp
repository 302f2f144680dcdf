// The game screen on the real content: a level played through taps, a wrong answer, a
// time-out, popups pausing the countdown, the option layout, and the screenshots of docs/.
#include <cstdlib>
#include <memory>
#include <string>

#include "PlayFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Button.h"
#include "engine/resources/Templates.h"
#include "engine/render/Text.h"
#include "game/Audio/AudioController.h"
#include "game/UI/Game/TextImageReplace.h"
#include "game/UI/View/GuideViewController.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Game::OptionButton;
using Brindle::UI::Game::QuestionArea;
using Pause = GameViewController::PauseSource;

// Plays the game screen as a player would: Play opens a level, taps answer it, Seconds and Frames
// move game time on, and each step is checked against the view, the game state and the saved
// player data. Most state is read as a baseline first and compared afterwards, so checks depend on
// the order of taps and waits. TwoOptionTest builds on this fixture and edits the level content
// before set-up, while LessonTest starts without the lessons done so that guides do open.
class GameScreenTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // A lesson still due would open a guide over the screen and hold the countdown, as the
        // LessonTest cases show, so the timing checks here need them all done first.
        CompleteGameLessons();
    }
};

// A template that left a part out: the view system refuses the screen (nothing opens, so
// the screen's own code never meets the null part) and reports the part by name. The part
// is taken out of the real template's tree, as a template that never built it would be.
TEST_F(GameScreenTest, AScreenMissingAPartIsRefusedAndReportedByName) {
    // Here path names the template to replace, part is looked up below its root, and report is
    // text the log must contain. The Pause report starts in mid-sentence, so it matches whatever
    // object path comes before it.
    struct Case {
        ViewType type;
        const char* path;
        const char* part;
        const char* report;
    };
    const Case cases[] = {
        {ViewType::Game, "Brindle/Prefabs/View/Game", "PlayArea/Timer",
         "GameViewController on 'Canvas/ViewLayer/Game' is missing its 'timer' reference"},
        {ViewType::Pause, "Brindle/Prefabs/View/Pause", "Card/Body/Music",
         "' is missing its 'musicButton' reference"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Kept for two uses: the replacement builder calls it to make the full tree, and the end
        // of the loop registers it again.
        Engine::Templates::Builder real;
        ASSERT_TRUE(Engine::Templates::TryGet(c.path, real));
        // The builder and the test share this holder, so the test can follow the root that the
        // builder creates later, when the view is opened.
        auto built = std::make_shared<Engine::Ref<Engine::GameObject>>();
        const std::string part = c.part;
        Engine::Templates::Register(c.path, [real, built, part](Engine::GameObject* parent) {
            auto* root = real(parent);
            // The part has to be gone before the root is returned, because the view system looks
            // for its references in the tree it receives.
            Engine::GameObject::DestroyImmediate(root->Find(part));
            *built = root;
            return root;
        });
        // A run keeps the template it first built a view from; the next launch takes the new one.
        Relaunch();
        // The capture starts after the relaunch, so the count of wiring reports below covers the
        // opening of this one view.
        Engine::LogCapture log;
        Brindle::SystemManager::UI()->View().EnterView(c.type);
        EXPECT_TRUE(log.Contains(c.report)) << log.All();
        // Exactly one report: the missing part must not set off further wiring messages about the
        // same screen.
        EXPECT_EQ(log.Count("Wiring:"), 1) << log.All();
        // The removed root is given a frame to go before the reference to it is tested.
        Frames(1);
        EXPECT_FALSE(*built) << "the refused screen is taken away";
        EXPECT_NE(TopView(), c.type);
        // Puts the full builder back under its path, so that the incomplete one does not stay
        // registered for the next case.
        Engine::Templates::Register(c.path, real);
    }
}

// A button of a complete screen that nothing listens to is reported by name; the screen
// opens (the full-level scenario checks that the real templates report nothing).
TEST_F(GameScreenTest, AButtonWithoutAHandlerIsReportedByName) {
    Engine::Templates::Builder real;
    ASSERT_TRUE(Engine::Templates::TryGet("Brindle/Prefabs/View/Game", real));
    Engine::Templates::Register("Brindle/Prefabs/View/Game", [real](Engine::GameObject* parent) {
        auto* root = real(parent);
        // The button itself stays in the tree, so the check for missing references passes and only
        // its empty handler list is left to report.
        root->Find("PlayArea/Items/Hint/Button")->GetComponent<Engine::Button>()->onClick.Clear();
        return root;
    });
    Relaunch();
    Engine::LogCapture log;
    // A non-null view shows that this report, unlike a missing part, does not stop the screen from
    // opening.
    ASSERT_NE(Play(), nullptr);
    EXPECT_TRUE(log.Contains("button 'Canvas/ViewLayer/Game/PlayArea/Items/Hint/Button' has no handler")) << log.All();
    EXPECT_EQ(log.Count("Wiring:"), 1) << log.All();
}

TEST_F(GameScreenTest, ALevelIsPlayedThroughTheScreen) {
    auto* view = Play();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->PauseFlag().empty());
    EXPECT_TRUE(view->GetTimer()->IsStart());
    EXPECT_EQ(view->TextLevel()->text(), "Level 1");
    // Read before the first answer, so the gem check at the end is about what this level added and
    // not about the starting balance.
    const int gems = Player().GemBalance();

    for (int q = 0; q < Game().QuestionCount(); ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(Game().CurrentQuestionIndex(), q);
        EXPECT_EQ(view->GetQuestionArea()->TextIndex()->text(), "Question " + std::to_string(q + 1) + "/3");
        // The countdown runs down, so after two seconds the reading must be 2 lower, for example
        // 23 after 25. The 0.05 allows for the length of a frame.
        const float before = view->GetTimer()->Time();
        Seconds(2);  // two seconds of the countdown run
        EXPECT_NEAR(view->GetTimer()->Time(), before - 2, 0.05);
        // The index is checked before it is used, so a question without a right option ends the
        // test here and not in a confusing tap.
        const int right = RightOption();
        ASSERT_GE(right, 0);
        // Forgets earlier sounds, so that the count of 1 below belongs to this tap alone.
        ClearPlayed();
        ASSERT_TRUE(TapOption(right));
        EXPECT_EQ(Played("OptionRight"), 1);
        EXPECT_EQ(view->GetOptionButton(right)->CurrentState(), OptionButton::State::Valid);
        // The countdown stops and input is blocked within the tap itself. The question card
        // changes its state later, which is why it is checked after one more frame.
        EXPECT_TRUE(view->GetTimer()->IsStop());
        EXPECT_FALSE(view->IsInteractable());
        Frames(1);
        EXPECT_EQ(view->GetQuestionArea()->CurrentState(), QuestionArea::State::Valid);
        // The last question has no successor: its answer leads to the win screen, checked after
        // the loop.
        if (q + 1 < Game().QuestionCount()) {
            // The next question comes after the 1 s transition, with a full countdown.
            Seconds(1.6);
            EXPECT_EQ(Game().CurrentQuestionIndex(), q + 1);
            EXPECT_TRUE(view->IsInteractable());
            EXPECT_EQ(view->GetQuestionArea()->CurrentState(), QuestionArea::State::Normal);
            EXPECT_TRUE(view->GetTimer()->IsStart());
            // Of the 1.6 s since the tap at most 0.2 s may be gone from the 25, so the new
            // countdown must not have started before about 1.4 s.
            EXPECT_NEAR(view->GetTimer()->Time(), 25, 0.2);
            for (int i = 0; i < 4; ++i) {
                auto state = view->GetOptionButton(i)->CurrentState();
                // Placeholder options are let through because they need not return to the normal
                // state with the others.
                EXPECT_TRUE(state == OptionButton::State::Normal || view->GetOptionButton(i)->IsPlaceholder()) << i;
            }
        }
    }
    Seconds(2);
    // Levels count from 0 here, so finishing the one titled "Level 1" unlocks index 1.
    EXPECT_EQ(Data().UnlockLevel(), 1);
    // Three questions at two gems make 6. The empty cache on the next line shows that no gems are
    // still waiting to be added.
    EXPECT_EQ(Player().GemBalance(), gems + 6);  // two gems per right answer, landed
    EXPECT_EQ(Player().GemCache(), 0);
    // The win screen comes over the game screen, which stays blocked and stopped below it.
    EXPECT_EQ(TopView(), ViewType::Win);
    EXPECT_FALSE(view->IsInteractable());
    EXPECT_TRUE(view->IgnoreShownCheck());
}

TEST_F(GameScreenTest, AWrongAnswerOrATimeoutEndsTheAttempt) {
    struct Case {
        const char* name;
        bool timeout;
    };
    // Both ways to fail run through the same checks; the differences are the sound, the
    // wrong-answer count and the time-up mark.
    for (const Case& c : {Case{"wrong answer", false}, Case{"time-out", true}}) {
        SCOPED_TRACE(c.name);
        auto* view = Play();
        ASSERT_NE(view, nullptr);
        const int failures = Player().GetTotalLevelFailCount();
        // Both flags start with the opposite of the expected result, so the checks pass only if
        // the event was raised and reported a loss.
        bool stopped = false;
        bool won = true;
        // The handler writes to locals of this loop pass, so it is registered under this test as
        // owner and removed by that owner before they go out of scope.
        Game().OnGameStop().Add([&](bool w) {
            stopped = true;
            won = w;
        }, this);
        if (c.timeout) {
            // Half a second short of the 25 s, the attempt must still be running; the further
            // second takes it to 25.5 s and past the end.
            Seconds(24.5);
            EXPECT_FALSE(stopped);
            EXPECT_LE(view->GetTimer()->TimeNumber(), 1);
            Seconds(1);
        } else {
            ClearPlayed();
            ASSERT_TRUE(TapOption(WrongOption()));
            EXPECT_EQ(Played("OptionMistake"), 1);
        }
        Game().OnGameStop().RemoveOwner(this);
        EXPECT_TRUE(stopped);
        EXPECT_FALSE(won);
        EXPECT_EQ(Player().GetTotalLevelFailCount(), failures + 1);
        // A time-out raises the failure count like a wrong answer does, but it is not counted as a
        // wrong answer.
        EXPECT_EQ(Game().WrongCount(), c.timeout ? 0 : 1);
        EXPECT_TRUE(view->GetTimer()->IsStop());
        Frames(1);
        // Both show the wrong card; a time-out says so.
        EXPECT_EQ(view->GetQuestionArea()->CurrentState(), QuestionArea::State::Invalid);
        EXPECT_EQ(view->GetQuestionArea()->TimeUp(), c.timeout);
        // The first question of a new level without a streak: the failure screen; the level
        // below stays stopped.
        Seconds(2);
        EXPECT_EQ(TopView(), ViewType::Failed);
        EXPECT_FALSE(view->IsInteractable());
        EXPECT_FALSE(view->GetTimer()->IsStart());
        // Closes the failure screen, so the next case starts its level without it on top.
        Brindle::SystemManager::UI()->View().TryQuitView(true);
    }
}

TEST_F(GameScreenTest, APopupPausesTheCountdownUntilItCloses) {
    auto* view = Play();
    ASSERT_NE(view, nullptr);
    auto& views = Brindle::SystemManager::UI()->View();

    // Two of the level's three questions are paused and then answered, which leaves the third,
    // index 2, for the Back key.
    for (int q = 0; q < 2; ++q) {
        SCOPED_TRACE(q);
        Seconds(1);
        ASSERT_TRUE(TapPart(GameTemplates::kPauseButtonPath));
        EXPECT_EQ(TopView(), ViewType::Pause);
        EXPECT_TRUE(view->PauseFlag().count(Pause::Background));
        // Read once the popup is open. The time must then be exactly equal after 3 s, with no
        // tolerance, since not one frame may be taken off.
        const float left = view->GetTimer()->Time();
        Seconds(3);
        EXPECT_FLOAT_EQ(view->GetTimer()->Time(), left);
        EXPECT_TRUE(views.TryQuitView(false));
        Seconds(0.5);
        EXPECT_TRUE(view->PauseFlag().empty());
        EXPECT_TRUE(view->GetTimer()->IsStart());
        EXPECT_LT(view->GetTimer()->Time(), left);
        // Half a second after closing, less than 1 s may be missing. If the 3 s behind the popup
        // were charged afterwards, this would fail.
        EXPECT_GT(view->GetTimer()->Time(), left - 1);
        // On to the next question.
        ASSERT_TRUE(TapOption(RightOption()));
        Seconds(1.6);
    }

    // The Back key pauses the level too.
    driver_->Back();
    // The key press is handled in the next frame, so the popup is looked for only after it.
    Frames(1);
    EXPECT_EQ(TopView(), ViewType::Pause);
    EXPECT_TRUE(view->PauseFlag().count(Pause::Background));
    EXPECT_TRUE(views.TryQuitView(false));
    Seconds(0.5);
    EXPECT_TRUE(view->GetTimer()->IsStart());

    // Opened during the 1 s transition: the next question waits for the popup to close.
    ASSERT_EQ(Game().CurrentQuestionIndex(), 2);
    // The level has already reached index 2, so the saved question is set back before it is played
    // again from the first one.
    Data().SetUnlockQuestion(0);
    view = Play(0, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(TapOption(RightOption()));
    Seconds(0.5);
    // At 0.5 s the popup falls in the middle of the 1 s transition. The question still changes
    // behind it, but its countdown must stay at exactly 25.
    views.EnterView(ViewType::Pause, false);
    Seconds(2);
    EXPECT_EQ(Game().CurrentQuestionIndex(), 1);
    EXPECT_TRUE(view->IsInteractable());
    EXPECT_FALSE(view->GetTimer()->IsStart());
    EXPECT_FLOAT_EQ(view->GetTimer()->Time(), 25);
    EXPECT_TRUE(views.TryQuitView(false));
    Seconds(1);
    EXPECT_TRUE(view->GetTimer()->IsStart());
    // One second after closing, 25 has become 24: the countdown started with the closing and not
    // with the change of question.
    EXPECT_NEAR(view->GetTimer()->Time(), 24, 0.1);

    // Closed again while the transition still runs: the countdown starts only once the
    // question is shown.
    ASSERT_TRUE(TapOption(RightOption()));
    Seconds(0.3);
    views.EnterView(ViewType::Pause, false);
    // The popup opens 0.3 s after the tap and closes at 0.7 s, so it is gone before the transition
    // ends.
    Seconds(0.4);
    EXPECT_TRUE(views.TryQuitView(false));
    // This makes 0.3 + 0.4 + 0.45 = 1.15 s since the tap. Closing the popup removed one reason to
    // wait, but the question is still being shown, so the countdown must not run yet.
    Seconds(0.45);  // inside the transition's scale animations
    EXPECT_FALSE(view->GetTimer()->IsStart());
    Seconds(1);
    EXPECT_TRUE(view->GetTimer()->IsStart());
}

// The first question of the first level asks with two options only.
class TwoOptionTest : public GameScreenTest {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp runs, because the edit is meant for the content that
        // the set-up loads.
        editCollection_ = [](Brindle::Core::LevelCollection& collection) {
            auto& options = collection.chapters.at(0).levels.at(0).questions.at(0).options;
            int placeholders = 0;
            for (auto& o : options) {
                // The right option is skipped and at most two others are emptied, so of four
                // options the right one and one wrong one remain.
                if (!o.isAnswer && placeholders < 2) {
                    o.text = "{Empty}";
                    ++placeholders;
                }
            }
        };
        GameScreenTest::SetUp();
    }
};

TEST_F(TwoOptionTest, PlaceholderOptionsAreHiddenAndTheRestSpreadOut) {
    auto* view = Play(0, 0);
    ASSERT_NE(view, nullptr);
    Frames(2);
    std::vector<std::string> letters;
    for (int i = 0; i < 4; ++i) {
        auto* button = view->GetOptionButton(i);
        // The button's parent is what gets switched off, so visibility is read there and not on
        // the button.
        const bool shown = button->gameObject()->parent()->activeSelf();
        EXPECT_EQ(shown, !button->IsPlaceholder()) << i;
        if (shown) letters.push_back(Part(GameTemplates::OptionButtonPath(i) + "/Letter")->GetComponent<Engine::Text>()->text());
    }
    // Letters follow the options that are shown and not their slots: with slots 0 and 2 visible,
    // they still read A and B.
    EXPECT_EQ(letters, (std::vector<std::string>{"A:", "B:"}));
    const float h = view->OptionsLayout()->transform().height();
    // Two visible options have one gap between them, and it takes the whole height less 312. A
    // height of 700, for example, gives a spacing of 388.
    EXPECT_FLOAT_EQ(view->OptionsLayout()->spacing(), h - 312);
}

TEST_F(GameScreenTest, TheCountdownTicksAudiblyFromFiveOn) {
    auto* view = Play();
    ASSERT_NE(view, nullptr);
    auto& channel = Brindle::SystemManager::Audio()->SoundChannel();
    // Counts the played clips with "Countdown" in their name; each comparison adds 0 or 1.
    auto ticks = [&channel] {
        int n = 0;
        for (auto& record : channel.History()) n += record.clip.find("Countdown") != std::string::npos;
        return n;
    };
    channel.ClearHistory();
    // Runs to the last number before the ticking begins. The 25 is the limit on the wait, in case
    // the number is not reached.
    driver_->RunUntil([view] { return view->GetTimer()->TimeNumber() == 6; }, 25);
    EXPECT_EQ(ticks(), 0);
    driver_->RunUntil([view] { return view->GetTimer()->TimeNumber() == 1; }, 25);
    EXPECT_EQ(ticks(), 5);  // 5, 4, 3, 2, 1
    // From the number 1 this goes past the end of the countdown, which adds the sixth tick.
    Seconds(1.5);
    EXPECT_EQ(ticks(), 6);  // and 0 when time is up
}

TEST_F(GameScreenTest, BoxSymbolsAreDrawnAsPicturesOnTheirGlyphs) {
    int level = 0;
    int question = 0;
    // Questions with a picture are left out, so the search finds a box symbol on the plain text
    // card.
    ASSERT_TRUE(FindQuestion(
        [](const Brindle::Core::Question& q) { return q.text.find("\u25A1") != std::string::npos && q.info.image.empty(); },
        level, question));
    auto* view = Play(level, question);
    ASSERT_NE(view, nullptr);
    Frames(1);
    auto* text = view->GetQuestionArea()->TextContent();
    auto* replace = text->gameObject()->GetComponent<Brindle::UI::Game::TextImageReplace>();
    ASSERT_NE(replace, nullptr);
    ASSERT_EQ(replace->Items().size(), 1u);
    // The colour's last two digits are zero opacity: the symbol stays in the text and keeps its
    // place in the line, unseen, while the picture lies over it.
    EXPECT_NE(text->text().find("<color=#FFFFFF00>\u25A1</color>"), std::string::npos);
    // Glyphs are indexed without markup, so the tags must go before the search. The opening colour
    // tag alone would shift the index by 17.
    const auto stripped = Brindle::UI::Game::TextImageReplace::Strip(text->text());
    const auto k = stripped.find(U'\u25A1');
    // Also catches a symbol that was not found, because npos is larger than any glyph count.
    ASSERT_LT(k, text->GlyphQuads().size());
    auto* picture = replace->Items()[0].get();
    ASSERT_NE(picture, nullptr);
    const auto centre = text->GlyphQuads()[k].Center();
    EXPECT_NEAR(picture->transform().localPosition().x, centre.x, 0.5f);
    EXPECT_NEAR(picture->transform().localPosition().y, centre.y, 0.5f);
    // The picture follows the text size: at a font size of 50 its scale is 0.5.
    EXPECT_FLOAT_EQ(picture->transform().localScale().x, static_cast<float>(text->fontSizeUsed()) / 100.0f);
}

TEST_F(GameScreenTest, TheCounterShowsRightAndWrongAnswers) {
    auto* view = Play(0, 2);  // started at question 3: two already right
    ASSERT_NE(view, nullptr);
    auto* counter = view->GetCorrectCountArea();
    EXPECT_EQ(counter->TextLeft()->text(), "2");
    // The bars fill over the level's three questions.
    EXPECT_FLOAT_EQ(counter->ProgressLeft()->fillAmount(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(counter->ImageLeft()->transform().anchoredPosition().x, 165);
    EXPECT_FLOAT_EQ(counter->ImageRight()->transform().anchoredPosition().x, -165);
    ASSERT_TRUE(TapOption(WrongOption()));
    Seconds(0.5);  // slid off screen while the answer shows
    // The left side moves from 165 to -540 while the answer is on show, out of the way of the
    // card.
    EXPECT_FLOAT_EQ(counter->ImageLeft()->transform().anchoredPosition().x, -540);
    // Asks for the refresh directly, so the new count can be read while the counter is still off
    // screen.
    counter->ForceUpdateUI();
    EXPECT_EQ(counter->TextRight()->text(), "1");
    EXPECT_FLOAT_EQ(counter->ProgressRight()->fillAmount(), 1.0f / 3.0f);
}

TEST_F(GameScreenTest, EveryQuestionAndOptionOfEveryLanguageFitsItsBox) {
    // The level itself does not matter here. The open screen supplies the real text boxes, and
    // every text is put into them in turn and measured.
    auto* view = Play();
    ASSERT_NE(view, nullptr);
    auto* content = view->GetQuestionArea()->TextContent();
    auto* replace = content->gameObject()->GetComponent<Brindle::UI::Game::TextImageReplace>();
    auto* option = Part(GameTemplates::OptionButtonPath(0) + "/Text")->GetComponent<Engine::Text>();
    auto& localization = *Brindle::SystemManager::Localization();
    auto& levels = Brindle::SystemManager::GameSystem()->Level();
    std::vector<std::string> overflows;
    int checked = 0;
    for (Language language : localization.GetKnownLanguageKeys()) {
        const Brindle::Core::LevelCollection* collection = nullptr;
        ASSERT_TRUE(levels.TryGetLevelCollection(language, TagType::Normal, collection)) << ToString(language);
        // The smaller of the two level counts is used, so only levels that both the content and
        // the localization know are measured.
        const int count = std::min(Brindle::Game::LevelCollectionManager::GetLevelCount(*collection),
                                   localization.GetLevelCount(language, "Normal", TagType::Normal));
        for (int l = 0; l < count; ++l) {
            const Brindle::Core::Level* level = nullptr;
            if (!Brindle::Game::LevelCollectionManager::TryGetLevel(*collection, l, level)) continue;
            for (const auto& q : level->questions) {
                const bool picture = !q.info.image.empty();
                // The question box has two heights, 80 beside a picture and 200 without, so each
                // text is measured in the box it would really get.
                content->transform().SetSizeDelta({900, picture ? 80.0f : 200.0f});
                content->SetText(QuestionArea::DisplayText(q.text));
                // Runs after the text is set, since the box pictures belong to the current text,
                // and before the layout is read.
                replace->UpdateImage();
                ++checked;
                // Overflows are collected and reported together at the end, so one run lists every
                // text that is too long.
                if (!content->Layout().fits) overflows.push_back(std::string(ToString(language)) + ": " + q.text);
                for (const auto& o : q.options) {
                    if (o.text == OptionButton::kEmptyOption) continue;
                    // The first option's box stands for all four, so a text is measured once
                    // wherever it appears.
                    option->SetText(OptionButton::DisplayText(o.text));
                    if (!option->Layout().fits) overflows.push_back(std::string(ToString(language)) + " option: " + o.text);
                }
            }
        }
    }
    // The screen's own texts in every language, with the longest level names.
    auto* message = view->GetQuestionArea()->TextMessage();
    auto* index = view->GetQuestionArea()->TextIndex();
    auto* title = view->TextLevel();
    for (Language language : localization.GetKnownLanguageKeys()) {
        std::string text;
        for (const char* key : {"Correct", "Wrong"}) {
            ASSERT_TRUE(localization.TryGetText(language, key, text)) << key;
            message->SetText(text);
            if (!message->Layout().fits) overflows.push_back(text);
        }
        ASSERT_TRUE(localization.TryGetText(language, "Question", text));
        index->SetText(text + " 3/3");
        if (!index->Layout().fits) overflows.push_back(text);
        ASSERT_TRUE(localization.TryGetText(language, "Level {index}", text));
        const auto at = text.find("{0}");
        ASSERT_NE(at, std::string::npos);
        // The last level's number takes the place of the three characters "{0}". With 120 levels,
        // "Level {0}" becomes "Level 120".
        text.replace(at, 3, std::to_string(localization.GetLevelCount(language, "Normal", TagType::Normal)));
        title->SetText(text);
        if (!title->Layout().fits) overflows.push_back(text);
    }
    // Without this, content that failed to load would leave no overflows and the test would pass
    // with nothing measured.
    EXPECT_GT(checked, 1000);
    std::string all;
    for (auto& o : overflows) all += "\n  " + o;
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " overflow:" << all;
}

TEST_F(GameScreenTest, OptionAreaScalesWithItsHeightAndThePicture) {
    struct Case {
        float height;
        bool picture;
        float scale;
    };
    // Without a picture, 700 gives 147/156, about 0.942, and 922 about 0.971. With one, 732 gives
    // about 0.833 and 1112 reaches 1. The 1500 row shows that more height does not scale beyond 1.
    for (const Case& c : {Case{700, false, 147.0f / 156}, Case{732, true, 130.0f / 156}, Case{922, false, 151.5f / 156},
                          Case{1112, true, 1.0f}, Case{1500, false, 1.0f}}) {
        EXPECT_NEAR(GameViewController::OptionAreaScale(c.height, c.picture), c.scale, 1e-5) << c.height;
    }
}

TEST_F(GameScreenTest, AQuestionWithAPictureUsesTheTallCard) {
    int level = 0;
    int question = 0;
    ASSERT_TRUE(FindQuestion([](const Brindle::Core::Question& q) { return !q.info.image.empty(); }, level, question));
    auto* view = Play(level, question);
    ASSERT_NE(view, nullptr);
    auto* area = view->GetQuestionArea();
    EXPECT_TRUE(area->HasPicture());
    EXPECT_FLOAT_EQ(area->TextIndex()->transform().anchoredPosition().y, QuestionArea::kPictureIndexY);
    // The same 900 by 80 box in which the fit test measures questions with a picture.
    EXPECT_EQ(area->TextContent()->transform().size(), (Engine::Vec2{900, 80}));
    EXPECT_TRUE(area->ImageBorder()->activeSelf());
    ASSERT_TRUE(area->ImageMovie()->gameObject()->activeSelf());
    // The picture is as wide as the card allows.
    const auto size = area->ImageMovie()->transform().size();
    const float w = QuestionArea::kPictureBoxWidth, h = QuestionArea::kPictureBoxHeight;
    // The picture keeps its proportions, so it has to fill the box in one direction while staying
    // within it in the other; the half unit allows for rounding.
    EXPECT_TRUE(std::abs(size.x - w) < 0.5f || std::abs(size.y - h) < 0.5f);
    EXPECT_LE(size.x, w + 0.5f);
    EXPECT_LE(size.y, h + 0.5f);
    // Options move down and shrink for the taller card.
    EXPECT_NEAR(view->OptionArea()->transform().localScale().x, 130.0f / 156, 1e-5);
    // The framed picture lies inside the card, clear of its rounded edge, and option A
    // starts a little below the card.
    auto bounds = [](Engine::GameObject* o) {
        const auto& t = o->transform();
        const Engine::Vec2 a = t.TransformPoint(t.rect().min()), b = t.TransformPoint(t.rect().max());
        return std::pair{std::min(a.y, b.y), std::max(a.y, b.y)};
    };
    // Lets the opening movement finish, since positions are compared from here on.
    Seconds(1);
    const auto card = bounds(area->gameObject());
    const auto frame = bounds(area->ImageBorder());
    const auto optionA = bounds(view->GetOptionButton(0)->gameObject());
    EXPECT_GT(frame.first, card.first + 8);
    EXPECT_LT(frame.second, card.second);
    // Heights grow upwards, so the gap is the card's lower edge minus the option's upper edge.
    EXPECT_GT(card.first - optionA.second, 16);
}

// Writes the screenshots of docs/ when BRINDLE_DOCS_SCREENSHOTS names a folder.
TEST_F(TwoOptionTest, Screenshots) {
    const char* out = std::getenv("BRINDLE_DOCS_SCREENSHOTS");
    // Without the variable the pictures are still taken and checked, but go to the fixture's own
    // folder.
    const std::filesystem::path dir = out ? std::filesystem::path(out) : root_;
    int level = 0;
    int question = 0;

    ASSERT_TRUE(FindQuestion([](const Brindle::Core::Question& q) { return !q.info.image.empty(); }, level, question));
    Play(level, question);
    Seconds(3);
    EXPECT_TRUE(driver_->Screenshot((dir / "game-picture.png").string()));

    ASSERT_TRUE(FindQuestion(
        [](const Brindle::Core::Question& q) {
            int empty = 0;
            for (auto& o : q.options) empty += !o.isAnswer && o.text == "{Empty}";
            // This fixture's edit of the first question ensures that a question with exactly two
            // placeholders exists.
            return empty == 2;
        },
        level, question));
    Play(level, question);
    Seconds(3);
    EXPECT_TRUE(driver_->Screenshot((dir / "game-two-options.png").string()));

    ASSERT_TRUE(FindQuestion(
        [](const Brindle::Core::Question& q) {
            // The hint picture needs a box symbol, no image and four real options, so that the
            // hint has a full set to remove from.
            if (!q.info.image.empty() || q.text.find("\u25A1") == std::string::npos) return false;
            for (auto& o : q.options) {
                if (o.text == "{Empty}") return false;
            }
            return true;
        },
        level, question));
    auto* view = Play(level, question);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(TapPart(GameTemplates::kHintButtonPath));
    Seconds(2);
    int removed = 0;
    // The hint must disable exactly one option; each comparison adds 0 or 1.
    for (int i = 0; i < 4; ++i) removed += view->GetOptionButton(i)->CurrentState() == OptionButton::State::Disabled;
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(driver_->Screenshot((dir / "game-hint.png").string()));

    // Added time goes past the digit pictures.
    ASSERT_TRUE(TapPart(GameTemplates::kAddTimeButtonPath));
    Seconds(0.5);
    // The countdown starts at 25 and has been running for seconds, so a number above 25 can only
    // come from the added time.
    EXPECT_GT(view->GetTimer()->TimeNumber(), 25);
    EXPECT_TRUE(driver_->Screenshot((dir / "game-add-time.png").string()));

    // The answer shown.
    ASSERT_TRUE(TapOption(RightOption()));
    // Short enough to fall inside the 1 s transition, while the answer is still on the card.
    Seconds(0.4);
    EXPECT_TRUE(driver_->Screenshot((dir / "game-answer.png").string()));

    // A wrong answer shown.
    Seconds(2);
    ASSERT_TRUE(TapOption(WrongOption()));
    Seconds(0.4);
    EXPECT_TRUE(driver_->Screenshot((dir / "game-wrong.png").string()));
}

}  // namespace
}  // namespace PlayTesting

namespace PlayTesting {
namespace {

using Brindle::Strategy::Guide::GuideType;

// Lessons as a new player meets them on the game screen.
class LessonTest : public PlayTest {
protected:
    static Brindle::Strategy::Guide::GuideManager& Guides() { return Brindle::SystemManager::Strategy()->Guide(); }
    // Gives null when the view on top is not a guide, so callers check the result before using it.
    static Brindle::UI::View::GuideViewController* Lesson() {
        return dynamic_cast<Brindle::UI::View::GuideViewController*>(
            Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }
};

TEST_F(LessonTest, TheDueLessonOpensAfterItsDelayAndHoldsTheCountdown) {
    struct Case {
        int level;
        GuideType lesson;
        double delay;
    };
    // Level 0 comes last because it has a second lesson, handled inside the loop. Afterwards the
    // lessons of all three levels are done, which the final checks rely on.
    for (const Case& c : {Case{1, GuideType::HintItem, 0.25}, Case{2, GuideType::AddTimeItem, 0.25},
                          Case{0, GuideType::QuestionAndOptions, 0.45}}) {
        SCOPED_TRACE(ToString(c.lesson));
        Data().SetUnlockLevel(c.level);
        Data().SetCurrentLevel(c.level);
        // The game is started directly, without Play, so the clock can be read at the moment of
        // starting.
        Game().StartGame(TagType::Normal, GameMode::Normal, c.level, 0);
        const double started = Engine::Time::time();
        Frames(1);
        auto* view = Screen();
        ASSERT_NE(view, nullptr);
        // The hold is in place from the first frame, well before the guide appears, so no
        // countdown time is lost during the delay.
        EXPECT_TRUE(view->PauseFlag().count(GameViewController::PauseSource::Other));
        EXPECT_FALSE(Guides().IsGuideComplete(c.lesson));
        ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Guide; }, 2));
        // The screen's show animation, then the lesson's own delay.
        EXPECT_NEAR(Engine::Time::time() - started, 0.25 + c.delay, 0.06);
        EXPECT_EQ(Guides().CurrentGuideType(), c.lesson);
        // Done once it has been seen, not when it was asked for.
        EXPECT_FALSE(Guides().IsGuideComplete(c.lesson));
        Seconds(0.3);
        EXPECT_TRUE(Guides().IsGuideComplete(c.lesson));
        EXPECT_FALSE(view->GetTimer()->IsStart());
        // Closing the lesson shows the screen again: the next due lesson, or the countdown.
        Brindle::SystemManager::UI()->View().TryQuitView(false);
        Seconds(1);
        // On level 0 the countdown's own lesson follows the first one, so a second guide has to be
        // closed before the countdown may run.
        if (c.lesson == GuideType::QuestionAndOptions) {
            EXPECT_EQ(Guides().CurrentGuideType(), GuideType::Time);
            EXPECT_EQ(TopView(), ViewType::Guide);
            Brindle::SystemManager::UI()->View().TryQuitView(false);
            Seconds(1);
        }
        EXPECT_EQ(TopView(), ViewType::Game);
        EXPECT_TRUE(view->GetTimer()->IsStart());
    }
    // Every lesson of these levels done: nothing is due and the countdown starts at once.
    auto* view = Play(0, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetTimer()->IsStart());
    GuideType type{};
    EXPECT_FALSE(Guides().CheckGuide(TagType::Normal, GameMode::Normal, 2, type));
}

TEST_F(LessonTest, AnAnswerDuringTheFirstLessonCancelsTheNextOne) {
    auto* view = Play(0, 0);
    ASSERT_NE(view, nullptr);
    Seconds(1);
    ASSERT_EQ(TopView(), ViewType::Guide);
    auto* lesson = Lesson();
    ASSERT_NE(lesson, nullptr);
    // The question and the first option are lifted; the first option is the answer.
    const auto lifted = lesson->LiftedElements();
    ASSERT_EQ(lifted.size(), 2u);
    EXPECT_EQ(RightOption(), 0);
    // Taps the lifted option itself, as the player does while the guide lies over the screen.
    ASSERT_TRUE(driver_->Tap(lifted[1]));
    EXPECT_TRUE(Guides().CancelNextGuide());
    // The next question comes without the countdown's lesson, and its countdown runs.
    ASSERT_TRUE(driver_->RunUntil([] { return Game().CurrentQuestionIndex() == 1; }, 3));
    // The index changes before input is allowed again, so the end of the transition needs a wait
    // of its own.
    ASSERT_TRUE(driver_->RunUntil([view] { return view->IsInteractable(); }, 3));
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Game);
    EXPECT_TRUE(view->GetTimer()->IsStart());
    // The cancellation holds for one question: it is set by the answer and used up once the next
    // question is on screen.
    EXPECT_FALSE(Guides().CancelNextGuide());
    // A cancelled lesson does not count as seen, so the check below still finds it due.
    EXPECT_FALSE(Guides().IsGuideComplete(GuideType::Time));
    GuideType type{};
    EXPECT_TRUE(Guides().CheckGuide(TagType::Normal, GameMode::Normal, 1, type));
    EXPECT_EQ(type, GuideType::Time);
}

}  // namespace
}  // namespace PlayTesting
