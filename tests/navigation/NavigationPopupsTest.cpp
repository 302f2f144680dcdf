// The settings, pause and quit popups: their switches and what shows them off, the ways
// each popup closes, the views they lead to, and quitting from the home screen.
#include "NavigationFixture.h"
#include "engine/core/Application.h"
#include "engine/platform/Notifications.h"
#include "game/Game/PlayAids.h"
#include "game/Notification/NotificationController.h"
#include "game/UI/Home/HomeViewTemplate.h"
#include "game/UI/Language/LanguageViewController.h"
#include "game/UI/Language/LanguageViewTemplate.h"
#include "game/UI/Settings/FreeDiamondsViewController.h"
#include "game/UI/Settings/FreeDiamondsViewTemplate.h"
#include "game/UI/Settings/PauseViewController.h"
#include "game/UI/Settings/PauseViewTemplate.h"
#include "game/UI/Settings/QuitViewController.h"
#include "game/UI/Settings/QuitViewTemplate.h"
#include "game/UI/Settings/SettingsViewController.h"
#include "game/UI/Settings/SettingsViewTemplate.h"

namespace NavigationTesting {
namespace {

using Brindle::UI::Settings::PauseViewController;
using Brindle::UI::Settings::PauseViewTemplate;
using Brindle::UI::Settings::QuitViewController;
using Brindle::UI::Settings::QuitViewTemplate;
using Brindle::UI::Settings::SettingsViewController;
using Brindle::UI::Settings::SettingsViewTemplate;
using Brindle::UI::View::PopupViewController;

// Drives the settings, pause and quit popups as a player does, by taps, Back and simulated time.
// The helpers reach settings through the gear on the home screen and the pause popup through the
// button in a level, and return null when a step fails, so each test asserts the pointer before
// using it. From there a test taps parts by their template paths and compares what the popup shows
// with the managers, the view stack or the stored choices. Choices that must last are checked
// again after Relaunch(), with views opened anew instead of the old pointers.
class NavigationPopupsTest : public NavigationTest {
protected:
    // Expects the home screen to be on top already and does not go there itself, so a test coming
    // from elsewhere has to return home first. With another view on top, home is null and so is
    // the result.
    SettingsViewController* OpenSettingsByGear() {
        auto* home = Top<Brindle::UI::View::HomeViewController>();
        auto* gear = home ? FindNamed(home->gameObject(), "Settings") : nullptr;
        // The order of the conditions matters: a null gear ends the test before the lambda or the
        // tap can use it. The wait lets the gear become tappable when home has only just come up.
        if (!gear || !driver_->RunUntil([gear] { return Engine::TestDriver::CanTap(gear); }, 3) || !driver_->Tap(gear)) {
            return nullptr;
        }
        return WaitForTop<SettingsViewController>();
    }
    // Clears the view stack first, so it works whatever was open before, and starts its own level.
    PauseViewController* OpenPauseInLevel() {
        ClearViews();
        if (!Play(2) || !TapPart(GameTemplates::kPauseButtonPath)) return nullptr;
        return WaitForTop<PauseViewController>();
    }
    // Searches depth first and returns the first match: each child is compared before its own
    // descendants, and a whole subtree before the next sibling. The root's own name is not
    // compared, and of several objects with the same name the earliest in this order wins.
    static Engine::GameObject* FindNamed(Engine::GameObject* root, const std::string& name) {
        for (std::size_t i = 0; i < root->childCount(); ++i) {
            auto* c = root->child(i);
            if (c->name() == name) return c;
            if (auto* found = FindNamed(c, name)) return found;
        }
        return nullptr;
    }
    // True only when the button and its overlay exist and the overlay is switched on. A missing
    // button or overlay gives false, the same as a setting that is on, so it is the true result
    // that proves the wiring.
    static bool Off(Brindle::UI::Settings::SettingsSwitchButton* button) {
        return button && button->ImageDisable() && button->ImageDisable()->activeSelf();
    }
};

// Each switch of the settings popup flips its setting and shows the overlay while it is off,
// also when it is flipped from elsewhere.
TEST_F(NavigationPopupsTest, EverySettingsSwitchFlipsAndShowsWhatIsOff) {
    auto& audio = *Brindle::SystemManager::Audio();
    auto& notification = *Brindle::SystemManager::Notification();
    struct Case {
        const char* path;
        std::function<bool()> on;
        std::function<void(bool)> set;
        // Takes the popup as an argument because the table is filled before the popup is opened.
        std::function<Brindle::UI::Settings::SettingsSwitchButton*(SettingsViewController*)> button;
    };
    const Case cases[] = {
        {SettingsViewTemplate::kMusicPath, [&] { return audio.MusicEnable(); }, [&](bool v) { audio.SetMusicEnable(v); },
         [](SettingsViewController* s) { return s->MusicButton(); }},
        {SettingsViewTemplate::kSoundPath, [&] { return audio.SoundEnable(); }, [&](bool v) { audio.SetSoundEnable(v); },
         [](SettingsViewController* s) { return s->SoundButton(); }},
        {SettingsViewTemplate::kNotificationPath, [&] { return notification.NotificationEnable(); },
         [&](bool v) { notification.SetNotificationEnable(v); },
         [](SettingsViewController* s) { return s->NotificationButton(); }},
    };
    auto* settings = OpenSettingsByGear();
    ASSERT_NE(settings, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The round only means something from the on state: the tap has to turn the setting off.
        // The set(true) at the end of the round also leaves it on for the checks after the loop.
        ASSERT_TRUE(c.on());
        EXPECT_FALSE(Off(c.button(settings)));
        ASSERT_TRUE(TapIn(settings, c.path));
        EXPECT_FALSE(c.on());
        EXPECT_TRUE(Off(c.button(settings)));
        // Goes through the manager, not the popup, and no frames are run before the check, so the
        // open popup has to follow the change at once.
        c.set(true);
        EXPECT_FALSE(Off(c.button(settings)));
    }
    // Only its own overlay follows a switch.
    audio.SetSoundEnable(false);
    // The loop left all three settings on, so the sound overlay is the only one that may show
    // here.
    EXPECT_FALSE(Off(settings->MusicButton()));
    EXPECT_TRUE(Off(settings->SoundButton()));
    EXPECT_FALSE(Off(settings->NotificationButton()));
}

// Off is relaxed play: the player's choice, kept, and the next level has no countdown.
TEST_F(NavigationPopupsTest, TheCountdownSwitchTurnsRelaxedPlayOnForTheNextLevels) {
    using Brindle::Game::PlayAids;
    auto* settings = OpenSettingsByGear();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(Off(settings->CountdownButton()));
    ASSERT_TRUE(TapIn(settings, SettingsViewTemplate::kCountdownPath));
    EXPECT_TRUE(PlayAids::Relaxed());
    EXPECT_TRUE(Off(settings->CountdownButton()));

    // After the relaunch the choice has to come from storage, and the level started next has to
    // read it from there.
    Relaunch();
    ClearViews();
    auto* view = Play(2);
    ASSERT_NE(view, nullptr);
    // The timer object still exists in relaxed play, so the check is that it is hidden, not that
    // it is null.
    EXPECT_FALSE(view->GetTimer()->gameObject()->activeInHierarchy());
    ClearViews();
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
    Frames(2);
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Settings);
    // The popup opened before the relaunch is gone, so the pointer is fetched again before it is
    // used.
    settings = WaitForTop<SettingsViewController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Off(settings->CountdownButton()));
    ASSERT_TRUE(TapIn(settings, SettingsViewTemplate::kCountdownPath));
    EXPECT_FALSE(PlayAids::Relaxed());
}

