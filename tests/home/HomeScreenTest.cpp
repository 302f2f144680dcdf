// The home screen and the audio switches, on the whole game.
#include "HomeFixture.h"
#include "engine/core/Input.h"
#include "engine/input/Button.h"
#include "game/Game/GameManager.h"
#include "game/Storage/StorageSystem.h"

namespace HomeTest {
namespace {

using Brindle::Audio::SoundType;
using Brindle::GameMode;
using Brindle::Strategy::Category::TagType;
using Brindle::UI::View::HomeViewController;

// Plays whole launches and checks the home screen's play button, its missing views and the audio
// switches. The first launch only passes through home on its way into play, so tests that need a
// lasting home screen go through a second launch. Frames are stepped until the wanted view is on
// top, and input is sent after that. The audio tests read the channels' play history, which also
// records muted sounds, and clear it first so that only their own sounds count.
class HomeScreenTest : public HomeTestBase {
protected:
    static HomeViewController* Home() {
        // The cast gives null when the view on top is not the home screen.
        return dynamic_cast<HomeViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }
    static std::string PlayLabel() {
        auto* home = Home();
        // No home screen or no label yields an empty string, so a comparison fails with a readable
        // message instead of a crash.
        return home && home->LevelButtonText() ? home->LevelButtonText()->Text()->text() : std::string();
    }
    // The second launch, on the home screen for good.
    void ToSecondHome() {
        Launch();
        ASSERT_TRUE(RunUntilView(ViewType::Home));
        NextLaunch();
        ASSERT_TRUE(RunUntilView(ViewType::Home));
        // Half a second more shows that home stays on top and is not just being passed through.
        Frames(30);
        ASSERT_TRUE(TopIs(ViewType::Home));
    }
};

TEST_F(HomeScreenTest, TheFirstLaunchGoesStraightIntoPlayAndTheSecondStaysHome) {
    Launch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    // Home is passed through unseen: its content never starts fading in.
    auto* content = Home()->ContentGroup();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->alpha(), 0.0f);
    Frame();
    // Home may already have given way after one frame, so its content is read again only while it
    // is still on top.
    if (TopIs(ViewType::Home)) {
        EXPECT_EQ(content->alpha(), 0.0f);
    }
    // The limit is a point in game time, not a duration, so the current time is added to allow 0.2
    // s.
    ASSERT_TRUE(RunUntilView(ViewType::Game, Engine::Time::time() + 0.2));
    EXPECT_EQ(Game().CurrentLevelIndex(), 0);
    EXPECT_EQ(Game().CurrentQuestionIndex(), 0);

