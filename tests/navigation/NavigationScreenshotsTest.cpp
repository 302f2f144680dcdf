// Pictures of the settings, quit and language popups over the home screen (and the settings
// and pause popups in French, whose labels are the longest), written to
// BRINDLE_SCREENSHOT_DIR (docs/ takes them from there).
#include "NavigationFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Text.h"
#include "game/UI/Settings/PauseViewController.h"
#include "game/UI/Language/LanguageViewController.h"
#include "game/UI/Settings/QuitViewController.h"
#include "game/UI/Settings/SettingsViewController.h"

namespace NavigationTesting {
namespace {

TEST_F(NavigationTest, Screenshots) {
    const auto dir = ShotDir();
    // Music off, so that the picture shows a switch that is off.
    Brindle::SystemManager::Audio()->SetMusicEnable(false);
    ASSERT_NE(Open<Brindle::UI::Settings::SettingsViewController>(ViewType::Settings), nullptr);
    Seconds(0.5);
    EXPECT_TRUE(driver_->Screenshot((dir / "settings.png").string()));

    ASSERT_NE(GoHome(), nullptr);
    ASSERT_NE(Open<Brindle::UI::Settings::QuitViewController>(ViewType::Quit), nullptr);
    Seconds(0.5);
    EXPECT_TRUE(driver_->Screenshot((dir / "quit.png").string()));

    ASSERT_NE(GoHome(), nullptr);
    ASSERT_NE(Open<Brindle::UI::Language::LanguageViewController>(ViewType::Language), nullptr);
    Seconds(0.5);
    EXPECT_TRUE(driver_->Screenshot((dir / "language.png").string()));

    // The longest labels: the settings popup in French, the pause popup over a level.
    Brindle::SystemManager::Localization()->SetCurrentLanguage(Language::French);
    ASSERT_NE(GoHome(), nullptr);
    ASSERT_NE(Open<Brindle::UI::Settings::SettingsViewController>(ViewType::Settings), nullptr);
    Seconds(0.5);
    EXPECT_TRUE(driver_->Screenshot((dir / "settings-french.png").string()));
    ClearViews();
    ASSERT_NE(Play(1), nullptr);
    ASSERT_TRUE(TapPart(GameTemplates::kPauseButtonPath));
    Seconds(0.6);
    EXPECT_TRUE(driver_->Screenshot((dir / "pause-french.png").string()));
}

// Every popup, in every language: each text has a key the language knows and fits its box,
// and every reference and button of the template is wired.
TEST_F(NavigationTest, EveryTextFitsInEveryLanguage) {
    const ViewType popups[] = {ViewType::Settings, ViewType::Quit, ViewType::Language, ViewType::FreeDiamonds,
                               ViewType::Pause};
    auto& localization = *Brindle::SystemManager::Localization();
    for (ViewType type : popups) {
        SCOPED_TRACE(ToString(type));
        Engine::LogCapture log;
        ClearViews();
        if (type == ViewType::Pause) {
            ASSERT_NE(Play(1), nullptr);
            ASSERT_TRUE(TapPart(GameTemplates::kPauseButtonPath));
        } else {
            ASSERT_NE(GoHome(), nullptr);
            Brindle::SystemManager::UI()->View().EnterView(type);
        }
        auto* view = WaitForTop<Brindle::UI::View::PopupViewController>();
        ASSERT_NE(view, nullptr);
        for (const auto& info : localization.GetKnownLanguages()) {
            SCOPED_TRACE(info.EnglishName());
            localization.SetCurrentLanguage(info.Language());
            Frames(1);
            for (auto* text : view->gameObject()->GetComponentsInChildren<Engine::Text>()) {
                if (text->text().empty() || !text->gameObject()->activeInHierarchy()) continue;
                EXPECT_TRUE(text->Layout().fits) << text->gameObject()->Path() << " \"" << text->text() << "\"";
            }
        }
        localization.SetCurrentLanguage(Language::English);
        Frames(2);
        EXPECT_FALSE(log.Contains("Localization text missing.")) << log.All();
        EXPECT_FALSE(log.Contains("Wiring:")) << log.All();
    }
}

}  // namespace
}  // namespace NavigationTesting