// Practice on: the popup closes and home comes back with the categories; the choice is kept
// across a launch, and turning it off brings the level button back.
TEST_F(NavigationPopupsTest, ThePracticeSwitchRebuildsHomeAndIsKept) {
    using Brindle::Strategy::Category::CategoryManager;
    using Brindle::UI::View::HomeViewController;
    // Waits until home stands in one of two exclusive layouts. With true, the category content
    // exists and Content/Play is hidden; with false, the content is null and Content/Play shows. A
    // mix of the two never satisfies it.
    auto homeWithCategories = [this](bool categories) {
        return driver_->RunUntil(
            [categories] {
                // Looked up on every poll, because home is rebuilt and a pointer kept from before
                // could be stale. It is null while the popup is still on top, so success also
                // shows that the popup has closed.
                auto* home = Top<HomeViewController>();
                return home && (home->SelectContent() != nullptr) == categories &&
                       home->gameObject()->Find("Content/Play")->activeSelf() != categories;
            },
            3);
    };
    auto* settings = OpenSettingsByGear();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->PracticeButton(), nullptr);
    // This switch works the other way round from the overlays: its tick shows while practice is
    // on.
    EXPECT_FALSE(settings->PracticeButton()->Tick()->activeSelf());
    ASSERT_TRUE(TapIn(settings, SettingsViewTemplate::kPracticePath));
    EXPECT_TRUE(CategoryManager::IsPracticeEnabled());
    // Read straight after the tap, before the wait below lets the popup close and takes the button
    // with it.
    EXPECT_TRUE(settings->PracticeButton()->Tick()->activeSelf());
    EXPECT_TRUE(homeWithCategories(true));

    Relaunch();
    ClearViews();
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
    EXPECT_TRUE(homeWithCategories(true)) << "the choice outlives the launch";
    settings = OpenSettingsByGear();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->PracticeButton()->Tick()->activeSelf());
    ASSERT_TRUE(TapIn(settings, SettingsViewTemplate::kPracticePath));
    EXPECT_FALSE(CategoryManager::IsPracticeEnabled());
    EXPECT_TRUE(homeWithCategories(false));
}