    NextLaunch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    Frames(60);
    EXPECT_TRUE(TopIs(ViewType::Home));
}

TEST_F(HomeScreenTest, ThePlayButtonShowsAndStartsTheCurrentLevel) {
    ToSecondHome();
    EXPECT_EQ(PlayLabel(), "Play Level 1");
    Player().UnlockNewLevel(TagType::Normal, GameMode::Normal, true);
    // The index counts from 0 and the label from 1. No frame runs between the unlock and this
    // check, so the label has to follow at once.
    EXPECT_EQ(PlayLabel(), "Play Level 2");

    auto* play = Home()->gameObject()->Find("Content/Play");
    ASSERT_NE(play, nullptr);
    // The first home screen of the run fades in; input waits until it is shown.
    Frames(30);
    play->GetComponent<Engine::Button>()->Press();
    Frames(2);
    EXPECT_TRUE(TopIs(ViewType::Game));
    EXPECT_EQ(Game().CurrentLevelIndex(), 1);
}

TEST_F(HomeScreenTest, ButtonsForViewsThatAreNotThereDoNothing) {
    // Both templates are removed before the launch, so the button and the Escape key below have no
    // view to open.
    Engine::Templates::Unregister("Brindle/Prefabs/View/Settings");
    Engine::Templates::Unregister("Brindle/Prefabs/View/Quit");
    ToSecondHome();
    std::size_t views = Brindle::SystemManager::UI()->View().ViewCount();
    Home()->gameObject()->Find("Content/Settings")->GetComponent<Engine::Button>()->Press();
    // Held for one frame and then released, so the game sees a key press and not a key that stays
    // down.
    Engine::Input::SetKey(Engine::Key::Escape, true);
    Frames(1);
    Engine::Input::SetKey(Engine::Key::Escape, false);
    Frames(2);
    EXPECT_TRUE(TopIs(ViewType::Home));
    // An unchanged count shows that no empty view was left in the system, even beneath home.
    EXPECT_EQ(Brindle::SystemManager::UI()->View().ViewCount(), views);
}

TEST_F(HomeScreenTest, AudioSwitchesAreStoredAndRaiseOnlyOnChange) {
    Launch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    auto& audio = Audio();
    // Both switches must start on, or the first switching off would raise nothing.
    ASSERT_TRUE(audio.MusicEnable());
    ASSERT_TRUE(audio.SoundEnable());
    std::vector<std::pair<std::string, bool>> raised;
    audio.OnMusicEnableChanged().Add([&](Brindle::Audio::AudioController*, bool on) { raised.emplace_back("music", on); });
    audio.OnSoundEnableChanged().Add([&](Brindle::Audio::AudioController*, bool on) { raised.emplace_back("sound", on); });

    audio.SetMusicEnable(true);  // already on: nothing
    audio.SetMusicEnable(false);
    audio.SetSoundEnable(false);
    audio.SetSoundEnable(false);
    // Five calls would be too many to expect here: only the two that changed a value appear, in
    // the order they were made.
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, bool>>{{"music", false}, {"sound", false}}));
    // A muted channel keeps playing, so switching back on resumes at once.
    EXPECT_TRUE(audio.MusicChannel().IsPlaying());

    audio.SoundChannel().ClearHistory();
    audio.PlaySound(SoundType::OptionRight);
    ASSERT_EQ(audio.SoundChannel().History().size(), 1u);
    // A sound played while switched off is still recorded, marked as muted.
    EXPECT_TRUE(audio.SoundChannel().History()[0].muted);
    audio.SetSoundEnable(true);
    EXPECT_EQ(audio.SoundChannel().History().size(), 1u);  // nothing replayed
    // Switched off again so that both switches are off when the next launch reads them.
    audio.SetSoundEnable(false);

    NextLaunch();
    EXPECT_FALSE(Audio().MusicEnable());
    EXPECT_FALSE(Audio().SoundEnable());
    // The stored switch also reaches the channel itself, which starts muted.
    EXPECT_TRUE(Audio().MusicChannel().Mute());
    EXPECT_FALSE(User().Settings().MusicEnable());
}

TEST_F(HomeScreenTest, MusicStartsOnceAndEverySoundHasItsClip) {
    Launch();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    auto& audio = Audio();
    // The launch has already started the music, so this extra call must not start it again.
    audio.PlayMusic();
    int musicStarts = 0;
    // Only looping starts count; one-shot entries add nothing.
    for (const auto& r : audio.MusicChannel().History()) musicStarts += r.oneShot ? 0 : 1;
    EXPECT_EQ(musicStarts, 1);

    audio.SoundChannel().ClearHistory();
    for (int i = 0; i < Brindle::Audio::SoundTypeCount; ++i) audio.PlaySound(static_cast<SoundType>(i));
    const auto& history = audio.SoundChannel().History();
    ASSERT_EQ(history.size(), static_cast<std::size_t>(Brindle::Audio::SoundTypeCount));
    for (int i = 0; i < Brindle::Audio::SoundTypeCount; ++i) {
        // The silent clips were named after their sound types, so equal names in equal order show
        // that each type played its own clip.
        EXPECT_EQ(history[static_cast<std::size_t>(i)].clip, ToString(static_cast<SoundType>(i)));
    }
}

TEST_F(HomeScreenTest, ASoundWithoutAClipIsIgnored) {
    // No sound resources and no clips set.
    Boot();
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    Audio().SoundChannel().ClearHistory();
    Audio().PlaySound(SoundType::AddGem);
    Audio().PlayMusic();
    // Unlike a muted sound, one without a clip leaves no entry at all.
    EXPECT_TRUE(Audio().SoundChannel().History().empty());
    EXPECT_FALSE(Audio().MusicChannel().IsPlaying());
}

}  // namespace
}  // namespace HomeTest