// The pause and settings popups have buttons of their own for the same setting, so a change made
// in one has to be read by the other when it opens. Sound and notification stay on to show that
// only music changed.
TEST_F(NavigationPopupsTest, MusicTurnedOffInThePauseShowsOffInTheSettingsLater) {
    auto* pause = OpenPauseInLevel();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(TapIn(pause, PauseViewTemplate::kMusicPath));
    EXPECT_TRUE(Off(pause->MusicButton()));
    EXPECT_FALSE(Off(pause->SoundButton()));
    ASSERT_TRUE(TapIn(pause, PauseViewTemplate::kHomePath));
    ASSERT_TRUE(WaitForTopView(ViewType::Home));
    // The gear is looked up on the home controller, so that has to be on top before the settings
    // are opened.
    ASSERT_NE(WaitForTop<Brindle::UI::View::HomeViewController>(), nullptr);
    auto* settings = OpenSettingsByGear();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Off(settings->MusicButton()));
    EXPECT_FALSE(Off(settings->SoundButton()));
    EXPECT_FALSE(Off(settings->NotificationButton()));
}

// The close button and Back close every popup (and "no" the quit question) and leave the
// home screen as it was.
TEST_F(NavigationPopupsTest, EveryPopupClosesByItsCloseButtonAndByBack) {
    struct Case {
        ViewType type;
        const char* closePath;  // null: Back
    };
    const Case cases[] = {
        {ViewType::Settings, SettingsViewTemplate::kClosePath},
        {ViewType::Settings, nullptr},
        {ViewType::Quit, QuitViewTemplate::kClosePath},
        {ViewType::Quit, QuitViewTemplate::kNoPath},
        {ViewType::Quit, nullptr},
        {ViewType::Language, Brindle::UI::Language::LanguageViewTemplate::kClosePath},
        {ViewType::Language, nullptr},
        {ViewType::FreeDiamonds, Brindle::UI::Settings::FreeDiamondsViewTemplate::kClosePath},
        {ViewType::FreeDiamonds, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + (c.closePath ? std::string(" by ") + c.closePath : " by Back"));
        // Starting each round from home alone is what makes the final count of one view
        // meaningful.
        ASSERT_NE(GoHome(), nullptr);
        // Asked for by the common base class, so one loop serves all four popups; the check of the
        // top view's type then makes sure it is the intended one.
        auto* popup = Open<PopupViewController>(c.type);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(TopView(), c.type);
        if (c.closePath) {
            ASSERT_TRUE(TapIn(popup, c.closePath));
        } else {
            driver_->Back();
        }
        ASSERT_TRUE(WaitForTopView(ViewType::Home));
        // Gives the closing popup time to leave the stack, and a late second action time to show
        // itself.
        Seconds(0.5);
        EXPECT_EQ(Brindle::SystemManager::UI()->View().ViewCount(), 1u);
        // Matters most for the quit question, where neither "no" nor Back may end the game.
        EXPECT_FALSE(Engine::Application::IsQuitting());
    }
}

// The settings popup's language and level-map buttons and the pause popup's level-map
// button close their popup and open the other view in its place.
TEST_F(NavigationPopupsTest, TheirButtonsLeadToTheLanguagePopupAndTheLevelMap) {
    struct Case {
        const char* name;
        bool fromPause;
        const char* path;
        ViewType opens;
    };
    const Case cases[] = {
        {"settings: language", false, SettingsViewTemplate::kLanguagePath, ViewType::Language},
        {"settings: level map", false, SettingsViewTemplate::kLevelPath, ViewType::Level},
        {"pause: level map", true, PauseViewTemplate::kLevelPath, ViewType::Level},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Brindle::UI::View::ViewElementController* popup = nullptr;
        if (c.fromPause) {
            popup = OpenPauseInLevel();
        } else {
            ASSERT_NE(GoHome(), nullptr);
            popup = OpenSettingsByGear();
        }
        ASSERT_NE(popup, nullptr);
        // The views under the popup. With settings over home alone the count is 2, so this is 1,
        // and after the tap it must be 2 again: the new view replaces the popup and is not stacked
        // on it.
        const auto below = Brindle::SystemManager::UI()->View().ViewCount() - 1;
        ASSERT_TRUE(TapIn(popup, c.path));
        // A second tap while it closes opens nothing more.
        driver_->Tap(popup->gameObject()->Find(c.path));
        ASSERT_TRUE(WaitForTopView(c.opens));
        Seconds(0.5);
        EXPECT_EQ(TopView(), c.opens);
        EXPECT_EQ(Brindle::SystemManager::UI()->View().ViewCount(), below + 1);
        // The level below the map waits: its countdown stands still.
        if (auto* game = c.fromPause ? Screen() : nullptr) {
            // Only the pause case gets here, since game is null for the others. The remaining time
            // has to be exactly the same after two more seconds.
            const float left = game->GetTimer()->Time();
            Seconds(2);
            EXPECT_FLOAT_EQ(game->GetTimer()->Time(), left);
        }
    }
}

// Yes ends the run the way closing the window does: the quit event runs, so the reminders
// are scheduled and every record is on disk for the next launch.
TEST_F(NavigationPopupsTest, YesQuitsTheWayAPlayerDoesAndKeepsEverything) {
    // Changes the balance in this run, so that the relaunch has something new to bring back.
    Player().AddGemBalance(7);
    const int gems = Player().GemBalance();
    // Emptied first, so that whatever is listed after the tap was scheduled by quitting.
    Engine::Notifications::CancelAll();
    // Back on the home screen asks the quit question; it does not quit by itself.
    driver_->Back();
    auto* quit = WaitForTop<QuitViewController>();
    ASSERT_NE(quit, nullptr);
    ASSERT_FALSE(Engine::Application::IsQuitting());
    ASSERT_TRUE(TapIn(quit, QuitViewTemplate::kYesPath));
    EXPECT_TRUE(Engine::Application::IsQuitting());
    EXPECT_FALSE(Engine::Notifications::List().empty());
    Relaunch();
    EXPECT_EQ(Player().GemBalance(), gems);
}

}  // namespace
}  // namespace NavigationTesting
